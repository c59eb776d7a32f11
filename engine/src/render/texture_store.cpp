/*
 * Converts decoded images into the packed ARGB textures the blitter reads, and keeps one upload
 * per image address. A lookup reuses the upload while its image lives and replaces it when a new
 * image has taken a dead one's address.
 */
#include "render/texture_store.h"

#include "engine/image.h"

namespace engine {

Texture TextureStore::upload(const Image& image) {
    Texture t;
    t.width = image.width();
    t.height = image.height();
    const std::vector<uint8_t>& rgba = image.pixels();
    t.argb.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
    bool opaque = true;
    for (std::size_t i = 0; i < t.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Packs RGBA bytes as 0xAARRGGBB: 10 20 30 FF (hex) becomes 0xFF102030.
        t.argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                    static_cast<uint32_t>(p[1]) << 8 | p[2];
        opaque = opaque && p[3] == 255;
    }
    t.opaque = opaque;
    return t;
}

const Texture* TextureStore::get(const std::shared_ptr<Image>& image) {
    if (!image || image->empty()) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        // A live weak reference means this very image: addresses of live objects are unique.
        if (!it->second.image.expired()) return &it->second.texture;
        entries_.erase(it);
    }
    Entry entry;
    entry.image = image;
    entry.texture = upload(*image);
    // An unordered_map does not move its elements on rehash, so the pointer lasts until this entry
    // is erased.
    return &entries_.emplace(image.get(), std::move(entry)).first->second.texture;
}

void TextureStore::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
