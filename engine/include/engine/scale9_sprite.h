#pragma once
// An image stretched to any size without stretching its borders: the cap
// insets mark the centre rectangle of the image (pixels, origin at the
// image's top-left); the four corners keep their size, the edges stretch
// along one axis and the centre along both. Zero insets mean a third of each
// side. When the size is smaller than the corners together, the corners
// shrink in proportion instead of overlapping.
//
// Made from an image file or a sprite frame (a trimmed frame stretches its
// trimmed pixels). A missing image or frame gives a working node with no
// patches and no texture, which the renderer draws as a placeholder.

#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

class Image;

// One of the nine parts: `source` in the texture (pixels, origin top-left; for
// a rotated frame, the rotated pixels), `dest` in the node's space (y up).
struct Scale9Patch {
    Rect source;
    Rect dest;
};

class Scale9Sprite : public Node {
  public:
    Scale9Sprite();
    ~Scale9Sprite() override;
    static Scale9Sprite* create(const std::string& file, Rect capInsets = Rect(),
                                Size preferredSize = Size());
    static Scale9Sprite* createWithFrameName(const std::string& frameName, Rect capInsets = Rect(),
                                             Size preferredSize = Size());

    void setImageFile(const std::string& file);
    void setFrameName(const std::string& frameName);
    const std::string& imageFile() const { return file_; }
    const std::string& frameName() const { return frameName_; }

    void setCapInsets(Rect insets);
    // As given; zero means the default thirds.
    Rect capInsets() const { return capInsets_; }
    // The centre rectangle actually used, within the image.
    Rect effectiveCapInsets() const;
    // The drawn size; zero means the image's own size. Same as setContentSize.
    void setPreferredSize(Size size);
    Size preferredSize() const { return preferred_; }
    void setContentSize(Size size) override { setPreferredSize(size); }

    // --- for the renderer -----------------------------------------------------
    const SpriteFrame& displayFrame() const { return display_; }
    const std::shared_ptr<Image>& texture() const { return texture_; }
    bool isPlaceholder() const { return placeholder_; }
    // Rows from the top, left to right in each; patches of zero size draw nothing.
    const std::array<Scale9Patch, 9>& patches() const { return patches_; }

    void draw(RenderContext& ctx, const Affine& world) override;

  private:
    void show(const SpriteFrame& frame, bool found);
    void rebuild();

    std::string file_;
    std::string frameName_;
    Rect capInsets_;
    Size preferred_;
    SpriteFrame display_;
    std::shared_ptr<Image> texture_;
    bool placeholder_ = false;
    std::array<Scale9Patch, 9> patches_{};
};

}  // namespace engine
