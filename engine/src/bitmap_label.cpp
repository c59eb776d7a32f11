/*
 * Lays out and draws text with a bitmap font. Changes to the text, font, width or alignment run
 * layout(), which breaks the text into lines and stores a positioned quad for each visible glyph;
 * draw() then only walks those quads. Measuring and placing both go through Pen, so line widths
 * and glyph positions follow the same advance and kerning rules.
 */
#include "engine/bitmap_label.h"

#include <algorithm>

#include "engine/bitmap_font.h"
#include "engine/bitmap_font_cache.h"
#include "engine/image.h"
#include "engine/line_breaker.h"
#include "engine/render_context.h"
#include "engine/texture_cache.h"
#include "engine/utf8.h"

namespace engine {
namespace {

// Walks a run of text glyph by glyph, applying kerning between the glyphs the font has.
class Pen {
  public:
    explicit Pen(const BitmapFont& font) : font_(font) {}

    // The glyph for c (null when skipped) and how far the pen moves for it.
    const BitmapGlyph* peek(char32_t c, float& step) const {
        // Does not move the pen. A skipped character returns null with a step of 0, and since
        // callers then omit take(), kerning applies between the glyphs on either side of it.
        step = 0.f;
        if (c < 0x20) return nullptr;  // control characters take no room
        const BitmapGlyph* g = font_.glyph(c);
        if (!g) {
            font_.noteMissingGlyph(c);
            return nullptr;
        }
        // The step includes kerning with the previous glyph: an advance of 10 with kerning -2
        // moves the pen by 8. The first glyph of a run has no kerning.
        step = (hasPrev_ ? font_.kerning(prev_, c) : 0.f) + g->xAdvance;
        return g;
    }
    void take(char32_t c, float step) {
        x_ += step;
        prev_ = c;
        hasPrev_ = true;
    }
    float x() const { return x_; }

  private:
    const BitmapFont& font_;
    float x_ = 0.f;
    char32_t prev_ = 0;
    bool hasPrev_ = false;
};

// Width of cps[begin, end) set as one run.
float runWidth(const BitmapFont& font, const std::u32string& cps, std::size_t begin, std::size_t end) {
    Pen pen(font);
    for (std::size_t i = begin; i < end; ++i) {
        float step;
        if (pen.peek(cps[i], step)) pen.take(cps[i], step);
    }
    return pen.x();
}

}  // namespace

BitmapLabel::BitmapLabel() {
    setAnchor(Vec2(0.5f, 0.5f));
}
BitmapLabel::~BitmapLabel() = default;

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextHAlign alignment) {
    auto* label = makeAutoreleased<BitmapLabel>();
    // The fields are set directly, not through the setters, so the label is laid out once, when
    // setFontFile() runs.
    label->text_ = text;
    label->lineWidth_ = lineWidth;
    label->alignment_ = alignment;
    label->setFontFile(fntFile);
    return label;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setFontFile(const std::string& fntFile) {
    fontFile_ = fntFile;
    // If the font cannot be loaded, font_ is null and layout() leaves the label empty with zero
    // size.
    font_ = BitmapFontCache::instance().font(fntFile);
    layout();
}

void BitmapLabel::setLineWidth(float width) {
    // Zero means no fixed width, and negative widths are treated the same way.
    width = std::max(0.f, width);
    if (width == lineWidth_) return;
    lineWidth_ = width;
    layout();
}

void BitmapLabel::setAlignment(TextHAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

const std::string& BitmapLabel::pageTexture(int page) const {
    // The result is a reference, so the empty answer must be an object that outlives the call.
    static const std::string kNone;
    if (!font_ || page < 0 || static_cast<std::size_t>(page) >= font_->pages().size()) return kNone;
    return font_->pages()[static_cast<std::size_t>(page)];
}

void BitmapLabel::layout() {
    quads_.clear();
    lineWidths_.clear();
    lineCount_ = 0;
    if (!font_) {
        setContentSize(Size());
        return;
    }
    const BitmapFont& font = *font_;
    std::u32string cps = utf8::decode(text_);

    // The breaker measures candidate spans with the same runWidth() that sets the final line
    // widths.
    const std::vector<LineSpan> lines =
        breakLines(cps, lineWidth_, [&](std::size_t b, std::size_t e) { return runWidth(font, cps, b, e); });
    for (const LineSpan& line : lines) lineWidths_.push_back(runWidth(font, cps, line.begin, line.end));
    lineCount_ = lines.size();

    // A fixed line width is also the box width, even if the lines are shorter; without one, the
    // box fits the widest line.
    float boxWidth = lineWidth_ > 0.f ? lineWidth_ : 0.f;
    if (lineWidth_ <= 0.f)
        for (float w : lineWidths_) boxWidth = std::max(boxWidth, w);
    const float lineHeight = font.lineHeight();
    const float boxHeight = lineHeight * static_cast<float>(lines.size());

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float left = alignmentFactor(alignment_) * (boxWidth - lineWidths_[li]);
        // y grows upwards, so the first line sits at the top of the box: three lines of height 20
        // have their tops at 60, 40 and 20.
        const float lineTop = boxHeight - lineHeight * static_cast<float>(li);
        Pen pen(font);
        for (std::size_t i = lines[li].begin; i < lines[li].end; ++i) {
            float step;
            const BitmapGlyph* g = pen.peek(cps[i], step);
            if (!g) continue;
            // Kerning shifts the glyph itself, but the pen has not moved yet, so the kerning part
            // is taken back out of the step for placing the quad.
            const float kern = step - g->xAdvance;
            // Glyphs without an area, such as a typical space, get no quad but still advance the
            // pen below.
            if (g->rect.size.width > 0.f && g->rect.size.height > 0.f) {
                GlyphQuad q;
                q.codePoint = cps[i];
                q.page = g->page;
                q.source = g->rect;
                // yOffset runs down from the line top while dest starts at its bottom edge: line
                // top 60, offset 4 and height 12 give y = 44.
                q.dest = Rect(left + pen.x() + kern + g->xOffset, lineTop - g->yOffset - g->rect.size.height,
                              g->rect.size.width, g->rect.size.height);
                q.line = static_cast<int>(li);
                quads_.push_back(q);
            }
            pen.take(cps[i], step);
        }
    }
    setContentSize(Size(boxWidth, boxHeight));
}

void BitmapLabel::draw(RenderContext& ctx, const Affine& world) {
    const uint8_t opacity = displayedOpacity();
    if (!font_ || quads_.empty() || opacity == 0) return;
    const Color4 tint(displayedColor(), opacity);
    // Glyphs come in page order runs; look each page's texture up once per run.
    int page = -1;
    std::shared_ptr<Image> texture;
    for (const GlyphQuad& g : quads_) {
        if (g.page != page) {
            page = g.page;
            const std::string& file = pageTexture(page);
            texture =
                file.empty() ? nullptr : TextureCache::instance().load(file);  // a missing page logs once
        }
        // Text on a page whose texture is missing stays visible as placeholder boxes in the same
        // positions.
        if (!texture) {
            ctx.drawPlaceholder(g.dest, world, opacity);
            continue;
        }
        TexturedQuad q;
        q.source = g.source;
        q.dest = g.dest;
        q.tint = tint;
        ctx.drawTexturedQuad(texture, q, world);
    }
}

}  // namespace engine
