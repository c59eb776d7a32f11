/*
 * Gives a widget a background made of a flat colour, painted in draw, and an image, kept as a
 * renderer node fitted to the panel. A new image or nine-slice setting replaces that renderer,
 * while a change of size only refits it. The colour is painted only while colorEnabled_ is set,
 * which setBackgroundColor does.
 */
#include "engine/ui/panel.h"

#include "engine/render_context.h"
#include "image_renderer.h"

namespace engine {

Panel::Panel(WidgetKind kind) : Widget(kind) {
    setAnchor(Vec2());
}

Panel* Panel::create() {
    return makeAutoreleased<Panel>();
}

Widget* Panel::createCloneInstance() const {
    return Panel::create();
}

void Panel::copyPropertiesFrom(const Widget& other) {
    Widget::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const Panel*>(&other)) {
        colorEnabled_ = o->colorEnabled_;
        bgColor_ = o->bgColor_;
        bgOpacity_ = o->bgOpacity_;
        bgImage_ = o->bgImage_;
        bgScale9_ = o->bgScale9_;
        bgInsets_ = o->bgInsets_;
        // Comes after the fields above, since the renderer is built from the image, the nine-slice
        // flag and the insets together.
        rebuildBackground();
    }
}

void Panel::setBackgroundColor(Color3 c) {
    bgColor_ = c;
    colorEnabled_ = true;
}

void Panel::setBackgroundImage(const std::string& name, bool fromFrame) {
    bgImage_ = ImageSource(name, fromFrame);
    rebuildBackground();
}

void Panel::setBackgroundImageScale9Enabled(bool on) {
    if (bgScale9_ == on) return;
    bgScale9_ = on;
    rebuildBackground();
}

void Panel::setBackgroundImageCapInsets(Rect insets) {
    bgInsets_ = insets;
    // Insets affect a nine-slice image only; otherwise they are just stored until that mode is
    // switched on.
    if (bgScale9_) rebuildBackground();
}

void Panel::rebuildBackground() {
    if (bgRenderer_) removeRenderer(bgRenderer_);
    bgRenderer_ = image_renderer::create(bgImage_, bgScale9_, bgInsets_);
    if (!bgRenderer_) return;
    addRenderer(bgRenderer_);
    image_renderer::fit(bgRenderer_, size());
}

void Panel::onSizeChanged() {
    image_renderer::fit(bgRenderer_, size());
}

void Panel::draw(RenderContext& ctx, const Affine& world) {
    if (!colorEnabled_) return;
    // Fading or tinting the panel (or a parent) fades and tints its colour too.
    const Color3 tint = displayedColor();
    // Multiplies two values as fractions of 255 and rounds: 128 and 128 give (16384 + 127) / 255 =
    // 64, and 255 leaves the other value unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color4 c(mul(bgColor_.r, tint.r), mul(bgColor_.g, tint.g), mul(bgColor_.b, tint.b),
                   mul(bgOpacity_, displayedOpacity()));
    ctx.fillRect(Rect(Vec2(), size()), world, c);
}

}  // namespace engine
