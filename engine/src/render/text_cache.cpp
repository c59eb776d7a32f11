/*
 * Keeps rendered lines of text as textures, keyed by font path, pixel size and string. A lookup
 * renders a missing line in white, so that the colour can come from the tint at drawing time, and
 * stamps it with the current frame. Eviction compares those stamps with the frame it is given, so
 * both calls must count the same frames.
 */
#include "render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/font_cache.h"
#include "engine/log.h"

namespace engine {
namespace {

// The rendered run's pixels as the blitter reads them; empty on failure.
Texture toTexture(SDL_Surface* rendered) {
    Texture t;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return t;
    t.width = argb->w;
    t.height = argb->h;
    t.argb.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
    if (SDL_LockSurface(argb) == 0) {
        // Copied row by row because the surface's pitch may exceed width * 4 bytes, while the
        // texture's rows are packed.
        for (int y = 0; y < t.height; ++y)
            std::memcpy(
                &t.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width)],
                static_cast<const uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(t.width) * sizeof(uint32_t));
        SDL_UnlockSurface(argb);
    } else {
        t = Texture();
    }
    SDL_FreeSurface(argb);
    return t;
}

}  // namespace

const RenderedText* TextCache::get(const std::string& fontPath, int pixelSize, const std::string& text,
                                   uint64_t frame) {
    Key key(fontPath, pixelSize, text);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        RenderedText line;
        if (TTF_Font* font = FontCache::instance().font(fontPath, pixelSize)) {
            const SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
                line.texture = toTexture(surface);
                SDL_FreeSurface(surface);
            }
            if (line.texture.argb.empty())
                Log::error("render", "cannot render text \"%s\" in %s at %d px: %s", text.c_str(),
                           fontPath.c_str(), pixelSize, SDL_GetError());
        }
        // Failures are stored too, as an empty texture, so a bad line is not rendered and logged
        // again on every frame.
        it = lines_.emplace(std::move(key), std::move(line)).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture.argb.empty() ? nullptr : &it->second;
}

void TextCache::evict(uint64_t frame) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        // With keepFrames_ at 3, a line last used in frame 10 survives frame 13 and goes in frame
        // 14.
        if (it->second.lastUsed + keepFrames_ < frame)
            it = lines_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
