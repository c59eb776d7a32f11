/*
 * Wraps a Label as a widget that takes its size from the text, or from a text area if one is set.
 * The text, font and font size live in the label alone. Setters that can change the measure end in
 * relayout, which chooses the size and has onSizeChanged centre the label.
 */
#include "engine/ui/text.h"

#include "engine/label.h"

namespace engine {

Text::Text() : Widget(WidgetKind::Text) {
    label_ = Label::create("", "", 20.f);
    addRenderer(label_);
    relayout();
}

Text* Text::create() {
    return makeAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    // Font and size go straight to the label, so that setString, coming last, measures once with
    // all of them in place.
    Text* t = create();
    t->label_->setFontFile(fontFile);
    t->label_->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Widget* Text::createCloneInstance() const {
    return create();
}

void Text::copyPropertiesFrom(const Widget& other) {
    if (auto* o = dynamic_cast<const Text*>(&other)) {
        label_->setFontFile(o->label_->fontFile());
        label_->setFontSize(o->label_->fontSize());
        label_->setDimensions(o->label_->dimensions());
        label_->setHorizontalAlignment(o->label_->horizontalAlignment());
        label_->setVerticalAlignment(o->label_->verticalAlignment());
        label_->setString(o->label_->string());
        area_ = o->area_;
    }
    Widget::copyPropertiesFrom(other);
    // Comes after the base copy, so the final size is taken from the copied text or area, whatever
    // the base copy set.
    relayout();
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    relayout();
}
const std::string& Text::string() const {
    return label_->string();
}

void Text::setFontFile(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    relayout();
}
const std::string& Text::fontFile() const {
    return label_->fontFile();
}

void Text::setFontSize(float size) {
    // Zero, negative and NaN sizes are ignored and the old size stays.
    if (size > 0.f) label_->setFontSize(size);
    relayout();
}
float Text::fontSize() const {
    return label_->fontSize();
}

void Text::setTextAreaSize(Size area) {
    // Negative and NaN sides become 0; an area of 0 by 0 goes back to sizing by the text.
    area_ = Size(area.width > 0.f ? area.width : 0.f, area.height > 0.f ? area.height : 0.f);
    label_->setDimensions(area_);
    relayout();
}

void Text::setTextHorizontalAlignment(TextHAlign a) {
    label_->setHorizontalAlignment(a);
}
void Text::setTextVerticalAlignment(TextVAlign a) {
    label_->setVerticalAlignment(a);
}

void Text::relayout() {
    // One positive side is enough for the area to win over the label's own measure.
    Size s = (area_.width > 0.f || area_.height > 0.f) ? area_ : label_->contentSize();
    if (s != size()) Node::setContentSize(s);
    // Called directly, because the line above does nothing when the size is unchanged, as it can
    // be right after construction.
    onSizeChanged();
}

void Text::onSizeChanged() {
    label_->setAnchor(Vec2(0.5f, 0.5f));
    label_->setPosition(Vec2(size().width * 0.5f, size().height * 0.5f));
}

}  // namespace engine
