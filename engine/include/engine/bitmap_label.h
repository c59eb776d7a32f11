#pragma once
// Text drawn with a bitmap font. The content size comes from the glyphs: a
// line is as wide as the sum of its advances (plus kerning), and the label is
// as tall as its lines times the font's line height. With a line width set,
// text wraps by the rules of line_breaker.h (the same as TrueType labels), the
// label is that wide and each line is aligned inside it. Without one, only
// '\n' breaks lines and the widest line sets the width.
//
// A missing or malformed font file is reported once by the font cache; the
// label then shows nothing and keeps a zero size, but every call still works.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/text_alignment.h"

namespace engine {

class BitmapFont;

// One glyph to draw: `source` in the page texture (pixels, origin top-left),
// `dest` in the label's space (y up, origin at its bottom-left).
struct GlyphQuad {
    char32_t codePoint = 0;
    int page = 0;
    Rect source;
    Rect dest;
    int line = 0;
};

class BitmapLabel : public Node {
  public:
    BitmapLabel();
    ~BitmapLabel() override;
    static BitmapLabel* create(const std::string& text, const std::string& fntFile, float lineWidth = 0.f,
                               TextHAlign alignment = TextHAlign::Left);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontFile(const std::string& fntFile);
    const std::string& fontFile() const { return fontFile_; }
    // 0 turns wrapping off.
    void setLineWidth(float width);
    float lineWidth() const { return lineWidth_; }
    void setAlignment(TextHAlign alignment);
    TextHAlign alignment() const { return alignment_; }

    // --- for the renderer -----------------------------------------------------
    // Null when the font could not be loaded.
    const BitmapFont* font() const { return font_.get(); }
    const std::vector<GlyphQuad>& quads() const { return quads_; }
    // The texture of a quad's page; empty when there is no font.
    const std::string& pageTexture(int page) const;
    std::size_t lineCount() const { return lineCount_; }
    // Width of each laid-out line, top line first.
    const std::vector<float>& lineWidths() const { return lineWidths_; }

    void draw(RenderContext& ctx, const Affine& world) override;

  private:
    void layout();

    std::string text_;
    std::string fontFile_;
    float lineWidth_ = 0.f;
    TextHAlign alignment_ = TextHAlign::Left;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<GlyphQuad> quads_;
    std::vector<float> lineWidths_;
    std::size_t lineCount_ = 0;
};

}  // namespace engine
