// lawn: runs the game. It stands in for the phone: it loads the game library,
// simulates the host's Java side, and drives frames.

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_library.h"
#include "options.h"
#include "sim/java_side.h"

namespace {

struct LogState {
    bool trace = false;
    bool verbose = false;
    const GameLibrary* game = nullptr;
};

void onLog(int level, const char* tag, const char* message, void* user) {
    auto* st = static_cast<LogState*>(user);
    std::string t = tag ? tag : "";
    if (st->trace && t == "GameState" && level == LAWN_LOG_DEBUG) {
        std::printf("frame %llu: %s\n", static_cast<unsigned long long>(st->game->frameCount()), message);
        std::fflush(stdout);
        return;
    }
    if (level == LAWN_LOG_ERROR || st->verbose)
        std::fprintf(stderr, "%s/%s: %s\n", level == LAWN_LOG_ERROR ? "E" : "D", t.c_str(), message);
}

std::string programDirectory() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    std::string path(buf);
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lawn";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lawn";
    return "./lawn-data";
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "lawn: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (opt.help) {
        std::printf("%s", usageText());
        return 0;
    }
    if (!opt.headless) {
        std::fprintf(stderr, "lawn: this build has no window yet; running headless\n");
        opt.headless = true;
    }
    if (opt.frames < 0) opt.frames = 600;

    const std::string dir = programDirectory();
    GameLibrary game;
    if (!game.load(dir + "/libgame.so", error)) {
        std::fprintf(stderr, "lawn: cannot load the game library: %s\n", error.c_str());
        return 1;
    }

    LogState logState{opt.trace, opt.verbose, &game};
    game.setLogSink(onLog, &logState);
    JavaSide javaSide(game);
    javaSide.registerMethods();

    const std::string assets = opt.assetsDir.empty() ? dir : opt.assetsDir;
    const std::string data = opt.dataDir.empty() ? defaultDataDirectory() : opt.dataDir;
    lawn_start_config config{assets.c_str(), data.c_str(), opt.seed, opt.width, opt.height, opt.clockStartMs};
    if (game.start(&config) != 0) {
        std::fprintf(stderr, "lawn: the game did not start\n");
        return 1;
    }
    for (long i = 0; i < opt.frames; ++i) game.frame();
    game.stop();
    game.unload();
    return 0;
}
