#pragma once
// A widget showing one image, from a plain file or a sprite frame, optionally
// nine-sliced. Unless told otherwise it takes the size of its image.

#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
  public:
    ImageView() : Widget(WidgetKind::ImageView) {}
    static ImageView* create();
    static ImageView* create(const std::string& image, bool fromFrame = false);

    // An empty name clears the image.
    void loadTexture(const std::string& image, bool fromFrame = false);
    const ImageSource& imageSource() const { return image_; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);
    Rect capInsets() const { return insets_; }
    // True: each image loaded sets the widget's size to the image's own size.
    // False: the image is stretched to the widget's size. Giving the widget a
    // size turns it off.
    void setAdaptsSizeToImage(bool on);
    bool adaptsSizeToImage() const { return adapt_; }

    Node* imageRenderer() const { return renderer_; }

    void setContentSize(Size s) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override;

  private:
    void rebuild();

    ImageSource image_;
    bool scale9_ = false;
    Rect insets_;
    bool adapt_ = true;
    bool adapting_ = false;
    Node* renderer_ = nullptr;
};

}  // namespace engine
