#pragma once
// The SDL textures one renderer made from engine Images, one per live image.
// An upload is found again by the image's address while the image lives; once
// it has died (every holder let it go), purge() drops the upload.

#include <cstddef>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

struct UploadedTexture {
    SDL_Texture* texture = nullptr;  // null when the upload failed (reported once)
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel has alpha 255: may be copied without blending
};

class TextureStore {
  public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Uploads on first use. Null for an empty image or a failed upload.
    const UploadedTexture* get(const std::shared_ptr<Image>& image);
    // Drops the uploads of images that no longer exist.
    void purge();
    std::size_t size() const { return entries_.size(); }

    // Makes a texture of `image` (ARGB8888, static); null with an error line on failure.
    static SDL_Texture* upload(SDL_Renderer* renderer, const Image& image, bool* opaque);

  private:
    struct Entry {
        std::weak_ptr<Image> image;
        UploadedTexture uploaded;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace engine
