/*
 * Draws the director's running scene into an offscreen renderer and, while a window is attached,
 * presents the result there. The frame's size comes from the director's view, or is 800x480
 * without one. Drawing runs on a director hook when asked for at creation, and otherwise whenever
 * drawFrame is called.
 */
#include "engine/render/display.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window_presenter.h"
#include "engine/scene.h"

namespace engine {

std::unique_ptr<Display> Display::create(Drawing drawing) {
    Director& d = Director::instance();
    Size frame = d.view() ? d.view()->frameSize() : Size(800, 480);
    // Checked while still in floats: a side past the int range must not wrap into a small one.
    const float most = static_cast<float>(Renderer::kMaxSide);
    // Negated so that a NaN side fails too. A side of 0.5 is refused, as the cast below would make
    // it 0.
    if (!(frame.width >= 1.f && frame.width <= most && frame.height >= 1.f && frame.height <= most)) {
        Log::error("render", "cannot draw into a %.0fx%.0f frame (1 to %d pixels a side)", frame.width,
                   frame.height, Renderer::kMaxSide);
        return nullptr;
    }
    return create(static_cast<int>(frame.width), static_cast<int>(frame.height), drawing);
}

std::unique_ptr<Display> Display::create(int width, int height, Drawing drawing) {
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(width, height);
    if (!renderer) return nullptr;
    std::unique_ptr<Display> display(new Display());
    display->renderer_ = std::move(renderer);
    display->director_ = &Director::instance();
    if (drawing == Drawing::EveryFrame) display->drawEveryFrame();
    return display;
}

void Display::drawEveryFrame() {
    // A second hook would draw every frame twice, and the first one's handle would be lost.
    if (hook_) return;
    hook_ = director_->addFrameHook(FramePhase::Draw, [this] { drawFrame(); });
}

Display::~Display() {
    // A director reset in between took the hook with it.
    if (hook_ && Director::existing() == director_ && director_) director_->removeFrameHook(hook_);
    presenter_.reset();
    renderer_.reset();
}

bool Display::attachWindow(SDL_Window* window) {
    // On failure this leaves no presenter, so a window attached earlier is dropped as well.
    presenter_ = WindowPresenter::create(window, renderer_->width(), renderer_->height());
    return presenter_ != nullptr;
}

void Display::detachWindow() {
    presenter_.reset();
}

void Display::drawFrame() {
    Director& d = Director::instance();
    renderer_->renderScene(d.runningScene(), d.view());
    ++framesDrawn_;
    if (presenter_) presenter_->present(*renderer_);
}

bool Display::writePng(const std::string& path) const {
    return renderer_->writePng(path);
}

}  // namespace engine
