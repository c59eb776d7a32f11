#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool parseLong(const char* s, long& out) {
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return end && *end == '\0' && end != s;
}

}  // namespace

const char* usageText() {
    return "usage: lawn [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --trace             print one line per state switch\n"
           "  --verbose           print the game's debug log\n"
           "  --data DIR          where saves go (default: ~/.local/share/lawn)\n"
           "  --assets DIR        the folder holding res/ (default: next to the program)\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --clock MS          a deterministic clock starting at MS ms, moving 1/60 s per frame\n"
           "  --size WxH          display size in pixels (default 800x480)\n"
           "  --snapshot FILE     write the last frame as a PNG file\n"
           "  --snapshot-every K DIR\n"
           "                      write every K-th frame into DIR (frame_000060.png, ...)\n"
           "  --snapshot-window FILE\n"
           "                      after the last frame, write the window as the display shows it\n"
           "  --no-sound          keep the window silent\n"
           "  --social FILE       sign in to the simulated social network with the account in FILE\n"
           "Without --headless the game opens a window (it needs a display);\n"
           "the mouse touches, Escape is the back key.\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            const char* v = next("a number");
            if (!v || !parseLong(v, n) || n < 0)
                return error.empty() ? (error = "bad --frames value", false) : false;
            o.frames = n;
        } else if (a == "--seed") {
            const char* v = next("a number");
            if (!v || !parseLong(v, n)) return error.empty() ? (error = "bad --seed value", false) : false;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--clock") {
            const char* v = next("milliseconds");
            if (!v || !parseLong(v, n) || n <= 0)
                return error.empty() ? (error = "bad --clock value", false) : false;
            o.clockStartMs = n;
        } else if (a == "--data") {
            const char* v = next("a directory");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = next("a directory");
            if (!v) return false;
            o.assetsDir = v;
        } else if (a == "--size") {
            const char* v = next("WxH");
            int w = 0, h = 0;
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
                return error.empty() ? (error = "bad --size value", false) : false;
            o.width = w;
            o.height = h;
        } else if (a == "--snapshot") {
            const char* v = next("a file name");
            if (!v) return false;
            o.snapshotFile = v;
        } else if (a == "--snapshot-every") {
            const char* v = next("a frame count and a directory");
            if (!v || !parseLong(v, n) || n <= 0)
                return error.empty() ? (error = "bad --snapshot-every count", false) : false;
            const char* dir = next("a directory");
            if (!dir) return false;
            o.snapshotEvery = n;
            o.snapshotDir = dir;
        } else if (a == "--snapshot-window") {
            const char* v = next("a file name");
            if (!v) return false;
            o.windowSnapshotFile = v;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--social") {
            const char* v = next("a file name");
            if (!v) return false;
            o.socialFile = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}
