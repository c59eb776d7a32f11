#pragma once
// Text set in a TrueType font (see FontCache for how font names resolve).
//
// The text is measured with the real font, so the content size is what will
// be drawn: without dimensions, the widest line by the number of lines times
// the font's line skip. A non-zero dimension width makes the label that wide
// and wraps words at it by the rules of line_breaker.h; a non-zero
// height fixes the height and the lines sit at the top, centre or bottom of it.
// The colour is the node colour. Anchored at its centre by default.

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/text_alignment.h"

namespace engine {

// One laid-out line: its text and where it goes in the label's space (y up,
// origin at the bottom-left; height = the font's line skip, text drawn from its top).
struct TextLine {
    std::string text;
    Rect rect;
};

class Label : public Node {
  public:
    Label();
    ~Label() override;
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = Size(), TextHAlign hAlign = TextHAlign::Left,
                         TextVAlign vAlign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& fontFile() const { return fontFile_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    // Width 0: no wrapping; height 0: as tall as the text.
    void setDimensions(Size dimensions);
    Size dimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlign a);
    TextHAlign horizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlign a);
    TextVAlign verticalAlignment() const { return vAlign_; }

    // --- for the renderer -----------------------------------------------------
    // The font file actually used (after fallback); empty when none could be found.
    const std::string& fontPath() const { return fontPath_; }
    // The pixel size to open fontPath() at (FontCache::font).
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    const std::vector<TextLine>& lines() const { return lines_; }

    void draw(RenderContext& ctx, const Affine& world) override;

  private:
    void layout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;

    std::string fontPath_;
    int pixelSize_ = 12;
    float lineHeight_ = 0.f;
    std::vector<TextLine> lines_;
};

}  // namespace engine
