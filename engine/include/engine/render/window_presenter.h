#pragma once
// Shows finished frames in a desktop window that the host created. The engine
// makes its own SDL renderer for the window and copies each frame into it
// whole: pixel for pixel when the window is the frame's size, otherwise
// scaled to fit and centred on black.

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;

class WindowPresenter {
  public:
    // Null, with an error line, when SDL cannot draw into the window.
    static std::unique_ptr<WindowPresenter> create(SDL_Window* window, int frameWidth, int frameHeight);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Puts the frame's last pixels on screen.
    void present(const Renderer& frame);
    SDL_Window* window() const { return window_; }

  private:
    WindowPresenter() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
