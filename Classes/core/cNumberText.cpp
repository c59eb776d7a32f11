#include "core/cNumberText.h"

#include <string>

#include "core/createWithInit.h"
#include "engine/bitmap_label.h"

cNumberText* cNumberText::create() {
    return createWithInit<cNumberText>();
}

bool cNumberText::init() {
    setAnchor(engine::Vec2(0.5f, 0.5f));
    setPosition(engine::Vec2(13.f, 1.f));
    // A colour set on the display tints every digit.
    setCascadesColor(true);
    return true;
}

void cNumberText::setText(const std::string& text) {
    // A counter set every frame to what it already shows is not laid out again.
    if (text != m_text) {
        m_text = text;
        updateLabel();
    }
    setVisible(true);
}

void cNumberText::setAlignment(int alignment) {
    m_alignment = alignment;
    updateLabel();
}

int cNumberText::digitValue(int value) {
    return value >= 0 && value <= 9 ? value : OTHER_CHAR;
}

engine::BitmapLabel* cNumberText::makeLabel(int value) {
    // The only other character the game shows is the "+" of an empty item card;
    // the label for it reads "+", not the tag's "10", which would look like a stock of ten.
    const std::string shown = value == OTHER_CHAR ? "+" : std::to_string(value);
    engine::BitmapLabel* label = engine::BitmapLabel::create(shown, FONT_FILE);
    label->setAnchor(engine::Vec2(0.5f, 0.5f));
    label->setTag(value);
    addChild(label);
    m_digitLabels.push_back(label);
    return label;
}

engine::BitmapLabel* cNumberText::getNumberSpr(int value) {
    value = digitValue(value);
    for (engine::BitmapLabel* label : m_digitLabels) {
        if (label->tag() == value) return label;
    }
    return makeLabel(value);
}

engine::BitmapLabel* cNumberText::getAnyChar(int value) {
    value = digitValue(value);
    for (engine::BitmapLabel* label : m_digitLabels) {
        if (label->tag() == value && !label->isVisible()) return label;
    }
    return makeLabel(value);
}

int cNumberText::getStrWidth() {
    int w = 0;
    for (char ch : m_text) {
        engine::BitmapLabel* label = getNumberSpr(ch - '0');
        w = static_cast<int>(w + label->contentSize().width);
    }
    return w;
}

void cNumberText::updateLabel() {
    const int w = getStrWidth();
    for (engine::BitmapLabel* label : m_digitLabels) label->setVisible(false);

    int x = 0;
    if (m_alignment == ALIGN_LEFT) {
        x = -w;
    } else if (m_alignment == ALIGN_CENTER) {
        x = -w / 2;  // C++ division truncates toward zero
    }
    for (char ch : m_text) {
        engine::BitmapLabel* label = getAnyChar(ch - '0');
        const int half = static_cast<int>(label->contentSize().width / 2);
        x += half;
        label->setPosition(engine::Vec2(static_cast<float>(x), 0.f));
        label->setVisible(true);
        x += half;
    }
}
