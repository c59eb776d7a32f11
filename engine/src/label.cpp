/*
 * Breaks a text into lines, places them in a box and passes them to the renderer. The setters
 * store a value and run layout(), which rebuilds the lines, the line height and the content size
 * together, so draw() only reads finished results. Coordinates grow upwards from the bottom left
 * corner of the box, so the first line has the largest y.
 */
#include "engine/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "engine/font_cache.h"
#include "engine/line_breaker.h"
#include "engine/render_context.h"
#include "engine/utf8.h"

namespace engine {
namespace {

float measure(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0.f;
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, and a view into the middle of a text has no terminator of
    // its own. A failed measurement counts as width 0.
    std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

}  // namespace

Label::Label() {
    setAnchor(Vec2(0.5f, 0.5f));
}
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlign hAlign, TextVAlign vAlign) {
    auto* label = makeAutoreleased<Label>();
    // The fields are set directly so that setFontFile, called last, runs a single layout with all
    // of them in place.
    label->text_ = text;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->setFontFile(fontFile);
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    fontPath_ = FontCache::instance().resolve(fontFile);
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    layout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    layout();
}

void Label::setHorizontalAlignment(TextHAlign a) {
    hAlign_ = a;
    layout();
}

void Label::setVerticalAlignment(TextVAlign a) {
    vAlign_ = a;
    layout();
}

void Label::layout() {
    lines_.clear();
    pixelSize_ = FontCache::pixelSizeFor(fontSize_);
    TTF_Font* font = FontCache::instance().font(fontPath_, pixelSize_);
    // create() stores its dimensions unclamped, so negatives become 0 here. An axis of 0 takes its
    // size from the text.
    const float boxWidthGiven = std::max(0.f, dimensions_.width);
    const float boxHeightGiven = std::max(0.f, dimensions_.height);
    if (!font) {
        lineHeight_ = 0.f;
        setContentSize(Size(boxWidthGiven, boxHeightGiven));
        return;
    }
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));

    // Lines are broken between characters; the byte offsets map them back to the text.
    const std::string_view text(text_);
    std::u32string characters;
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size();) {
        offsets.push_back(i);
        characters.push_back(utf8::next(text, i));
    }
    // The extra entry lets bytesOf reach the end of the text: "aé" gives offsets 0, 1, 3, and
    // characters [1, 2) are bytes 1 to 3.
    offsets.push_back(text.size());
    auto bytesOf = [&](std::size_t begin, std::size_t end) {
        return text.substr(offsets[begin], offsets[end] - offsets[begin]);
    };
    const std::vector<LineSpan> spans =
        breakLines(characters, boxWidthGiven,
                   [&](std::size_t b, std::size_t e) { return measure(font, bytesOf(b, e)); });

    std::vector<float> widths;
    float widest = 0.f;
    for (const LineSpan& span : spans) {
        widths.push_back(measure(font, bytesOf(span.begin, span.end)));
        widest = std::max(widest, widths.back());
    }
    const float textHeight = lineHeight_ * static_cast<float>(spans.size());
    const float boxWidth = boxWidthGiven > 0.f ? boxWidthGiven : widest;
    const float boxHeight = boxHeightGiven > 0.f ? boxHeightGiven : textHeight;
    float top = boxHeight;
    // With a box 100 high and two lines of 20, top is 100 by default, 70 when centred and 40 at
    // the bottom. Text taller than the box sticks out of it.
    if (boxHeightGiven > 0.f) {
        if (vAlign_ == TextVAlign::Center)
            top = (boxHeight + textHeight) * 0.5f;
        else if (vAlign_ == TextVAlign::Bottom)
            top = textHeight;
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        TextLine line;
        line.text = std::string(bytesOf(spans[i].begin, spans[i].end));
        // The factor shares out the free width: 0.5 with a box of 100 and a line of 60 gives x =
        // 20.
        const float x = alignmentFactor(hAlign_) * (boxWidth - widths[i]);
        const float y = top - lineHeight_ * static_cast<float>(i + 1);
        line.rect = Rect(x, y, widths[i], lineHeight_);
        lines_.push_back(std::move(line));
    }
    setContentSize(Size(boxWidth, boxHeight));
}

void Label::draw(RenderContext& ctx, const Affine& world) {
    const uint8_t opacity = displayedOpacity();
    if (fontPath_.empty() || opacity == 0) return;
    const Color4 color(displayedColor(), opacity);
    for (const TextLine& line : lines_)
        if (!line.text.empty()) ctx.drawTextLine(fontPath_, pixelSize_, line.text, line.rect, world, color);
}

}  // namespace engine
