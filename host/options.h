#pragma once
#include <cstdint>
#include <string>

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes (headless: a default)
    bool trace = false;
    bool verbose = false;
    std::string dataDir;
    std::string assetsDir;
    uint64_t seed = 1;
    int width = 800;
    int height = 480;
    int64_t clockStartMs = 0;
    bool help = false;
};

// Parses argv; on a bad argument fills `error` and returns false.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
