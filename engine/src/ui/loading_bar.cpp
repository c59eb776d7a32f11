/*
 * Draws a bar that shows a share of one picture, filled from either end. Changes of percent or
 * direction go through relayout, which sizes the renderer to the filled part and, for plain
 * sprites, cuts the texture rectangle by the same share, so the picture is revealed and not
 * squeezed. A new image or nine-slice setting goes through rebuild, which replaces the renderer
 * and remembers the uncut frame.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"
#include "image_renderer.h"

namespace engine {

LoadingBar::LoadingBar() : Widget(WidgetKind::LoadingBar) {}

LoadingBar* LoadingBar::create() {
    return makeAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& image, bool fromFrame, float percent) {
    LoadingBar* b = create();
    b->loadTexture(image, fromFrame);
    b->setPercent(percent);
    return b;
}

Widget* LoadingBar::createCloneInstance() const {
    return create();
}

void LoadingBar::copyPropertiesFrom(const Widget& other) {
    if (auto* o = dynamic_cast<const LoadingBar*>(&other)) {
        scale9_ = o->scale9_;
        insets_ = o->insets_;
        direction_ = o->direction_;
        percent_ = o->percent_;
        image_ = o->image_;
        rebuild();
    }
    Widget::copyPropertiesFrom(other);
}

void LoadingBar::loadTexture(const std::string& image, bool fromFrame) {
    image_ = ImageSource(image, fromFrame);
    rebuild();
}

void LoadingBar::setPercent(float percent) {
    // NaN and both infinities become 0, since clamp alone would let NaN through; 130 becomes 100
    // and -5 becomes 0.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
    relayout();
}

void LoadingBar::setDirection(Direction d) {
    direction_ = d;
    relayout();
}

void LoadingBar::setScale9Enabled(bool on) {
    scale9_ = on;
    rebuild();
}

void LoadingBar::setCapInsets(Rect insets) {
    insets_ = insets;
    if (scale9_) rebuild();
}

void LoadingBar::rebuild() {
    if (renderer_) removeRenderer(renderer_);
    renderer_ = image_renderer::create(image_, scale9_, insets_);
    // The full frame has to be taken before relayout, which swaps in a cut one; cutting that again
    // would shrink the share twice.
    fullFrame_ = SpriteFrame();
    if (auto* s = dynamic_cast<Sprite*>(renderer_)) fullFrame_ = s->displayFrame();
    if (renderer_) {
        addRenderer(renderer_);
        // A widget still at the default size takes the picture's natural size; a size already set
        // is kept.
        if (size() == Size()) setContentSize(image_renderer::naturalSize(renderer_));
    }
    relayout();
}

Rect LoadingBar::filledRect() const {
    Size s = size();
    // A width of 200 at 25 percent gives w = 50, with x = 0 from left to right and x = 150
    // otherwise.
    float w = s.width * percent_ / 100.f;
    float x = direction_ == Direction::LeftToRight ? 0.f : s.width - w;
    return Rect(x, 0.f, w, s.height);
}

void LoadingBar::relayout() {
    if (!renderer_) return;
    Rect r = filledRect();
    renderer_->setAnchor(Vec2());
    renderer_->setPosition(r.origin);
    revealShare();
    // Set after revealShare, so the filled size is the last one applied even if the new frame
    // changes the sprite's size.
    renderer_->setContentSize(r.size);
    renderer_->setVisible(r.size.width > 0.f);
}

void LoadingBar::revealShare() {
    auto* s = dynamic_cast<Sprite*>(renderer_);
    const Rect full = fullFrame_.rect();
    // Turned or trimmed sheet frames keep the stretched look; whole pictures are cut.
    if (!s || s->isPlaceholder() || fullFrame_.textureFile().empty() || fullFrame_.isRotated() ||
        fullFrame_.originalSize() != full.size || full.size.width <= 0.f)
        return;
    // Works in texture coordinates: a frame 100 wide starting at x = 40, at 25 percent, gives 40
    // to 65 from left to right and 115 to 140 otherwise.
    const float w = full.size.width * percent_ / 100.f;
    const float x = direction_ == Direction::LeftToRight ? full.minX() : full.maxX() - w;
    const Rect part(x, full.minY(), w, full.size.height);
    s->setDisplayFrame(SpriteFrame(fullFrame_.textureFile(), part, false, Vec2(), part.size));
}

}  // namespace engine
