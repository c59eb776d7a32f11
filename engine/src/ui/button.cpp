#include "engine/ui/button.h"

#include "engine/label.h"
#include "image_renderer.h"

namespace engine {

Button::Button() : Widget(WidgetKind::Button) {
    setTouchEnabled(true);
}

Button* Button::create() {
    return makeAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       bool fromFrame) {
    Button* b = create();
    b->loadImages(normal, pressed, disabled, fromFrame);
    return b;
}

Widget* Button::createCloneInstance() const {
    return create();
}

// The images are loaded before the base properties, so a size taken from the normal image is
// replaced by the one Widget copies.
void Button::copyPropertiesFrom(const Widget& other) {
    if (auto* o = dynamic_cast<const Button*>(&other)) {
        pressedScale_ = o->pressedScale_;
        scale9_ = o->scale9_;
        insets_ = o->insets_;
        adapt_ = o->adapt_;
        for (int i = 0; i < 3; ++i) load(static_cast<Slot>(i), o->images_[i]);
        titleFont_ = o->titleFont_;
        titleSize_ = o->titleSize_;
        titleColor_ = o->titleColor_;
        if (o->title_) setTitleText(o->titleText());
    }
    // Copying the size through setContentSize() would clear adapt_, so the flag is kept aside and
    // put back.
    const bool adapt = adapt_;
    Widget::copyPropertiesFrom(other);
    adapt_ = adapt;
    refreshLook();
}

void Button::setContentSize(Size s) {
    // A size from outside ends adaptation; the button's own call in setAdaptsSizeToImage() sets
    // adapting_ first and so leaves adapt_ alone.
    if (!adapting_) adapt_ = false;
    Widget::setContentSize(s);
}

void Button::loadImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                        bool fromFrame) {
    load(kNormal, ImageSource(normal, fromFrame));
    load(kPressed, ImageSource(pressed, fromFrame));
    load(kDisabled, ImageSource(disabled, fromFrame));
}

void Button::loadNormalImage(const std::string& name, bool fromFrame) {
    load(kNormal, ImageSource(name, fromFrame));
}
void Button::loadPressedImage(const std::string& name, bool fromFrame) {
    load(kPressed, ImageSource(name, fromFrame));
}
void Button::loadDisabledImage(const std::string& name, bool fromFrame) {
    load(kDisabled, ImageSource(name, fromFrame));
}

void Button::load(Slot slot, const ImageSource& src) {
    images_[slot] = src;
    if (slots_[slot]) removeRenderer(slots_[slot]);
    slots_[slot] = image_renderer::create(src, scale9_, insets_);
    if (Node* r = slots_[slot]) {
        addRenderer(r);
        // The title stays in front of the images. The renderer list may hold
        // its only reference, and it keeps its own colour.
        if (title_) {
            RefPtr<Label> keep(title_);
            removeRenderer(title_);
            addRenderer(title_, false);
        }
    }
    if (slot == kNormal && adapt_ && slots_[kNormal])
        setAdaptsSizeToImage(true);
    else
        layoutAll();
    refreshLook();
}

void Button::setPressedScale(float s) {
    pressedScale_ = s > 0.f ? s : 1.f;
    refreshLook();
}

void Button::setScale9Enabled(bool on) {
    if (scale9_ == on) return;
    scale9_ = on;
    // Cleared before the reloads, so that loading the normal image keeps the current size instead
    // of taking the image's.
    if (on) adapt_ = false;
    for (int i = 0; i < 3; ++i) load(static_cast<Slot>(i), ImageSource(images_[i]));
}

void Button::setCapInsets(Rect insets) {
    insets_ = insets;
    if (scale9_)
        for (int i = 0; i < 3; ++i) load(static_cast<Slot>(i), ImageSource(images_[i]));
}

void Button::setAdaptsSizeToImage(bool on) {
    adapt_ = on;
    if (on && slots_[kNormal]) {
        adapting_ = true;
        setContentSize(image_renderer::naturalSize(slots_[kNormal]));
        adapting_ = false;
    }
}

// The label is made on first use with the font, size and colour stored so far, so those setters
// work before there is a title.
Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::create("", titleFont_, titleSize_);
        addRenderer(title_, false);
        title_->setColor(titleColor_);
        layoutAll();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}

const std::string& Button::titleText() const {
    static const std::string kEmpty;
    return title_ ? title_->string() : kEmpty;
}

void Button::setTitleFont(const std::string& fontFile) {
    titleFont_ = fontFile;
    if (title_) title_->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size > 0.f ? size : titleSize_;
    if (title_) title_->setFontSize(titleSize_);
}

void Button::setTitleColor(Color3 c) {
    titleColor_ = c;
    if (title_) title_->setColor(c);
}

void Button::onSizeChanged() {
    layoutAll();
}

void Button::layoutAll() {
    for (Node* r : slots_) image_renderer::fit(r, size());
    if (title_) {
        title_->setAnchor(Vec2(0.5f, 0.5f));
        title_->setPosition(Vec2(size().width * 0.5f, size().height * 0.5f));
    }
    refreshLook();
}

Node* Button::shownRenderer() const {
    if (!isEnabled()) return slots_[kDisabled] ? slots_[kDisabled] : slots_[kNormal];
    if (isHighlighted() && slots_[kPressed]) return slots_[kPressed];
    return slots_[kNormal];
}

void Button::refreshLook() {
    Node* shown = shownRenderer();
    // Zoom stands in for a missing pressed image. With a pressedScale_ of 1.1, the normal image
    // and the title grow by a tenth, and return to 1 when a refresh finds the button no longer
    // highlighted.
    const bool zoom = isEnabled() && isHighlighted() && !slots_[kPressed];
    for (Node* r : slots_) {
        if (!r) continue;
        r->setVisible(r == shown);
        r->setScale(r == shown && zoom ? pressedScale_ : 1.f);
    }
    if (title_) title_->setScale(zoom ? pressedScale_ : 1.f);
}

}  // namespace engine
