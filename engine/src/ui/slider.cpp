/*
 * Shows a whole-number percent with a bar, a progress image and a thumb, and lets a touch set it.
 * The load methods store the image source and have replace turn it into a renderer; relayout then
 * places all three from the size and percent_. setPercent changes the value silently, while
 * setFromTouch also fires the event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "image_renderer.h"

namespace engine {

Slider::Slider() : Widget(WidgetKind::Slider) {
    setTouchEnabled(true);
}

Slider* Slider::create() {
    return makeAutoreleased<Slider>();
}

Widget* Slider::createCloneInstance() const {
    return create();
}

void Slider::copyPropertiesFrom(const Widget& other) {
    Widget::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const Slider*>(&other)) {
        loadBarImage(o->bar_.name, o->bar_.fromFrame);
        loadProgressImage(o->progress_.name, o->progress_.fromFrame);
        loadThumbImage(o->thumb_.name, o->thumb_.fromFrame);
        setPercent(o->percent_);
    }
}

// slot refers to one of the three renderer members, so the loop below already sees the new node,
// or null if none was made.
void Slider::replace(Node*& slot, const ImageSource& src) {
    if (slot) removeRenderer(slot);
    slot = image_renderer::create(src, false, Rect());
    if (slot) addRenderer(slot);
    // Keep the drawing order bar, progress, thumb.
    for (Node* r : {barR_, progressR_, thumbR_})
        if (r) {
            removeRenderer(r);
            addRenderer(r);
        }
    relayout();
}

void Slider::loadBarImage(const std::string& name, bool fromFrame) {
    bar_ = ImageSource(name, fromFrame);
    replace(barR_, bar_);
}

void Slider::loadProgressImage(const std::string& name, bool fromFrame) {
    progress_ = ImageSource(name, fromFrame);
    replace(progressR_, progress_);
}

void Slider::loadThumbImage(const std::string& name, bool fromFrame) {
    thumb_ = ImageSource(name, fromFrame);
    replace(thumbR_, thumb_);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    relayout();
}

void Slider::setFromTouch(const Touch& t) {
    Size s = size();
    // A bar without width has no percent to read and would mean a division by zero.
    if (s.width <= 0.f) return;
    Vec2 local = toNodeSpace(t.location);
    // Rounds to the nearest percent: x = 77 on a bar 300 wide is 25.67 and becomes 26. Points
    // beyond the ends count as 0 or 100.
    int p = static_cast<int>(std::lround(std::clamp(local.x / s.width, 0.f, 1.f) * 100.f));
    // Movement within the same percent fires no event.
    if (p == percent_) return;
    setPercent(p);
    fireEvent(kPercentChanged);
}

void Slider::relayout() {
    Size s = size();
    image_renderer::fit(barR_, s);
    if (progressR_) {
        // The progress image covers the bar from the left up to the percent.
        float w = s.width * percent_ / 100.f;
        // Anchored at the middle of the left edge, so a change of width moves the right edge only.
        progressR_->setAnchor(Vec2(0.f, 0.5f));
        progressR_->setPosition(Vec2(0.f, s.height * 0.5f));
        progressR_->setContentSize(Size(w, s.height));
        progressR_->setVisible(w > 0.f);
    }
    if (thumbR_) {
        thumbR_->setAnchor(Vec2(0.5f, 0.5f));
        thumbR_->setPosition(Vec2(s.width * percent_ / 100.f, s.height * 0.5f));
        // The thumb keeps its natural size and is centred on the percent point, so at 0 and 100
        // half of it reaches past the bar.
        thumbR_->setContentSize(image_renderer::naturalSize(thumbR_));
    }
}

}  // namespace engine
