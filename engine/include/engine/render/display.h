#pragma once
// Drawing, switched on. A Display that draws every frame renders the running
// scene through the view into an off-screen frame at the director's draw
// step, and shows that frame in a window once one is attached. One that draws
// on request renders only when drawFrame() is called, so a run that wants a
// few pictures pays for those alone. Without a Display nothing is drawn at
// all, so tests and headless runs pay nothing for it.
//
// Destroy it before the director is reset: it unhooks itself from the
// director it was made under.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Director;
class Renderer;
class WindowPresenter;

class Display {
  public:
    enum class Drawing { EveryFrame, OnRequest };

    // A frame of the director's view's frame size (800x480 without a view);
    // null, with an error line, when no frame can be made.
    static std::unique_ptr<Display> create(Drawing drawing = Drawing::EveryFrame);
    static std::unique_ptr<Display> create(int width, int height, Drawing drawing = Drawing::EveryFrame);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }

    // Shows every later frame in `window` too (the engine makes its own SDL
    // renderer for it). False, with an error line, when it cannot.
    bool attachWindow(SDL_Window* window);
    void detachWindow();
    bool hasWindow() const { return presenter_ != nullptr; }

    // From now on every frame is drawn (a display drawing on request starts to).
    void drawEveryFrame();
    bool drawsEveryFrame() const { return hook_ != 0; }
    // What the draw step does: renders the running scene, then shows it.
    void drawFrame();
    // Frames drawn so far.
    uint64_t framesDrawn() const { return framesDrawn_; }
    // The last frame as a PNG file.
    bool writePng(const std::string& path) const;

  private:
    Display() = default;

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WindowPresenter> presenter_;
    Director* director_ = nullptr;
    int hook_ = 0;
    uint64_t framesDrawn_ = 0;
};

}  // namespace engine
