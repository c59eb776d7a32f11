#pragma once
// What a node draws into. Nodes give their shapes in their own space (y up)
// together with `world`, which takes that space to design space; the context
// maps design space onto its frame. This base class draws nothing, so a tree
// can be walked without any device (tests); render/renderer.h draws for real.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Image;

// A rectangle of a texture drawn onto a rectangle of a node.
struct TexturedQuad {
    // The texture's pixels to show, as they are stored (origin top-left).
    Rect source;
    // Stored turned 90 degrees clockwise (sprite sheets): `source` is the
    // stored region, and the quad shows the picture turned back upright.
    bool rotated = false;
    // Where the picture goes in the node's space (y up).
    Rect dest;
    // Mirrors the picture inside `dest`.
    bool flipX = false;
    bool flipY = false;
    // Multiplies the texture's colour; `a` is the opacity.
    Color4 tint;
};

// A corner of a textured triangle: in the node's space, and in texture pixels.
struct TexturedVertex {
    Vec2 position;
    Vec2 texel;
};

class RenderContext {
  public:
    virtual ~RenderContext() = default;

    virtual void drawTexturedQuad(const std::shared_ptr<Image>& texture, const TexturedQuad& quad,
                                  const Affine& world) {}
    // `count` vertices, three per triangle.
    virtual void drawTexturedTriangles(const std::shared_ptr<Image>& texture, const TexturedVertex* vertices,
                                       std::size_t count, const Affine& world, Color4 tint) {}
    virtual void fillRect(const Rect& dest, const Affine& world, Color4 color) {}
    // The stand-in for a picture that could not be loaded: plainly visible, never tinted.
    virtual void drawPlaceholder(const Rect& dest, const Affine& world, uint8_t opacity) {}
    // One line of TrueType text in the font file at that pixel size; the
    // rendered run's top-left goes to `dest`'s top-left corner.
    virtual void drawTextLine(const std::string& fontPath, int pixelSize, const std::string& text,
                              const Rect& dest, const Affine& world, Color4 color) {}

    // Everything drawn until the matching popClip stays inside the bounding
    // box of `rect` (node space) and of every clip pushed before it.
    virtual void pushClip(const Rect& rect, const Affine& world) {}
    virtual void popClip() {}
};

}  // namespace engine
