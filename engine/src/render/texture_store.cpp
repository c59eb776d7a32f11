#include "render/texture_store.h"

#include <SDL.h>

#include <vector>

#include "engine/image.h"
#include "engine/log.h"

namespace engine {

TextureStore::~TextureStore() {
    for (auto& [key, entry] : entries_)
        if (entry.uploaded.texture) SDL_DestroyTexture(entry.uploaded.texture);
}

SDL_Texture* TextureStore::upload(SDL_Renderer* renderer, const Image& image, bool* opaque) {
    const int w = image.width(), h = image.height();
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::error("render", "cannot make a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    // The frame is ARGB8888 too: the same layout keeps SDL on its fast blitters.
    std::vector<uint8_t> argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), w * 4);
    SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Nearest sampling whatever the environment's scale hint says: frames must not depend on it.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    bool allOpaque = true;
    const std::vector<uint8_t>& px = image.pixels();
    for (std::size_t i = 3; i < px.size() && allOpaque; i += 4) allOpaque = px[i] == 255;
    if (opaque) *opaque = allOpaque;
    return tex;
}

const UploadedTexture* TextureStore::get(const std::shared_ptr<Image>& image) {
    if (!image || image->empty()) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        // A live weak reference means this very image: addresses of live objects are unique.
        if (!it->second.image.expired()) return it->second.uploaded.texture ? &it->second.uploaded : nullptr;
        if (it->second.uploaded.texture) SDL_DestroyTexture(it->second.uploaded.texture);
        entries_.erase(it);
    }
    Entry entry;
    entry.image = image;
    entry.uploaded.width = image->width();
    entry.uploaded.height = image->height();
    entry.uploaded.texture = upload(renderer_, *image, &entry.uploaded.opaque);
    auto [pos, inserted] = entries_.emplace(image.get(), entry);
    (void)inserted;
    return pos->second.uploaded.texture ? &pos->second.uploaded : nullptr;
}

void TextureStore::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.uploaded.texture) SDL_DestroyTexture(it->second.uploaded.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
