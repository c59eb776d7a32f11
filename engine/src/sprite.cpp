#include "engine/sprite.h"

#include "engine/image.h"
#include "engine/render_context.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchor(Vec2(0.5f, 0.5f));
}
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setImageFile(file);
    return s;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName) {
    Sprite* s = create();
    s->setFrameName(frameName);
    return s;
}

Sprite* Sprite::createWithFrame(const SpriteFrame& frame) {
    Sprite* s = create();
    s->setDisplayFrame(frame);
    return s;
}

void Sprite::setImageFile(const std::string& file) {
    file_ = file;
    frame_.clear();
    // An empty name means no picture: the node gets size zero and no placeholder.
    if (file.empty()) {
        display_ = SpriteFrame();
        texture_.reset();
        placeholder_ = false;
        setContentSize(Size());
        return;
    }
    std::shared_ptr<Image> image = TextureCache::instance().load(file);  // logs a missing file once
    if (!image || image->empty()) {
        // file_ keeps the requested name although nothing could be loaded.
        showPlaceholder(file);
        return;
    }
    display_ = SpriteFrame::wholeImage(
        file, Size(static_cast<float>(image->width()), static_cast<float>(image->height())));
    texture_ = std::move(image);
    placeholder_ = false;
    setContentSize(display_.originalSize());
}

void Sprite::setFrameName(const std::string& frameName) {
    // The name is recorded before the lookup, so it stays known when the frame is missing.
    frame_ = frameName;
    file_.clear();
    const SpriteFrame* frame = SpriteFrameCache::instance().frameOrReport(frameName);
    if (!frame) {
        showPlaceholder({});
        return;
    }
    show(*frame);
}

void Sprite::setDisplayFrame(const SpriteFrame& frame) {
    frame_.clear();
    file_.clear();
    show(frame);
}

void Sprite::show(const SpriteFrame& frame) {
    display_ = frame;
    // The sheet texture is decoded on first use; a missing one is drawn as a
    // placeholder of the frame's size, so layouts keep their geometry.
    texture_ = frame.textureFile().empty() ? nullptr : TextureCache::instance().load(frame.textureFile());
    placeholder_ = false;
    setContentSize(frame.originalSize());
}

void Sprite::showPlaceholder(const std::string& textureFile) {
    // The zero original size makes quadRect() use the whole content box, which starts at the
    // placeholder size but can be resized.
    display_ = SpriteFrame::wholeImage(textureFile, Size());
    texture_.reset();
    placeholder_ = true;
    setContentSize(kPlaceholderSize);
}

void Sprite::setContentSize(Size s) {
    Node::setContentSize(s);
    placeQuad();
}

void Sprite::placeQuad() {
    Size own = display_.originalSize();
    if (placeholder_ || own.width <= 0.f || own.height <= 0.f) {
        quad_ = Rect(Vec2(), contentSize());
        looksChanged();
        return;
    }
    Rect q = display_.quadRect();
    const float sx = contentSize().width / own.width;
    const float sy = contentSize().height / own.height;
    quad_ = Rect(q.origin.x * sx, q.origin.y * sy, q.size.width * sx, q.size.height * sy);
    looksChanged();
}

Sprite::Drawing Sprite::drawing() const {
    Drawing out;
    out.quad.dest = quad_;
    out.quad.tint = Color4(displayedColor());
    if (quad_.size.width <= 0.f || quad_.size.height <= 0.f) return out;
    if (!texture_) {
        // A missing image, frame or sheet texture shows as a placeholder; an empty sprite shows nothing.
        if (placeholder_ || !display_.textureFile().empty()) out.kind = Drawing::Kind::Placeholder;
        return out;
    }
    out.kind = Drawing::Kind::Textured;
    out.texture = &texture_;
    TexturedQuad& q = out.quad;
    // Mirroring a trimmed frame mirrors where its pixels sit in the node, too.
    if (flipX_) q.dest.origin.x = contentSize().width - quad_.maxX();
    if (flipY_) q.dest.origin.y = contentSize().height - quad_.maxY();
    q.source = display_.textureRect();
    q.rotated = display_.isRotated();
    q.flipX = flipX_;
    q.flipY = flipY_;
    return out;
}

void Sprite::draw(RenderContext& ctx, const Affine& world) {
    drawing().draw(ctx, world, displayedOpacity());
}

}  // namespace engine
