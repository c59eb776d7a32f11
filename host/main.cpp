// lawn: runs the game. It stands in for the phone: it loads the game library,
// simulates the host's Java side, and drives frames, in a window or headless.

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "game_library.h"
#include "options.h"
#include "sim/java_side.h"
#include "snapshots.h"
#include "window_run.h"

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
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/lawn";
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
    if (opt.headless && !opt.windowSnapshotFile.empty()) {
        std::fprintf(stderr, "lawn: --snapshot-window needs the window (drop --headless)\n");
        return 2;
    }
    if (opt.headless && opt.frames < 0) opt.frames = 600;

    // Before anything starts: without a display there is no window to play in.
    if (!opt.headless && !openVideo(error)) {
        std::fprintf(
            stderr,
            "lawn: no display to open a window on (%s)\n"
            "lawn: run `lawn --headless` to play without a window (--snapshot FILE.png shows a frame)\n",
            error.c_str());
        return 1;
    }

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

    Snapshots snapshots(game, opt);
    if (!snapshots.prepare(error)) {
        std::fprintf(stderr, "lawn: %s\n", error.c_str());
        return 1;
    }
    const std::string assets = opt.assetsDir.empty() ? dir : opt.assetsDir;
    const std::string data = opt.dataDir.empty() ? defaultDataDirectory() : opt.dataDir;
    lawn_start_config config{assets.c_str(), data.c_str(), opt.seed, opt.width, opt.height, opt.clockStartMs};
    if (game.start(&config) != 0) {
        std::fprintf(stderr, "lawn: the game did not start\n");
        return 1;
    }
    // Sound is for a person at the window; headless runs keep recording it.
    // Before the first frame, so no sound is missed.
    if (!opt.headless && opt.sound && game.enableAudio() != 0)
        std::fprintf(stderr, "lawn: no sound device; playing silently\n");

    int code = 0;
    if (!opt.headless) {
        code = runWindow(game, opt, snapshots);
        closeVideo();
    } else {
        // Drawing costs only when a picture is wanted.
        if (snapshots.wanted() && game.renderOffscreen() != 0) {
            std::fprintf(stderr, "lawn: cannot draw off-screen\n");
            code = 1;
        } else {
            for (long i = 0; i < opt.frames; ++i) {
                game.frame();
                snapshots.afterFrame();
            }
            if (!snapshots.finish()) code = 1;
        }
        game.stop();
    }
    game.unload();
    SDL_Quit();
    return code;
}
