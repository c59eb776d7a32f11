/*
 * Draws a picture stretched over a box while its corners keep their size. Choosing an image or
 * frame, changing the insets or changing the preferred size ends in rebuild(), which sets the
 * node's size and computes nine source and destination rectangles. draw() only submits those
 * stored patches, so a change to any input must go through rebuild() to be seen. A picture that
 * cannot be found gets a placeholder box instead of patches.
 */
#include "engine/scale9_sprite.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/render_context.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Splits `total` into (start, middle, end) spans, keeping the caps and
// shrinking them in proportion when they do not fit.
std::array<float, 3> destSpans(float capStart, float capEnd, float total) {
    // Caps 20 and 20 in a total of 100 give 20, 60, 20. In a total of 30 the factor is 0.75,
    // giving 15, 0, 15: the middle vanishes before the caps shrink.
    const float caps = capStart + capEnd;
    if (total >= caps) return {capStart, total - caps, capEnd};
    const float k = caps > 0.f ? total / caps : 0.f;
    return {capStart * k, 0.f, capEnd * k};
}

float clampTo(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchor(Vec2(0.5f, 0.5f));
}
Scale9Sprite::~Scale9Sprite() = default;

Scale9Sprite* Scale9Sprite::create(const std::string& file, Rect capInsets, Size preferredSize) {
    auto* s = makeAutoreleased<Scale9Sprite>();
    // Insets and size are set before the image, so the rebuild that setImageFile() triggers
    // already uses them.
    s->capInsets_ = capInsets;
    s->preferred_ = preferredSize;
    s->setImageFile(file);
    return s;
}

Scale9Sprite* Scale9Sprite::createWithFrameName(const std::string& frameName, Rect capInsets,
                                                Size preferredSize) {
    auto* s = makeAutoreleased<Scale9Sprite>();
    s->capInsets_ = capInsets;
    s->preferred_ = preferredSize;
    s->setFrameName(frameName);
    return s;
}

void Scale9Sprite::setImageFile(const std::string& file) {
    // File and frame name exclude each other. The name is kept even when loading fails, since
    // draw() uses it to tell a missing picture from an empty sprite.
    file_ = file;
    frameName_.clear();
    std::shared_ptr<Image> image = file.empty() ? nullptr : TextureCache::instance().load(file);
    if (!image || image->empty()) {
        texture_.reset();
        show(SpriteFrame::wholeImage(file, Size()), false);
        return;
    }
    texture_ = image;
    show(SpriteFrame::wholeImage(
             file, Size(static_cast<float>(image->width()), static_cast<float>(image->height()))),
         true);
}

void Scale9Sprite::setFrameName(const std::string& frameName) {
    frameName_ = frameName;
    file_.clear();
    const SpriteFrame* frame = SpriteFrameCache::instance().frameOrReport(frameName);
    if (!frame) {
        texture_.reset();
        show(SpriteFrame(), false);
        return;
    }
    // The frame can be known while its texture fails to load. The patches are then still laid out
    // from the frame, and draw() marks the box.
    texture_ = frame->textureFile().empty() ? nullptr : TextureCache::instance().load(frame->textureFile());
    show(*frame, true);
}

void Scale9Sprite::show(const SpriteFrame& frame, bool found) {
    display_ = frame;
    placeholder_ = !found;
    rebuild();
}

void Scale9Sprite::setCapInsets(Rect insets) {
    capInsets_ = insets;
    rebuild();
}

void Scale9Sprite::setPreferredSize(Size size) {
    // Negative sides become 0, which rebuild() reads as "use the picture's own size" on that axis.
    preferred_ = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    rebuild();
}

// The insets describe the stretchable centre, not margins, in the picture's pixels with y
// downwards. An all-zero rectangle means equal thirds. Others are clipped to the picture: for a
// width of 60, x 50 and width 30 become x 50 and width 10.
Rect Scale9Sprite::effectiveCapInsets() const {
    const Size image = display_.rect().size;
    if (capInsets_ == Rect())
        return Rect(image.width / 3.f, image.height / 3.f, image.width / 3.f, image.height / 3.f);
    const float x = clampTo(capInsets_.origin.x, 0.f, image.width);
    const float y = clampTo(capInsets_.origin.y, 0.f, image.height);
    return Rect(x, y, clampTo(capInsets_.size.width, 0.f, image.width - x),
                clampTo(capInsets_.size.height, 0.f, image.height - y));
}

