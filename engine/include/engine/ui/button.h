#pragma once
// A pressable widget: normal, pressed and disabled images (plain files or
// sprite frames, any of them optional), an optional title, and a pressed look.
// While pressed it shows the pressed image, or, without one, its normal image
// scaled by the pressed scale. A disabled button shows its disabled image
// (the normal one when it has none) and takes no touches. Touch-enabled from
// the start.

#include "engine/text_alignment.h"
#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class Label;

class Button : public Widget {
  public:
    static constexpr float kDefaultPressedScale = 1.1f;

    Button();
    static Button* create();
    // Empty names mean no such image.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", bool fromFrame = false);

    void loadImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    bool fromFrame = false);
    void loadNormalImage(const std::string& name, bool fromFrame = false);
    void loadPressedImage(const std::string& name, bool fromFrame = false);
    void loadDisabledImage(const std::string& name, bool fromFrame = false);
    const ImageSource& normalImage() const { return images_[kNormal]; }
    const ImageSource& pressedImage() const { return images_[kPressed]; }
    const ImageSource& disabledImage() const { return images_[kDisabled]; }

    // Used when there is no pressed image; 1 turns the effect off.
    void setPressedScale(float s);
    float pressedScale() const { return pressedScale_; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);
    Rect capInsets() const { return insets_; }
    // True: loading the normal image sets the size to the image's own size.
    // Giving the button a size turns it off.
    void setAdaptsSizeToImage(bool on);
    bool adaptsSizeToImage() const { return adapt_; }

    // --- title ------------------------------------------------------------------
    void setTitleText(const std::string& text);
    const std::string& titleText() const;
    void setTitleFont(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(Color3 c);
    Color3 titleColor() const { return titleColor_; }
    // Null until a title is set.
    Label* titleRenderer() const { return title_; }

    // --- drawing state ------------------------------------------------------------
    Node* normalRenderer() const { return slots_[kNormal]; }
    Node* pressedRenderer() const { return slots_[kPressed]; }
    Node* disabledRenderer() const { return slots_[kDisabled]; }
    // The image renderer shown now, or null.
    Node* shownRenderer() const;

    void setContentSize(Size s) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override;
    void onHighlightChanged() override { refreshLook(); }
    void onEnabledChanged() override { refreshLook(); }

  private:
    enum Slot { kNormal = 0, kPressed = 1, kDisabled = 2 };
    void load(Slot slot, const ImageSource& src);
    void refreshLook();
    void layoutAll();
    Label* ensureTitle();

    ImageSource images_[3];
    Node* slots_[3] = {nullptr, nullptr, nullptr};
    float pressedScale_ = kDefaultPressedScale;
    bool scale9_ = false;
    Rect insets_;
    bool adapt_ = true;
    bool adapting_ = false;
    Label* title_ = nullptr;
    std::string titleFont_;
    float titleSize_ = 14.f;
    Color3 titleColor_;
};

}  // namespace engine
