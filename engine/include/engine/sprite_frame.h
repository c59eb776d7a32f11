#pragma once
// One named picture inside a sprite sheet texture.
//
// Texture coordinates are in pixels with the origin at the texture's top-left
// (as the image is stored). `rect` has the picture's own width and height; a
// rotated frame is stored turned 90 degrees clockwise, so in the texture it
// covers textureRect(): the same origin with width and height swapped.
// Sheets may trim transparent borders: `originalSize` is the untrimmed size
// and `offset` moves the trimmed rectangle's centre from the untrimmed
// centre (x right, y up), which is what quadRect() applies.

#include <string>

#include "engine/geometry.h"

namespace engine {

class SpriteFrame {
  public:
    SpriteFrame() = default;
    SpriteFrame(std::string textureFile, Rect rect, bool rotated, Vec2 offset, Size originalSize)
        : textureFile_(std::move(textureFile)),
          rect_(rect),
          rotated_(rotated),
          offset_(offset),
          originalSize_(originalSize) {}
    // A whole, untrimmed image of the given size.
    static SpriteFrame wholeImage(const std::string& textureFile, Size size) {
        return SpriteFrame(textureFile, Rect(0.f, 0.f, size.width, size.height), false, Vec2(), size);
    }

    const std::string& textureFile() const { return textureFile_; }
    Rect rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    // The pixels the frame occupies in the texture.
    Rect textureRect() const {
        return rotated_ ? Rect(rect_.origin, Size(rect_.size.height, rect_.size.width)) : rect_;
    }
    // Where the trimmed picture sits inside a node of originalSize() (y up,
    // origin at the bottom-left).
    Rect quadRect() const {
        return Rect((originalSize_.width - rect_.size.width) * 0.5f + offset_.x,
                    (originalSize_.height - rect_.size.height) * 0.5f + offset_.y, rect_.size.width,
                    rect_.size.height);
    }

    const std::string& sheetFile() const { return sheetFile_; }
    void setSheetFile(const std::string& plist) { sheetFile_ = plist; }

  private:
    std::string textureFile_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string sheetFile_;  // the plist it was loaded from; empty when added by code
};

}  // namespace engine
