#pragma once
// The textures one renderer made from engine Images, one per live image.
// An upload is found again by the image's address while the image lives; once
// it has died (every holder let it go), purge() drops the upload.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "render/span_blitter.h"

namespace engine {

class Image;

class TextureStore {
  public:
    TextureStore() = default;
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Uploads on first use. Null for an empty image.
    const Texture* get(const std::shared_ptr<Image>& image);
    // Drops the uploads of images that no longer exist.
    void purge();
    std::size_t size() const { return entries_.size(); }

    // The image's pixels as the blitter reads them.
    static Texture upload(const Image& image);

  private:
    struct Entry {
        std::weak_ptr<Image> image;
        Texture texture;
    };

    std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace engine
