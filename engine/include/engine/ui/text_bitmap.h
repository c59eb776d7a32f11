#pragma once
// Text drawn with a bitmap font (.fnt) by a BitmapLabel. Its size follows the
// text. The label renderer is reachable so callers can hide it, read its
// colour, give it a line width and an alignment.

#include "engine/text_alignment.h"
#include "engine/ui/widget.h"

namespace engine {

class BitmapLabel;

class TextBitmap : public Widget {
  public:
    TextBitmap();
    static TextBitmap* create();
    static TextBitmap* create(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text);
    const std::string& string() const;
    void setFontFile(const std::string& fntFile);
    const std::string& fontFile() const;

    BitmapLabel* labelRenderer() const { return label_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override;

  private:
    void relayout();

    BitmapLabel* label_;
};

}  // namespace engine
