#pragma once
// Runs the `lawn` program the way a person does and collects what it prints.

#include <array>
#include <cstdio>
#include <string>

struct ProgramRun {
    int status = -1;  // as pclose() reports it
    std::string out;  // what the command wrote to standard output
};

// Runs a shell command line.
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

// The command line that runs `lawn` with these arguments.
inline std::string lawnCommand(const std::string& args) {
    return std::string(LAWN_PROGRAM) + " " + args;
}

// Runs `lawn`, keeping its standard output only.
inline ProgramRun runLawn(const std::string& args) {
    return runCommand(lawnCommand(args) + " 2>/dev/null");
}
