#include "render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/font_cache.h"
#include "engine/log.h"

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, line] : lines_)
        if (line.texture) SDL_DestroyTexture(line.texture);
}

const RenderedText* TextCache::get(const std::string& fontPath, int pixelSize, const std::string& text,
                                   uint64_t frame) {
    Key key(fontPath, pixelSize, text);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        RenderedText line;
        if (TTF_Font* font = FontCache::instance().font(fontPath, pixelSize)) {
            const SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
                line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                line.width = surface->w;
                line.height = surface->h;
                SDL_FreeSurface(surface);
                if (line.texture) {
                    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeNearest);
                }
            }
            if (!line.texture)
                Log::error("render", "cannot render text \"%s\" in %s at %d px: %s", text.c_str(),
                           fontPath.c_str(), pixelSize, SDL_GetError());
        }
        it = lines_.emplace(std::move(key), line).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::evict(uint64_t frame) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastUsed + keepFrames_ < frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
