#pragma once
// A decoded picture: RGBA, 8 bits per channel, rows top to bottom, not premultiplied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image {
  public:
    // Larger pictures are refused: no texture of ours comes near it, and a
    // hostile header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    // `rgba` must hold width*height*4 bytes; anything else makes an empty image.
    Image(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the image.
    uint32_t pixel(int x, int y) const;

    // Decodes a PNG held in memory. Null (and `error`, when given) for input
    // that is not a whole, sane PNG; never reads past `len`.
    static std::shared_ptr<Image> decodePng(const uint8_t* data, std::size_t len,
                                            std::string* error = nullptr);
    // Reads `path` through FileUtils (search paths apply) and decodes it.
    static std::shared_ptr<Image> decodeFile(const std::string& path, std::string* error = nullptr);

    // PNG bytes of this image; empty on failure.
    std::vector<uint8_t> encodePng() const;
    // Writes the PNG atomically (FileUtils::writeFile).
    bool writePng(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
