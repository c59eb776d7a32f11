#pragma once
// A line or block of text in a TrueType font, drawn by a Label. Its size
// follows the text unless a text area is set. The label renderer is reachable
// for alignment and dimensions; the widget colour is the text colour.

#include "engine/text_alignment.h"
#include "engine/ui/widget.h"

namespace engine {

class Label;

class Text : public Widget {
  public:
    Text();
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& string() const;
    void setFontFile(const std::string& fontFile);
    const std::string& fontFile() const;
    void setFontSize(float size);
    float fontSize() const;
    // A zero area lets the widget take the text's size.
    void setTextAreaSize(Size area);
    Size textAreaSize() const { return area_; }
    void setTextHorizontalAlignment(TextHAlign a);
    void setTextVerticalAlignment(TextVAlign a);

    Label* labelRenderer() const { return label_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override;

  private:
    void relayout();

    Label* label_;
    Size area_;
};

}  // namespace engine
