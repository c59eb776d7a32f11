/*
 * Shows finished frames in an SDL window. Creation makes a renderer and one streaming texture of a
 * fixed frame size; each present() copies the frame's pixels into that texture, then draws it
 * centred and scaled with its aspect ratio kept.
 */
#include "engine/render/window_presenter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/render/renderer.h"

namespace engine {

std::unique_ptr<WindowPresenter> WindowPresenter::create(SDL_Window* window, int frameWidth,
                                                         int frameHeight) {
    if (!window || frameWidth <= 0 || frameHeight <= 0) {
        Log::error("render", "no window to show frames in");
        return nullptr;
    }
    // From here on an early return destroys p, and the destructor frees whatever SDL objects were
    // made by then.
    std::unique_ptr<WindowPresenter> p(new WindowPresenter());
    p->window_ = window;
    p->width_ = frameWidth;
    p->height_ = frameHeight;
    // SDL's software renderer here too: a plain copy into the window needs no GL driver,
    // and what reaches the screen is the frame, pixel for pixel.
    p->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!p->renderer_) {
        Log::error("render", "cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    p->texture_ = SDL_CreateTexture(p->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    frameWidth, frameHeight);
    if (!p->texture_) {
        Log::error("render", "cannot make the window's %dx%d frame texture: %s", frameWidth, frameHeight,
                   SDL_GetError());
        return nullptr;
    }
    // Without blending the frame's alpha has no effect: its pixels replace the black background.
    SDL_SetTextureBlendMode(p->texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(p->texture_, SDL_ScaleModeLinear);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(p->renderer_, &info) == 0)
        Log::debug("render", "showing %dx%d frames in the window through SDL's %s renderer", frameWidth,
                   frameHeight, info.name);
    return p;
}

WindowPresenter::~WindowPresenter() {
    // The texture goes first, because destroying an SDL renderer also frees the textures made from
    // it.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void WindowPresenter::present(const Renderer& frame) {
    // The texture has a fixed size, so a frame of other dimensions is not shown.
    if (frame.width() != width_ || frame.height() != height_) return;
    SDL_UpdateTexture(texture_, nullptr, frame.framePixels(), width_ * 4);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    SDL_Rect dst{0, 0, width_, height_};
    if (outW != width_ || outH != height_) {
        // The smaller ratio makes the whole frame fit. An 800x600 frame in a 1920x1080 window gets
        // min(2.4, 1.8) = 1.8, so it is drawn 1440x1080 at x = 240.
        const double scale =
            std::min(static_cast<double>(outW) / width_, static_cast<double>(outH) / height_);
        // Rounds to the nearest pixel, but keeps at least one pixel in a very narrow window.
        dst.w = std::max(1, static_cast<int>(width_ * scale + 0.5));
        dst.h = std::max(1, static_cast<int>(height_ * scale + 0.5));
    }
    dst.x = (outW - dst.w) / 2;
    dst.y = (outH - dst.h) / 2;
    // The clear paints the bars beside or above the frame black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
