#pragma once
// A box that a touch toggles: a background image and a cross image shown
// while selected. A touch that ends on it toggles the state and reports
// kSelected (0) or kUnselected (1); selecting from code reports nothing.
// Touch-enabled from the start.

#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class CheckBox : public Widget {
  public:
    enum Event { kSelected = 0, kUnselected = 1 };

    CheckBox();
    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross, bool fromFrame = false);

    void loadBackgroundImage(const std::string& name, bool fromFrame = false);
    void loadCrossImage(const std::string& name, bool fromFrame = false);
    const ImageSource& backgroundImage() const { return background_; }
    const ImageSource& crossImage() const { return cross_; }

    bool isSelected() const { return selected_; }
    void setSelected(bool on);

    Node* backgroundRenderer() const { return backgroundR_; }
    Node* crossRenderer() const { return crossR_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override { relayout(); }
    void onTouchEnded(const Touch& t) override;

  private:
    void relayout();

    ImageSource background_, cross_;
    Node* backgroundR_ = nullptr;
    Node* crossR_ = nullptr;
    bool selected_ = false;
};

}  // namespace engine
