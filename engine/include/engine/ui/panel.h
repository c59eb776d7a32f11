#pragma once
// A container widget with an optional solid background colour and an
// optional background image (plain or nine-sliced). Anchored at its
// bottom-left by default. Clipping keeps its children inside its rectangle.

#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
  public:
    Panel() : Panel(WidgetKind::Panel) {}
    static Panel* create();

    // --- solid colour (drawn behind the image) -------------------------------
    bool hasBackgroundColor() const { return colorEnabled_; }
    void setBackgroundColorEnabled(bool on) { colorEnabled_ = on; }
    Color3 backgroundColor() const { return bgColor_; }
    // Also turns the colour on.
    void setBackgroundColor(Color3 c);
    uint8_t backgroundColorOpacity() const { return bgOpacity_; }
    void setBackgroundColorOpacity(uint8_t o) { bgOpacity_ = o; }

    // --- image ----------------------------------------------------------------
    // An empty name removes the image.
    void setBackgroundImage(const std::string& name, bool fromFrame = false);
    const ImageSource& backgroundImage() const { return bgImage_; }
    void setBackgroundImageScale9Enabled(bool on);
    bool isBackgroundImageScale9Enabled() const { return bgScale9_; }
    void setBackgroundImageCapInsets(Rect insets);
    Rect backgroundImageCapInsets() const { return bgInsets_; }
    // Null without an image.
    Node* backgroundRenderer() const { return bgRenderer_; }

    // The background colour over the panel's rectangle.
    void draw(RenderContext& ctx, const Affine& world) override;

  protected:
    explicit Panel(WidgetKind kind);
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override;

  private:
    void rebuildBackground();

    bool colorEnabled_ = false;
    Color3 bgColor_;
    uint8_t bgOpacity_ = 255;
    ImageSource bgImage_;
    bool bgScale9_ = false;
    Rect bgInsets_;
    Node* bgRenderer_ = nullptr;
};

}  // namespace engine
