/*
 * Shows a box image with a cross image in front that is visible only while the box is selected.
 * The end of a touch flips the state and fires the matching event, whereas setSelected() changes
 * it without an event. Both image loads and each state change end in relayout(), which fits the
 * two renderers to the widget's size.
 */
#include "engine/ui/check_box.h"

#include "image_renderer.h"

namespace engine {

CheckBox::CheckBox() : Widget(WidgetKind::CheckBox) {
    setTouchEnabled(true);
}

CheckBox* CheckBox::create() {
    return makeAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, bool fromFrame) {
    CheckBox* c = create();
    c->loadBackgroundImage(background, fromFrame);
    c->loadCrossImage(cross, fromFrame);
    return c;
}

Widget* CheckBox::createCloneInstance() const {
    return create();
}

void CheckBox::copyPropertiesFrom(const Widget& other) {
    // The size comes over first; once it is non-zero, loading the background below does not
    // replace it with the image's size.
    Widget::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const CheckBox*>(&other)) {
        loadBackgroundImage(o->background_.name, o->background_.fromFrame);
        loadCrossImage(o->cross_.name, o->cross_.fromFrame);
        setSelected(o->selected_);
    }
}

void CheckBox::loadBackgroundImage(const std::string& name, bool fromFrame) {
    background_ = ImageSource(name, fromFrame);
    if (backgroundR_) removeRenderer(backgroundR_);
    backgroundR_ = image_renderer::create(background_, false, Rect());
    if (backgroundR_) addRenderer(backgroundR_);
    if (crossR_) {  // the cross stays in front
        removeRenderer(crossR_);
        addRenderer(crossR_);
    }
    // A box with no size yet takes that of its background; a later background is stretched to the
    // size the box already has.
    if (backgroundR_ && size() == Size()) setContentSize(image_renderer::naturalSize(backgroundR_));
    relayout();
}

void CheckBox::loadCrossImage(const std::string& name, bool fromFrame) {
    cross_ = ImageSource(name, fromFrame);
    if (crossR_) removeRenderer(crossR_);
    crossR_ = image_renderer::create(cross_, false, Rect());
    if (crossR_) addRenderer(crossR_);
    relayout();
}

void CheckBox::setSelected(bool on) {
    selected_ = on;
    relayout();
}

void CheckBox::onTouchEnded(const Touch&) {
    setSelected(!selected_);
    fireEvent(selected_ ? kSelected : kUnselected);
}

void CheckBox::relayout() {
    image_renderer::fit(backgroundR_, size());
    image_renderer::fit(crossR_, size());
    if (crossR_) crossR_->setVisible(selected_);
}

}  // namespace engine
