// lawn: runs the game. It stands in for the phone: it loads the game library,
// simulates the host's Java side, and drives frames, in a window or headless.
//
// Everything a run is asked for is checked before the game starts: the
// options, the script, the assets, and that every file it is to write can
// be written. A refusal is one line; a bad argument exits with 2, a problem
// of the machine or its files with 1.

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "DesktopShortcuts.h"
#include "game_library.h"
#include "options.h"
#include "script.h"
#include "script_feed.h"
#include "script_record.h"
#include "sim/java_side.h"
#include "snapshots.h"
#include "window_run.h"

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;

struct LogState {
    bool trace = false;
    bool verbose = false;
    const GameLibrary* game = nullptr;
};

// Under --trace: the game's state switches and the widgets taps landed on.
bool isTraced(const std::string& tag) {
    return tag == "GameState" || tag == "touch";
}

void onLog(int level, const char* tag, const char* message, void* user) {
    auto* st = static_cast<LogState*>(user);
    std::string t = tag ? tag : "";
    if (st->trace && level == LAWN_LOG_DEBUG && isTraced(t)) {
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

// The library reads every asset from "<root>/res"; without that folder the
// game would start on nothing but missing files.
bool hasGameAssets(const std::string& root, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(root + "/res", ec)) return true;
    error = "no game assets in " + root + ": it has no res folder (--assets names the folder holding res/)";
    return false;
}

// What the game offers a desktop host, or null when it offers nothing.
const lawn_desktop_shortcuts* desktopShortcuts(GameLibrary& game) {
    auto* shortcuts = static_cast<const lawn_desktop_shortcuts*>(
        game.gameInterface(LAWN_DESKTOP_SHORTCUTS_NAME, LAWN_DESKTOP_SHORTCUTS_VERSION));
    return shortcuts && shortcuts->version == LAWN_DESKTOP_SHORTCUTS_VERSION ? shortcuts : nullptr;
}

// The window's title: the game's own, or the view's where the game names none.
std::string windowTitle(GameLibrary& game) {
    const lawn_desktop_shortcuts* shortcuts = desktopShortcuts(game);
    const char* title = shortcuts && shortcuts->gameTitle ? shortcuts->gameTitle() : nullptr;
    if (!title || !*title) title = game.viewTitle();
    return title && *title ? title : "lawn";
}

// Asks the game for classic level `level` (or endless level, with `endless`) after its logo.
bool enterLevel(GameLibrary& game, int level, bool endless, std::string& error) {
    const lawn_desktop_shortcuts* shortcuts = desktopShortcuts(game);
    if (!shortcuts) {
        error = std::string("the game library offers no way to enter a level (") +
                (endless ? "--endless" : "--level") + ")";
        return false;
    }
    if ((endless ? shortcuts->enterEndlessLevel : shortcuts->enterClassicLevel)(level) != 0) {
        error = std::string("the game refused to enter ") + (endless ? "endless " : "") + "level " +
                std::to_string(level);
        return false;
    }
    return true;
}

// Asks the game for puzzle level `puzzle` after its logo.
bool enterPuzzle(GameLibrary& game, int puzzle, std::string& error) {
    const lawn_desktop_shortcuts* shortcuts = desktopShortcuts(game);
    if (!shortcuts || !shortcuts->enterPuzzleLevel) {
        error = "the game library offers no way to enter a puzzle level (--puzzle)";
        return false;
    }
    if (shortcuts->enterPuzzleLevel(puzzle) != 0) {
        error = "the game refused to enter puzzle level " + std::to_string(puzzle);
        return false;
    }
    return true;
}

// Asks the game for the screen named `name` after its logo. An unknown name
// is the person's mistake (exit 2), and the refusal lists the names.
int enterScreen(GameLibrary& game, const std::string& name, std::string& error) {
    const lawn_desktop_shortcuts* shortcuts = desktopShortcuts(game);
    if (!shortcuts) {
        error = "the game library offers no way to enter a screen (--screen)";
        return 1;
    }
    if (shortcuts->enterScreen(name.c_str()) != 0) {
        error = "no screen named " + quotedForMessage(name) + " (screens: " + shortcuts->screenNames() + ")";
        return 2;
    }
    return 0;
}

int refuse(int code, const std::string& line) {
    std::fprintf(stderr, "lawn: %s\n", line.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) return refuse(2, error);
    if (opt.help) {
        std::printf("%s", usageText());
        return 0;
    }
    if (opt.headless && !opt.windowSnapshotFile.empty())
        return refuse(2, "--snapshot-window needs the window (drop --headless)");
    if (opt.headless && !opt.recordFile.empty())
        return refuse(2, "--record needs the window: it writes down the mouse and keys (drop --headless)");
    if (opt.level > 0 && !opt.screen.empty())
        return refuse(2, "--level and --screen each name the first screen: give one of them");
    if (opt.puzzle > 0 && (opt.level > 0 || !opt.screen.empty()))
        return refuse(2, "--puzzle, --level and --screen each name the first screen: give one of them");
    if (opt.endlessLevel > 0 && (opt.level > 0 || opt.puzzle > 0 || !opt.screen.empty()))
        return refuse(2, std::string("--endless and ") +
                             (opt.level > 0    ? "--level"
                              : opt.puzzle > 0 ? "--puzzle"
                                               : "--screen") +
                             " each name the first screen: give one of them");

    Script script;
    if (!opt.scriptFile.empty() && !readScriptFile(opt.scriptFile, script, error)) return refuse(2, error);
    // A replay runs as long as the run it recorded.
    if (opt.headless && opt.frames < 0)
        opt.frames = script.endFrame ? static_cast<int64_t>(*script.endFrame) : kDefaultHeadlessFrames;

    const std::string dir = programDirectory();
    const std::string assets = opt.assetsDir.empty() ? dir : opt.assetsDir;
    if (!hasGameAssets(assets, error)) return refuse(1, error);

    GameLibrary game;
    Snapshots snapshots(game, opt);
    if (!snapshots.prepare(error)) return refuse(1, error);

    // Before anything starts: without a display there is no window to play in.
    if (!opt.headless && !openVideo(error)) {
        std::fprintf(
            stderr,
            "lawn: no display to open a window on (%s)\n"
            "lawn: run `lawn --headless` to play without a window (--snapshot FILE.png shows a frame)\n",
            error.c_str());
        return 1;
    }
    ScriptRecorder recorder;
    if (!opt.recordFile.empty() &&
        !recorder.open(opt.recordFile, replayCommand(argc, argv, opt.recordFile), error)) {
        closeVideo();
        return refuse(1, error);
    }

    if (!game.load(dir + "/libgame.so", error)) {
        if (!opt.headless) closeVideo();
        return refuse(1, "cannot load the game library: " + error);
    }

    LogState logState{opt.trace, opt.verbose, &game};
    game.setLogSink(onLog, &logState);
    JavaSide javaSide(game, opt);
    if (!javaSide.prepare(error)) {
        std::fprintf(stderr, "lawn: %s\n", error.c_str());
        return 1;
    }
    javaSide.registerMethods();

    const std::string data = opt.dataDir.empty() ? defaultDataDirectory() : opt.dataDir;
    lawn_start_config config{assets.c_str(), data.c_str(), opt.seed, opt.width, opt.height, opt.clockStartMs};
    if (game.start(&config) != 0) {
        if (!opt.headless) closeVideo();
        return refuse(1, "the game did not start");
    }
    if (!javaSide.connect(error)) {
        game.stop();
        if (!opt.headless) closeVideo();
        return refuse(1, error);
    }
    const bool startsEndless = opt.endlessLevel > 0;
    const int startLevel = startsEndless ? opt.endlessLevel : opt.level;
    if (startLevel > 0 && !enterLevel(game, startLevel, startsEndless, error)) {
        game.stop();
        if (!opt.headless) closeVideo();
        return refuse(1, error);
    }
    if (opt.puzzle > 0 && !enterPuzzle(game, opt.puzzle, error)) {
        game.stop();
        if (!opt.headless) closeVideo();
        return refuse(1, error);
    }
    if (!opt.screen.empty()) {
        if (const int code = enterScreen(game, opt.screen, error); code != 0) {
            game.stop();
            if (!opt.headless) closeVideo();
            return refuse(code, error);
        }
    }
    // Sound is for a person at the window; headless runs keep recording it.
    // Before the first frame, so no sound is missed.
    if (!opt.headless && opt.sound && game.enableAudio() != 0)
        std::fprintf(stderr, "lawn: no sound device; playing silently (--verbose says why)\n");

    ScriptFeed input(game, script, opt.recordFile.empty() ? nullptr : &recorder);
    int code = 0;
    if (!opt.headless) {
        code = runWindow(game, windowTitle(game), opt, snapshots, input, javaSide);
        closeVideo();
    } else {
        // Nothing is drawn but the frames written: each picture draws itself.
        for (int64_t i = 0; i < opt.frames && !input.gameEnded(); ++i) {
            input.beforeFrame();
            game.frame();
            input.afterFrame();
            javaSide.afterFrame();
            snapshots.afterFrame();
        }
        reportGameEnd(input);
        if (!snapshots.finish()) code = 1;
        game.stop();
    }
    if (input.unplayed() > 0)
        std::fprintf(stderr, "lawn: the run stopped after frame %llu, before %zu scripted event%s\n",
                     static_cast<unsigned long long>(input.framesRun()), input.unplayed(),
                     input.unplayed() == 1 ? "" : "s");
    if (!opt.recordFile.empty()) {
        if (recorder.finish(input.framesRun(), error))
            std::fprintf(stderr, "lawn: recorded %llu frames to %s\n",
                         static_cast<unsigned long long>(input.framesRun()), opt.recordFile.c_str());
        else
            code = refuse(1, error);
    }
    game.unload();
    SDL_Quit();
    return code;
}
