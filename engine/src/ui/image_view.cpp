/*
 * Shows one image in a widget through a single renderer, which rebuild() replaces when the image,
 * the nine-slice mode or its insets change. The size follows the image while adapt_ is set; a size
 * given from outside clears it. adapting_ marks the view's own call to setContentSize(), so that
 * call does not count as one from outside.
 */
#include "engine/ui/image_view.h"

#include "image_renderer.h"

namespace engine {

ImageView* ImageView::create() {
    return makeAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& image, bool fromFrame) {
    ImageView* v = create();
    v->loadTexture(image, fromFrame);
    return v;
}

Widget* ImageView::createCloneInstance() const {
    return create();
}

void ImageView::copyPropertiesFrom(const Widget& other) {
    // Image first, so copying the size afterwards keeps the original's size.
    if (auto* o = dynamic_cast<const ImageView*>(&other)) {
        image_ = o->image_;
        scale9_ = o->scale9_;
        insets_ = o->insets_;
        adapt_ = o->adapt_;
        rebuild();
    }
    // Setting the size during Widget's copy would clear adapt_, so the flag is saved and restored.
    const bool adapt = adapt_;
    Widget::copyPropertiesFrom(other);
    adapt_ = adapt;
}

void ImageView::setContentSize(Size s) {
    if (!adapting_) adapt_ = false;
    Widget::setContentSize(s);
}

void ImageView::loadTexture(const std::string& image, bool fromFrame) {
    image_ = ImageSource(image, fromFrame);
    rebuild();
}

void ImageView::setScale9Enabled(bool on) {
    if (scale9_ == on) return;
    scale9_ = on;
    if (on) adapt_ = false;
    rebuild();
}

void ImageView::setCapInsets(Rect insets) {
    insets_ = insets;
    // Insets matter to a nine-slice alone; a plain sprite leaves them stored for a later
    // setScale9Enabled(true).
    if (scale9_) rebuild();
}

void ImageView::setAdaptsSizeToImage(bool on) {
    adapt_ = on;
    if (on && renderer_) {
        adapting_ = true;
        setContentSize(image_renderer::naturalSize(renderer_));
        adapting_ = false;
    }
}

void ImageView::rebuild() {
    if (renderer_) removeRenderer(renderer_);
    renderer_ = image_renderer::create(image_, scale9_, insets_);
    if (!renderer_) return;
    addRenderer(renderer_);
    if (adapt_)
        setAdaptsSizeToImage(true);
    else
        image_renderer::fit(renderer_, size());
}

void ImageView::onSizeChanged() {
    image_renderer::fit(renderer_, size());
}

}  // namespace engine
