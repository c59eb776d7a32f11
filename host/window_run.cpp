#include "window_run.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "window_capture.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Further behind than this (a debugger stop, a slow machine) the clock is
// reset instead of racing through the missed frames.
constexpr int kMaxLateFrames = 5;

class WindowSession {
  public:
    WindowSession(const GameLibrary& game, const Options& opt, SDL_Window* window, ScriptFeed& input)
        : game_(game), opt_(opt), window_(window), input_(input) {}

    // Handles one event; false once the window is to close.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) toForeground();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !pressed_ && !background_) {
                    pressed_ = true;
                    touch(LAWN_TOUCH_BEGAN, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed_) touch(LAWN_TOUCH_MOVED, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                    pressed_ = false;
                    touch(LAWN_TOUCH_ENDED, e.button.x, e.button.y);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) back(true);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE) back(false);
                break;
            default:
                break;
        }
        return true;
    }

    bool inBackground() const { return background_; }

  private:
    // Window pixels to frame pixels (the window may be shown at another size
    // than the frame), then to the design point the game's view maps them to:
    // what the game is fed, and what a recording keeps.
    void touch(int phase, int x, int y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const float fx =
            w > 0 ? static_cast<float>(x) * static_cast<float>(opt_.width) / static_cast<float>(w) : 0.f;
        const float fy =
            h > 0 ? static_cast<float>(y) * static_cast<float>(opt_.height) / static_cast<float>(h) : 0.f;
        ScriptEvent e{0, ScriptAction::Touch, phase};
        if (game_.frameToDesign(fx, fy, &e.x, &e.y) != 0) return;
        input_.feed(e);
    }

    void back(bool pressed) { input_.feed({0, ScriptAction::Back, pressed ? 1 : 0}); }

    void toBackground() {
        if (background_) return;
        background_ = true;
        pressed_ = false;  // the engine cancels touches that were down
        input_.feed({0, ScriptAction::Background});
    }

    void toForeground() {
        if (!background_) return;
        background_ = false;
        input_.feed({0, ScriptAction::Foreground});
    }

    const GameLibrary& game_;
    const Options& opt_;
    SDL_Window* window_;
    ScriptFeed& input_;
    bool pressed_ = false;
    bool background_ = false;
};

}  // namespace

bool openVideo(std::string& error) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && *asked;
    if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing; only take them when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (!chosen && (name == "offscreen" || name == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display server answered";
        return false;
    }
    return true;
}

void closeVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int runWindow(const GameLibrary& game, const std::string& title, const Options& opt, Snapshots& snapshots,
              ScriptFeed& input, JavaSide& javaSide) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, opt.width, opt.height, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr,
                     "lawn: cannot open a window: %s\nlawn: run `lawn --headless` to play without one\n",
                     SDL_GetError());
        return 1;
    }
    if (game.attachWindow(window) != 0) {
        std::fprintf(stderr, "lawn: cannot draw into the window\n");
        SDL_DestroyWindow(window);
        return 1;
    }

    WindowSession session(game, opt, window, input);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = freq / kFramesPerSecond;
    Uint64 next = SDL_GetPerformanceCounter();
    bool open = true;
    while (open && (opt.frames < 0 || input.framesRun() < static_cast<uint64_t>(opt.frames))) {
        SDL_Event e;
        while (open && SDL_PollEvent(&e)) open = session.handle(e);
        if (!open) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
            continue;
        }
        input.beforeFrame();
        game.frame();  // draws and shows the frame
        input.afterFrame();
        javaSide.afterFrame();
        snapshots.afterFrame();
        if (input.gameEnded()) {
            reportGameEnd(input);
            break;
        }
        next += step;
        if (now > next + kMaxLateFrames * step) next = now;
    }

    int code = 0;
    if (!opt.windowSnapshotFile.empty()) {
        // Let the display server take in the last frame before reading it back.
        SDL_PumpEvents();
        SDL_Delay(100);
        std::string error;
        if (!writeWindowPng(window, opt.windowSnapshotFile, error)) {
            std::fprintf(stderr, "lawn: no window picture: %s\n", error.c_str());
            code = 1;
        } else {
            std::fprintf(stderr, "lawn: wrote the window's picture to %s\n", opt.windowSnapshotFile.c_str());
        }
    }
    if (!snapshots.finish()) code = 1;
    // The engine's renderer for the window goes with stop(), before the window.
    game.stop();
    SDL_DestroyWindow(window);
    return code;
}
