#pragma once
// A progress bar: an image revealed from one side up to a percent, clamped to
// 0..100 (a caller's 101 shows a full bar).

#include "engine/sprite_frame.h"
#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class LoadingBar : public Widget {
  public:
    enum class Direction { LeftToRight, RightToLeft };

    LoadingBar();
    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, bool fromFrame = false, float percent = 100.f);

    void loadTexture(const std::string& image, bool fromFrame = false);
    const ImageSource& imageSource() const { return image_; }

    void setPercent(float percent);
    float percent() const { return percent_; }
    void setDirection(Direction d);
    Direction direction() const { return direction_; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);

    Node* barRenderer() const { return renderer_; }
    // The part of the widget the bar covers now, in its own space.
    Rect filledRect() const;

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override { relayout(); }

  private:
    void rebuild();
    void relayout();
    // A plain picture shows the filled share of its own pixels (a nine-slice one stretches).
    void revealShare();

    ImageSource image_;
    Node* renderer_ = nullptr;
    SpriteFrame fullFrame_;  // what a plain picture shows at 100 percent
    float percent_ = 100.f;
    Direction direction_ = Direction::LeftToRight;
    bool scale9_ = false;
    Rect insets_;
};

}  // namespace engine
