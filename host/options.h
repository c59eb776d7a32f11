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
    // Pictures of what is shown.
    std::string snapshotFile;  // the last frame
    long snapshotEvery = 0;    // every K-th frame into snapshotDir (0: none)
    std::string snapshotDir;
    std::string windowSnapshotFile;  // the window as the display server shows it, after the last frame
    bool sound = true;               // the window plays sound
    std::string socialFile;          // the social-network account to sign in with (docs/social-fixture.md)
};

// Parses argv; on a bad argument fills `error` and returns false.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
