#pragma once
// A horizontal slider: a bar, a progress image over it and a thumb, with a
// percent from 0 to 100. Touching or dragging it sets the percent from the
// touch's x and reports kPercentChanged (event 0) when the value changes;
// setting the percent from code reports nothing. Touch-enabled from the start.

#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class Slider : public Widget {
  public:
    enum Event { kPercentChanged = 0 };

    Slider();
    static Slider* create();

    void loadBarImage(const std::string& name, bool fromFrame = false);
    void loadProgressImage(const std::string& name, bool fromFrame = false);
    void loadThumbImage(const std::string& name, bool fromFrame = false);
    const ImageSource& barImage() const { return bar_; }
    const ImageSource& progressImage() const { return progress_; }
    const ImageSource& thumbImage() const { return thumb_; }

    // Clamped to 0..100.
    void setPercent(int percent);
    int percent() const { return percent_; }

    Node* barRenderer() const { return barR_; }
    Node* progressRenderer() const { return progressR_; }
    Node* thumbRenderer() const { return thumbR_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override { relayout(); }
    void onTouchBegan(const Touch& t) override { setFromTouch(t); }
    void onTouchMoved(const Touch& t) override { setFromTouch(t); }

  private:
    void replace(Node*& slot, const ImageSource& src);
    void setFromTouch(const Touch& t);
    void relayout();

    ImageSource bar_, progress_, thumb_;
    Node* barR_ = nullptr;
    Node* progressR_ = nullptr;
    Node* thumbR_ = nullptr;
    int percent_ = 0;
};

}  // namespace engine
