/*
 * Wraps a BitmapLabel as a widget that takes the label's size whenever the text or font is set
 * through it. A size given by a caller afterwards holds until the next such change, with the label
 * centred inside it.
 */
#include "engine/ui/text_bitmap.h"

#include "engine/bitmap_label.h"

namespace engine {

TextBitmap::TextBitmap() : Widget(WidgetKind::TextBitmap) {
    label_ = BitmapLabel::create("", "");
    addRenderer(label_);
    relayout();
}

TextBitmap* TextBitmap::create() {
    return makeAutoreleased<TextBitmap>();
}

TextBitmap* TextBitmap::create(const std::string& text, const std::string& fntFile) {
    TextBitmap* t = create();
    t->label_->setFontFile(fntFile);
    // Comes after the font, so that the relayout in setString measures the text in the right one.
    t->setString(text);
    return t;
}

Widget* TextBitmap::createCloneInstance() const {
    return create();
}

void TextBitmap::copyPropertiesFrom(const Widget& other) {
    if (auto* o = dynamic_cast<const TextBitmap*>(&other)) {
        label_->setFontFile(o->label_->fontFile());
        label_->setLineWidth(o->label_->lineWidth());
        label_->setAlignment(o->label_->alignment());
        label_->setString(o->label_->string());
        // The label is a node of its own, so its visible flag is copied apart from the widget's.
        label_->setVisible(o->label_->isVisible());
    }
    Widget::copyPropertiesFrom(other);
    // Only centres the label and does not measure it, so the size left by the base copy stays;
    // Text, by contrast, works its size out again.
    onSizeChanged();
}

void TextBitmap::setString(const std::string& text) {
    label_->setString(text);
    relayout();
}
const std::string& TextBitmap::string() const {
    return label_->string();
}

void TextBitmap::setFontFile(const std::string& fntFile) {
    label_->setFontFile(fntFile);
    relayout();
}
const std::string& TextBitmap::fontFile() const {
    return label_->fontFile();
}

void TextBitmap::relayout() {
    // The qualified call skips any override of setContentSize, and the label is then centred by
    // the explicit call below.
    Node::setContentSize(label_->contentSize());
    onSizeChanged();
}

void TextBitmap::onSizeChanged() {
    // The label stays centred on the widget, whatever size callers give the widget.
    label_->setAnchor(Vec2(0.5f, 0.5f));
    label_->setPosition(Vec2(size().width * 0.5f, size().height * 0.5f));
}

}  // namespace engine
