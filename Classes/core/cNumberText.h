#pragma once
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {
class BitmapLabel;
}

// A row of decimal digits drawn with one bitmap-font label per digit. Labels
// are pooled by the digit they show, so a counter that changes every frame
// makes no new nodes once each digit has appeared.
class cNumberText : public engine::Node {
  public:
    // Where the digits stand relative to the node's origin.
    enum Alignment {
        ALIGN_LEFT = 0,    // they end at the origin and grow to the left
        ALIGN_CENTER = 1,  // centred on it
        ALIGN_RIGHT = 2,   // they begin at it and grow to the right
    };

    static constexpr const char* FONT_FILE = "publish/fonts/victoria_normal.fnt";
    // Tag of the label used for any character that is not a digit; it reads "+".
    static constexpr int OTHER_CHAR = 10;

    static cNumberText* create();
    virtual bool init();

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setAlignment(int alignment);
    int getAlignment() const { return m_alignment; }
    int getStrWidth();
    // First pooled label showing value (shown or hidden); a new one when none.
    engine::BitmapLabel* getNumberSpr(int value);
    // First hidden pooled label showing value; a new one when none.
    engine::BitmapLabel* getAnyChar(int value);
    void updateLabel();

    const std::vector<engine::BitmapLabel*>& digitLabels() const { return m_digitLabels; }

  private:
    static int digitValue(int value);
    engine::BitmapLabel* makeLabel(int value);

    // Children of this node, so the node owns them.
    std::vector<engine::BitmapLabel*> m_digitLabels;
    std::string m_text;
    int m_alignment = ALIGN_LEFT;
};
