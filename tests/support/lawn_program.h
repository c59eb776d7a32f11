#pragma once
// Runs the `lawn` program the way a person does and collects what it prints.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/image.h"
#include "temp_dir.h"

struct ProgramRun {
    int status = -1;  // as pclose() reports it
    std::string out;  // what the command wrote to standard output
    std::string err;  // what it wrote to standard error

    // The exit code, or -1 when the program did not exit by itself.
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Runs a shell command line. Its standard error is collected apart, unless
// the command line sends it elsewhere itself (2>&1, 2>/dev/null).
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun r;
    const std::filesystem::path base = std::filesystem::path(LAWN_BINARY_DIR) / "test-tmp";
    std::filesystem::create_directories(base);
    std::string errFile = (base / "stderr-XXXXXX").string();
    const int fd = ::mkstemp(errFile.data());
    if (fd < 0) return r;
    ::close(fd);
    FILE* p = popen(("{ " + command + "\n} 2>" + errFile).c_str(), "r");
    if (p) {
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        r.status = pclose(p);
    }
    std::ifstream err(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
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

// The command line run as an ordinary player runs it. Root passes every
// permission check, so as root the command goes without the capabilities
// that let it: a read-only file is read-only to it too.
inline std::string asOrdinaryUser(const std::string& command) {
    return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search -- " + command : command;
}

// A PNG file the program wrote, read here rather than through the engine's
// files: no engine runs in the test's own process. Null when unreadable.
inline std::shared_ptr<engine::Image> readPngFile(const std::string& path) {
    const std::string bytes = readAll(path);
    return engine::Image::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
