// cUtils: the digit-sprite number displays that replace "[r]" texts, and
// number formatting with thousands separators.

#include <algorithm>
#include <cstring>

#include "core/cNumberText.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ui/text_bitmap.h"

namespace {
constexpr const char* kTag = "cUtils";
}  // namespace

// Walks the tree below root and gives bitmap texts with "[r]" in their name a digit display as a
// child, hiding their own label. It must run before setNumberText and setNumberColor, which look
// that child up by its tag.
void cUtils::replaceNumberText(engine::Node* root) {
    if (!root) return;
    auto* text = dynamic_cast<engine::TextBitmap*>(root);
    // The tag test lets the walk run twice over one tree: a text that already has its display gets
    // no second one.
    if (text && text->name().find("[r]") != std::string::npos && !text->childByTag(NUMBER_TEXT_TAG)) {
        cNumberText* number = cNumberText::create();
        if (number) {
            number->setTag(NUMBER_TEXT_TAG);
            text->addChild(number);
            text->labelRenderer()->setVisible(false);
            // The display's origin becomes the text's anchor point.
            text->setContentSize(engine::Size(0.f, 0.f));
            const engine::Vec2 anchor = text->anchor();
            // An anchor at the right edge, x = 1, pairs with ALIGN_LEFT and one at the left edge
            // with ALIGN_RIGHT. For other anchors no alignment is set here.
            if (anchor == engine::Vec2(0.5f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_CENTER);
            } else if (anchor == engine::Vec2(1.f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_LEFT);
            } else if (anchor == engine::Vec2(0.f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_RIGHT);
            }
            // The label's colour already holds the text's tint; cascading it
            // again would tint the digits twice.
            text->setCascadesColor(false);
            number->setColor(text->labelRenderer()->color());
        }
    }
    // Copied after the display may have been added, so the list can contain it; the test in the
    // loop keeps the walk out of it.
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) {
        if (child->tag() == NUMBER_TEXT_TAG && dynamic_cast<cNumberText*>(child)) continue;
        replaceNumberText(child);
    }
}

namespace {

// Returns null, after logging, for a null text or one without a display; the two setters below
// then do nothing.
cNumberText* numberDisplayOf(engine::Widget* text) {
    cNumberText* number =
        text ? dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG)) : nullptr;
    if (!number) {
        engine::Log::error(kTag, "%s has no number display; was replaceNumberText run on it?",
                           text ? text->name().c_str() : "(null)");
    }
    return number;
}

}  // namespace

void cUtils::setNumberText(engine::Widget* text, const std::string& digits) {
    if (cNumberText* number = numberDisplayOf(text)) number->setText(digits);
}

void cUtils::setNumberColor(engine::Widget* text, engine::Color3 colour) {
    // A colour the digits show already is not handed down them again.
    cNumberText* number = numberDisplayOf(text);
    if (number && number->color() != colour) number->setColor(colour);
}

// Copies from the last character to the first so that groups of three count from the right, then
// reverses the result: "1234567" with ',' becomes "1,234,567". Null gives an empty string.
std::string cUtils::formatNumber(const char* digits, char separator) {
    if (!digits) return std::string();
    const std::size_t len = std::strlen(digits);
    std::string out;
    out.reserve(len + len / 3);
    for (std::size_t fromEnd = 0; fromEnd < len; ++fromEnd) {
        if (fromEnd > 0 && fromEnd % 3 == 0) out.push_back(separator);
        out.push_back(digits[len - 1 - fromEnd]);
    }
    std::reverse(out.begin(), out.end());
    return out;
}
