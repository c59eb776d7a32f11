/*
 * Draws part of a sprite according to a percentage, as a clockwise sweep or as a growing bar.
 * visibleOutline() gives the shown shape in the sprite's content space, and draw() cuts it into
 * triangles, clips these to the area the picture covers and maps each corner to a texture pixel.
 * The sprite is retained but not added as a child, so it is only a source of size, frame and
 * texture.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/render_context.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// Keeps the part of a convex polygon on the inner side of one edge of a rectangle.
template <class Inside, class Cross>
std::vector<Vec2> clipEdge(const std::vector<Vec2>& in, Inside inside, Cross cross) {
    // Walks the edges in order, keeping each inner corner and adding a point wherever an edge
    // crosses the line. An empty polygon skips the loop and stays empty.
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) out.push_back(cross(a, b));
    }
    return out;
}

// A triangle cut to a rectangle (a trimmed frame covers only part of the node).
std::vector<Vec2> clipToRect(std::vector<Vec2> poly, const Rect& r) {
    auto lerpAtX = [](Vec2 a, Vec2 b, float x) {
        // clipEdge asks for a crossing only when a and b lie on different sides, so b.x - a.x is
        // never 0 here.
        const float t = (x - a.x) / (b.x - a.x);
        return Vec2(x, a.y + (b.y - a.y) * t);
    };
    auto lerpAtY = [](Vec2 a, Vec2 b, float y) {
        const float t = (y - a.y) / (b.y - a.y);
        return Vec2(a.x + (b.x - a.x) * t, y);
    };
    // Each pass works on the result of the one before and can add one corner to a convex shape, so
    // a triangle may come out with up to seven.
    poly = clipEdge(
        poly, [&](Vec2 p) { return p.x >= r.minX(); },
        [&](Vec2 a, Vec2 b) { return lerpAtX(a, b, r.minX()); });
    poly = clipEdge(
        poly, [&](Vec2 p) { return p.x <= r.maxX(); },
        [&](Vec2 a, Vec2 b) { return lerpAtX(a, b, r.maxX()); });
    poly = clipEdge(
        poly, [&](Vec2 p) { return p.y >= r.minY(); },
        [&](Vec2 a, Vec2 b) { return lerpAtY(a, b, r.minY()); });
    poly = clipEdge(
        poly, [&](Vec2 p) { return p.y <= r.maxY(); },
        [&](Vec2 a, Vec2 b) { return lerpAtY(a, b, r.maxY()); });
    return poly;
}

// The texture pixel under a point of the sprite's content, for a frame whose picture fills `quad`.
Vec2 texelAt(const SpriteFrame& frame, const Rect& quad, Vec2 p) {
    const Rect pic = frame.rect();
    const float px = (p.x - quad.minX()) / quad.size.width * pic.size.width;
    // Content y points up and texture rows run down, hence the flip. For a 30 by 40 picture at
    // (10, 20) filling an equally large quad, the top left corner maps to (10, 20), or to (50, 20)
    // if the frame is rotated.
    const float py = (quad.maxY() - p.y) / quad.size.height * pic.size.height;
    // A rotated frame is stored turned clockwise: the picture's left column is the stored top row.
    if (frame.isRotated()) return Vec2(pic.minX() + pic.size.height - py, pic.minY() + px);
    return Vec2(pic.minX() + px, pic.minY() + py);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = makeAutoreleased<ProgressTimer>();
    if (!sprite) Log::error("progress", "ProgressTimer::create: null sprite; the timer shows nothing");
    timer->setSprite(sprite);
    return timer;
}

ProgressTimer::ProgressTimer() {
    setAnchor(Vec2(0.5f, 0.5f));
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // only other reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
    if (std::isnan(percent)) {
        Log::error("progress", "ProgressTimer::setPercentage: not a number; using 0");
        percent = 0.f;
    }
    percentage_ = std::min(100.f, std::max(0.f, percent));
}

std::vector<Vec2> ProgressTimer::visibleOutline() const {
    if (!sprite_ || percentage_ <= 0.f) return {};
    const Size size = sprite_->contentSize();
    return type_ == Type::Radial ? radialOutline(size) : barOutline(size);
}

std::vector<Vec2> ProgressTimer::radialOutline(Size size) const {
    const float w = size.width, h = size.height;
    const Vec2 centre(w * 0.5f, h * 0.5f);
    std::vector<Vec2> fan{centre, Vec2(centre.x, h)};
    // Corners clockwise from the top right, with their angles clockwise from 12 o'clock.
    const float a = std::atan2(w * 0.5f, h * 0.5f) * 180.f / kPi;
    const Vec2 corners[4] = {Vec2(w, h), Vec2(w, 0), Vec2(0, 0), Vec2(0, h)};
    const float cornerAngles[4] = {a, 180.f - a, 180.f + a, 360.f - a};
    // In a 100 by 100 sprite, 25 percent sweeps 90 degrees. Only the corner at 45 is passed, so
    // the fan is the centre, (50, 100), (100, 100) and the edge point (100, 50).
    const float sweep = percentage_ * 3.6f;
    for (int i = 0; i < 4; ++i)
        if (cornerAngles[i] < sweep) fan.push_back(corners[i]);
    if (percentage_ >= 100.f) {
        // A full circle closes exactly on its starting point, without the rounding of sine and
        // cosine.
        fan.push_back(Vec2(centre.x, h));
    } else {
        // Where the sweep's edge leaves the rectangle.
        const float rad = degreesToRadians(sweep);
        const float dx = std::sin(rad), dy = std::cos(rad);
        // The ray stops at whichever side it meets first. A nearly zero component is left out to
        // avoid dividing by it; the two cannot both be that small, since their squares add up to
        // 1.
        float reach = 1e30f;
        if (std::fabs(dx) > 1e-6f) reach = std::min(reach, centre.x / std::fabs(dx));
        if (std::fabs(dy) > 1e-6f) reach = std::min(reach, centre.y / std::fabs(dy));
        fan.push_back(Vec2(centre.x + dx * reach, centre.y + dy * reach));
    }
    // Mirroring left to right turns the clockwise sweep into a counter-clockwise one.
    if (reverse_)
        for (Vec2& p : fan) p.x = w - p.x;
    return fan;
}

std::vector<Vec2> ProgressTimer::barOutline(Size size) const {
    const float f = percentage_ / 100.f;
    const Vec2 start = reverse_ ? Vec2(1.f - barStart_.x, 1.f - barStart_.y) : barStart_;
    // Per axis, the shown fraction, and where it begins so that it grows from `start`.
    const float fx = 1.f - std::clamp(barGrowth_.x, 0.f, 1.f) * (1.f - f);
    const float fy = 1.f - std::clamp(barGrowth_.y, 0.f, 1.f) * (1.f - f);
    const float x0 = std::clamp(start.x, 0.f, 1.f) * (1.f - fx);
    const float y0 = std::clamp(start.y, 0.f, 1.f) * (1.f - fy);
    const float l = x0 * size.width, r = (x0 + fx) * size.width;
    const float b = y0 * size.height, t = (y0 + fy) * size.height;
    return {Vec2(l, b), Vec2(r, b), Vec2(r, t), Vec2(l, t)};
}

void ProgressTimer::draw(RenderContext& ctx, const Affine& world) {
    const uint8_t opacity = displayedOpacity();
    if (!sprite_ || opacity == 0) return;
    const std::vector<Vec2> outline = visibleOutline();
    if (outline.size() < 3) return;
    const std::shared_ptr<Image>& texture = sprite_->texture();
    const Rect quad = sprite_->quadRect();
    if (!texture) {
        if (sprite_->isPlaceholder()) ctx.drawPlaceholder(quad, world, opacity);
        return;
    }
    // texelAt divides by both sides of the quad.
    if (quad.size.width <= 0.f || quad.size.height <= 0.f) return;
    // Radial outlines are fans around their first point; bars are their four corners in order.
    std::vector<TexturedVertex> vertices;
    // A sweep beyond half a turn is not convex, and clipEdge needs convex input, so the outline is
    // split into triangles before clipping. Each clipped piece is convex again and can be fanned
    // from its first corner.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        std::vector<Vec2> piece = clipToRect({outline[0], outline[i], outline[i + 1]}, quad);
        for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
            for (Vec2 p : {piece[0], piece[k], piece[k + 1]})
                vertices.push_back(TexturedVertex{p, texelAt(sprite_->displayFrame(), quad, p)});
        }
    }
    ctx.drawTexturedTriangles(texture, vertices.data(), vertices.size(), world,
                              Color4(displayedColor(), opacity));
}

}  // namespace engine
