#pragma once
// A textured rectangle: an image file or a named frame of a sprite sheet.
// Anchored at its centre by default; its content size is the image's size
// (a frame's untrimmed size).
//
// A missing image or unknown frame still gives a working sprite of
// kPlaceholderSize with no texture; the renderer draws a placeholder over its
// content size. The texture cache reports a missing image once per file, the
// frame cache an unknown frame once per name.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/render_context.h"
#include "engine/sprite_frame.h"

namespace engine {

class Image;

class Sprite : public Node {
  public:
    static constexpr Size kPlaceholderSize{32.f, 32.f};

    Sprite();
    ~Sprite() override;

    // A sprite showing the image file (looked up through the search paths).
    static Sprite* create(const std::string& file);
    static Sprite* createWithFrameName(const std::string& frameName);
    // A sprite showing a frame made by code.
    static Sprite* createWithFrame(const SpriteFrame& frame);
    static Sprite* create();

    void setImageFile(const std::string& file);
    void setFrameName(const std::string& frameName);
    void setDisplayFrame(const SpriteFrame& frame);
    const std::string& imageFile() const { return file_; }
    const std::string& frameName() const { return frame_; }

    bool flippedX() const { return flipX_; }
    bool flippedY() const { return flipY_; }
    void setFlippedX(bool f) {
        flipX_ = f;
        looksChanged();
    }
    void setFlippedY(bool f) {
        flipY_ = f;
        looksChanged();
    }

    // --- for the renderer -----------------------------------------------------
    // What is shown: texture file, rectangle in it, rotation and trim.
    const SpriteFrame& displayFrame() const { return display_; }
    // The decoded texture, held so that dropping it from the texture cache
    // leaves this sprite drawn. Null for a placeholder or an empty sprite.
    const std::shared_ptr<Image>& texture() const { return texture_; }
    // True when the image or frame asked for could not be found.
    bool isPlaceholder() const { return placeholder_; }
    // Where the frame's pixels go in node space (y up), stretched with the
    // content size when that was changed from the frame's own size.
    Rect quadRect() const { return quad_; }

    // What draw() hands the context, from the picture, size, flips and the
    // displayed colour as they are now: for an owner that keeps it and draws
    // the sprite without reading the node (it must follow every change the
    // sprite reports, see Node::childLooksChanged). The displayed opacity is
    // given to draw apart: an animation changes it far more often.
    struct Drawing {
        enum class Kind : uint8_t { Nothing, Placeholder, Textured };
        Kind kind = Kind::Nothing;
        // For a placeholder: `dest` alone. `tint.a` is the opacity draw is given.
        TexturedQuad quad;
        const std::shared_ptr<Image>* texture = nullptr;  // the sprite's own, for a textured quad

        void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) const {
            if (opacity == 0) return;
            if (kind == Kind::Textured) {
                TexturedQuad q = quad;
                q.tint.a = opacity;
                ctx.drawTexturedQuad(*texture, q, world);
            } else if (kind == Kind::Placeholder) {
                ctx.drawPlaceholder(quad.dest, world, opacity);
            }
        }
    };
    Drawing drawing() const;

    void setContentSize(Size s) override;
    void draw(RenderContext& ctx, const Affine& world) override;

  private:
    void show(const SpriteFrame& frame);
    void showPlaceholder(const std::string& textureFile);
    // quad_ again, after the frame shown or the content size changed.
    void placeQuad();

    // What every draw reads first, together.
    std::shared_ptr<Image> texture_;
    Rect quad_;  // quadRect(): worked out when the frame or the size changes, not at each draw
    bool flipX_ = false;
    bool flipY_ = false;
    bool placeholder_ = false;
    SpriteFrame display_;
    std::string file_;
    std::string frame_;
};

}  // namespace engine
