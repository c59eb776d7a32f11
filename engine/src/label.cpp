#include "engine/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "engine/font_cache.h"
#include "engine/render_context.h"
#include "utf8.h"

namespace engine {
namespace {

struct ByteRange {
    std::size_t begin, end;
};

float measure(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0.f;
    int w = 0, h = 0;
    std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

// Greedy word wrap of text[begin, end) at `width`; spaces at a break are dropped.
void wrapParagraph(TTF_Font* font, std::string_view text, std::size_t begin, std::size_t end, float width,
                   std::vector<ByteRange>& lines) {
    auto span = [&](std::size_t a, std::size_t b) { return text.substr(a, b - a); };
    std::size_t start = begin;
    for (;;) {
        if (width <= 0.f || measure(font, span(start, end)) <= width) {
            lines.push_back({start, end});
            return;
        }
        // The longest run of whole words that fits.
        std::size_t fit = std::string_view::npos;
        for (std::size_t pos = start; pos < end;) {
            std::size_t q = pos;
            while (q < end && text[q] == ' ') ++q;
            while (q < end && text[q] != ' ') ++q;
            if (measure(font, span(start, q)) > width) break;
            fit = q;
            pos = q;
        }
        std::size_t cut;
        if (fit != std::string_view::npos &&
            span(start, fit).find_first_not_of(' ') != std::string_view::npos) {
            cut = fit;
        } else {
            // The first word alone is too long: split it between characters, at least one per line.
            std::size_t i = start;
            while (i < end && text[i] == ' ') ++i;
            if (i >= end) {  // nothing but spaces: let them overhang
                lines.push_back({start, end});
                return;
            }
            utf8::next(text, i);
            cut = i;
            while (i < end) {
                std::size_t j = i;
                utf8::next(text, j);
                if (measure(font, span(start, j)) > width) break;
                cut = i = j;
            }
        }
        lines.push_back({start, cut});
        start = cut;
        while (start < end && text[start] == ' ') ++start;
        if (start >= end) return;
    }
}

}  // namespace

Label::Label() {
    setAnchor(Vec2(0.5f, 0.5f));
}
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlign hAlign, TextVAlign vAlign) {
    auto* label = makeAutoreleased<Label>();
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
    const float boxWidthGiven = std::max(0.f, dimensions_.width);
    const float boxHeightGiven = std::max(0.f, dimensions_.height);
    if (!font) {
        lineHeight_ = 0.f;
        setContentSize(Size(boxWidthGiven, boxHeightGiven));
        return;
    }
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));

    std::string_view text(text_);
    std::vector<ByteRange> ranges;
    if (!text.empty()) {
        std::size_t start = 0;
        for (;;) {
            std::size_t nl = text.find('\n', start);
            std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
            if (stop > start && text[stop - 1] == '\r') --stop;
            wrapParagraph(font, text, start, stop, boxWidthGiven, ranges);
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }

    std::vector<float> widths;
    float widest = 0.f;
    for (const ByteRange& r : ranges) {
        widths.push_back(measure(font, text.substr(r.begin, r.end - r.begin)));
        widest = std::max(widest, widths.back());
    }
    const float textHeight = lineHeight_ * static_cast<float>(ranges.size());
    const float boxWidth = boxWidthGiven > 0.f ? boxWidthGiven : widest;
    const float boxHeight = boxHeightGiven > 0.f ? boxHeightGiven : textHeight;
    float top = boxHeight;
    if (boxHeightGiven > 0.f) {
        if (vAlign_ == TextVAlign::Center)
            top = (boxHeight + textHeight) * 0.5f;
        else if (vAlign_ == TextVAlign::Bottom)
            top = textHeight;
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        TextLine line;
        line.text = std::string(text.substr(ranges[i].begin, ranges[i].end - ranges[i].begin));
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