void Scale9Sprite::rebuild() {
    // Cleared first, so a placeholder does not keep patches of the previous picture.
    patches_ = {};
    const Size image = display_.rect().size;
    Size size = preferred_;
    // Each axis falls back separately, so a caller can fix the width and leave the height natural.
    if (size.width <= 0.f) size.width = placeholder_ ? Sprite::kPlaceholderSize.width : image.width;
    if (size.height <= 0.f) size.height = placeholder_ ? Sprite::kPlaceholderSize.height : image.height;
    // Naming the base class calls its version directly, past any override in a derived class.
    Node::setContentSize(size);
    if (placeholder_) return;

    const Rect centre = effectiveCapInsets();
    // Source spans in the picture's own pixels, left to right and top to bottom.
    const float srcX[3] = {0.f, centre.minX(), centre.maxX()};
    const float srcW[3] = {centre.minX(), centre.size.width, image.width - centre.maxX()};
    const float srcY[3] = {0.f, centre.minY(), centre.maxY()};
    const float srcH[3] = {centre.minY(), centre.size.height, image.height - centre.maxY()};
    // A 30x30 picture in equal thirds drawn at 100x20 gives widths 10, 80, 10 and heights 10, 0,
    // 10.
    const auto dstW = destSpans(srcW[0], srcW[2], size.width);
    const auto dstH = destSpans(srcH[0], srcH[2], size.height);
    const float dstX[3] = {0.f, dstW[0], dstW[0] + dstW[1]};
    // Rows run top to bottom in the picture but y grows upwards in the node.
    const float dstTop[3] = {size.height, size.height - dstH[0], size.height - dstH[0] - dstH[1]};

    const Rect frameRect = display_.rect();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Scale9Patch& p = patches_[static_cast<std::size_t>(row * 3 + col)];
            const Rect local(srcX[col], srcY[row], srcW[col], srcH[row]);
            // Example for a 40x20 picture stored rotated at (100, 50): its top left patch (0, 0,
            // 10, 5) is read from x = 100 + 20 - 5 = 115, y = 50, with width 5 and height 10. The
            // sides swap because the region is turned.
            if (display_.isRotated()) {
                // Stored turned 90 degrees clockwise: the picture's top edge is the texture region's right
                // edge.
                p.source = Rect(frameRect.minX() + image.height - local.maxY(),
                                frameRect.minY() + local.minX(), local.size.height, local.size.width);
            } else {
                p.source = Rect(frameRect.minX() + local.minX(), frameRect.minY() + local.minY(),
                                local.size.width, local.size.height);
            }
            // The rectangle starts at its lower edge, hence the row's height taken off its top.
            p.dest = Rect(dstX[col], dstTop[row] - dstH[static_cast<std::size_t>(row)],
                          dstW[static_cast<std::size_t>(col)], dstH[static_cast<std::size_t>(row)]);
        }
    }
}

void Scale9Sprite::draw(RenderContext& ctx, const Affine& world) {
    const uint8_t opacity = displayedOpacity();
    if (opacity == 0) return;
    if (!texture_) {
        // Something was asked for and could not be shown: mark the whole box.
        const bool asked = !file_.empty() || !frameName_.empty() || !display_.textureFile().empty();
        // A sprite that was never given a picture draws nothing.
        if (asked) ctx.drawPlaceholder(Rect(Vec2(), contentSize()), world, opacity);
        return;
    }
    TexturedQuad q;
    q.rotated = display_.isRotated();
    q.tint = Color4(displayedColor(), opacity);
    for (const Scale9Patch& p : patches_) {
        // Zero insets give empty source patches, and a box too small for the caps gives empty
        // middle ones; neither has anything to draw.
        if (p.source.size.width <= 0.f || p.source.size.height <= 0.f) continue;
        if (p.dest.size.width <= 0.f || p.dest.size.height <= 0.f) continue;
        q.source = p.source;
        q.dest = p.dest;
        ctx.drawTexturedQuad(texture_, q, world);
    }
}

}  // namespace engine
