/*
 * Shows a window onto an inner panel that may be larger than the view, and moves that panel by
 * touch or by easing. The scroll offset is the inner panel's position, normally kept between
 * minOffset and maxOffset except for the bounce of a drag and the easing back. A touch runs
 * through beginTrack, trackMove and endTrack, and a real drag ends in onDragEnded. Easing advances
 * in frameUpdate; a new touch or a direct setScrollOffset stops it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView() : ScrollView(WidgetKind::ScrollView) {}

ScrollView::ScrollView(WidgetKind kind) : Panel(kind) {
    // The inner panel has to exist before calls such as setDirection or setScrollOffset, which use
    // inner_ without a check.
    inner_ = Panel::create();
    addChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

ScrollView* ScrollView::create() {
    return makeAutoreleased<ScrollView>();
}

Widget* ScrollView::createCloneInstance() const {
    return create();
}

void ScrollView::copyPropertiesFrom(const Widget& other) {
    Panel::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const ScrollView*>(&other)) {
        direction_ = o->direction_;
        bounce_ = o->bounce_;
        // Written straight to the inner panel, because setInnerSize would jump to the left or top
        // end.
        inner_->setContentSize(o->inner_->contentSize());
        inner_->setPosition(o->inner_->position());
    }
}

void ScrollView::copyChildrenFrom(const Widget& other) {
    auto* o = dynamic_cast<const ScrollView*>(&other);
    if (!o) return Panel::copyChildrenFrom(other);
    // Only widgets are cloned. The inner panel is skipped because the constructor has already made
    // one here; its content is cloned into that one below.
    for (Node* c : o->children()) {
        auto* w = dynamic_cast<Widget*>(c);
        if (w && c != o->inner_) addChild(w->clone(), w->zOrder());
    }
    for (Node* c : o->inner_->children())
        if (auto* w = dynamic_cast<Widget*>(c)) inner_->addChild(w->clone(), w->zOrder());
}

void ScrollView::addContent(Node* child, int z) {
    inner_->addChild(child, z);
}

void ScrollView::removeAllContent() {
    inner_->removeAllChildren();
}

void ScrollView::setInnerSize(Size s) {
    Size view = size();
    // The panel is at least as large as the view: asking for 200 in a view 300 wide gives 300, so
    // the minimum x offset is 0 and there is nothing to scroll.
    inner_->setContentSize(Size(std::max(s.width, view.width), std::max(s.height, view.height)));
    if (direction_ == Direction::Horizontal)
        jumpToLeft();
    else
        jumpToTop();
}

Size ScrollView::innerSize() const {
    return inner_->contentSize();
}

void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    // Passes the present inner size back in, so the panel grows with the view but does not shrink
    // again with it. The view also jumps to its left or top end.
    if (inner_) setInnerSize(inner_->contentSize());
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    setScrollOffset(scrollOffset());
}

Vec2 ScrollView::minOffset() const {
    // Offset 0 shows the bottom and the lowest y offset shows the top: a view 100 high over
    // content 250 high has a minimum of -150.
    Size view = size(), in = inner_->contentSize();
    return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

Vec2 ScrollView::clampOffset(Vec2 p) const {
    Vec2 lo = minOffset(), hi = maxOffset();
    return Vec2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

Vec2 ScrollView::scrollOffset() const {
    return inner_->position();
}

void ScrollView::setScrollOffset(Vec2 offset) {
    stopAutoScroll();
    inner_->setPosition(clampOffset(offset));
}

void ScrollView::jumpToTop() {
    setScrollOffset(Vec2(scrollOffset().x, minOffset().y));
}
void ScrollView::jumpToBottom() {
    setScrollOffset(Vec2(scrollOffset().x, 0.f));
}
void ScrollView::jumpToLeft() {
    setScrollOffset(Vec2(0.f, scrollOffset().y));
}
void ScrollView::jumpToRight() {
    setScrollOffset(Vec2(minOffset().x, scrollOffset().y));
}

void ScrollView::scrollToTop(float s) {
    startAutoScroll(Vec2(scrollOffset().x, minOffset().y), s);
}
void ScrollView::scrollToBottom(float s) {
    startAutoScroll(Vec2(scrollOffset().x, 0.f), s);
}
void ScrollView::scrollToLeft(float s) {
    startAutoScroll(Vec2(0.f, scrollOffset().y), s);
}
void ScrollView::scrollToRight(float s) {
    startAutoScroll(Vec2(minOffset().x, scrollOffset().y), s);
}

Vec2 ScrollView::axisMask(Vec2 v) const {
    switch (direction_) {
        case Direction::Vertical:
            return Vec2(0.f, v.y);
        case Direction::Horizontal:
            return Vec2(v.x, 0.f);
        case Direction::Both:
            return v;
    }
    return v;
}

// --- dragging -------------------------------------------------------------------

void ScrollView::beginTrack(Vec2 point) {
    stopAutoScroll();
    tracking_ = true;
    dragging_ = false;
    trackStart_ = trackLast_ = point;
}

void ScrollView::trackMove(Vec2 point, Widget* sender) {
    if (!tracking_) return;
    if (!dragging_) {
        // Only distance along the scroll direction counts, so a sideways move over a vertical view
        // does not start a drag.
        if (axisMask(point - trackStart_).length() < kDragThreshold) return;
        dragging_ = true;
        // From here the touch belongs to the scrolling: either this view claims its own touch or
        // the child is told to give it up. A null sender, as passed by onTakenTouch, leaves nobody
        // to tell.
        if (sender == this)
            claimOwnTouch();
        else if (sender)
            sender->yieldTouch(this);
    }
    // On the first step trackLast_ is still the starting point, so the distance covered before the
    // threshold is made up at once.
    scrollBy(axisMask(point - trackLast_));
    trackLast_ = point;
}

void ScrollView::endTrack() {
    if (!tracking_) return;
    // The flags are settled before onDragEnded, which subclasses override, so an override sees a
    // finished touch; lastDragged_ keeps whether it was a drag.
    tracking_ = false;
    lastDragged_ = dragging_;
    if (dragging_) {
        dragging_ = false;
        onDragEnded();
    }
}

void ScrollView::scrollBy(Vec2 delta) {
    Vec2 p = inner_->position();
    Vec2 lo = minOffset(), hi = maxOffset();
    Size view = size();
    auto axis = [&](float pos, float d, float mn, float mx, float extent) {
        float next = pos + d;
        if (!bounce_) return std::clamp(next, mn, mx);
        // Past an end the content follows at half speed, at most half the view away.
        const bool outward = (next > mx && d > 0.f) || (next < mn && d < 0.f);
        // The step that crosses an end is halved as a whole: from -4 with d = 20 and mx = 0 it
        // lands on 6, not 16. Moves back inward run at full speed.
        if (outward) next = pos + d * 0.5f;
        float limit = extent * 0.5f;
        return std::clamp(next, mn - limit, mx + limit);
    };
    // Set directly, since setScrollOffset would clamp the overshoot away.
    inner_->setPosition(
        Vec2(axis(p.x, delta.x, lo.x, hi.x, view.width), axis(p.y, delta.y, lo.y, hi.y, view.height)));
}

void ScrollView::onDragEnded() {
    Vec2 target = clampOffset(scrollOffset());
    if (target != scrollOffset()) startAutoScroll(target, kBounceSeconds);
}

// A press only starts the tracking; moves return true once they have become a drag.
bool ScrollView::interceptChildTouch(TouchPhase phase, Widget* sender, const Touch& t) {
    switch (phase) {
        case TouchPhase::Began:
            beginTrack(t.location);
            return false;
        case TouchPhase::Moved:
            trackMove(t.location, sender);
            return dragging_;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            endTrack();
            return false;
    }
    return false;
}

void ScrollView::onTakenTouch(TouchPhase phase, const Touch& t) {
    if (phase == TouchPhase::Moved)
        trackMove(t.location, nullptr);
    else
        endTrack();
}

// --- easing to a position --------------------------------------------------------

void ScrollView::startAutoScroll(Vec2 target, float seconds) {
    target = clampOffset(target);
    // The negated test also catches NaN, which jumps at once just as zero and negative times do.
    // It keeps autoDuration_ above 0 for the division in frameUpdate.
    if (!(seconds > 0.f)) {
        stopAutoScroll();
        inner_->setPosition(target);
        return;
    }
    autoFrom_ = inner_->position();
    autoTo_ = target;
    autoTime_ = 0.f;
    autoDuration_ = seconds;
    autoScrolling_ = true;
    enableFrameUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    disableFrameUpdate();
}

void ScrollView::frameUpdate(float dt) {
    if (!autoScrolling_) return;
    autoTime_ += dt;
    float p = std::min(1.f, autoTime_ / autoDuration_);
    // A frame that ends a hair short counts as the last one, so rounding does not cost another
    // frame.
    if (autoTime_ + 1e-5f >= autoDuration_) p = 1.f;
    // Starts fast and slows down: at half the time, 1 - 0.5 * 0.5 = 0.75 of the way is done.
    float eased = 1.f - (1.f - p) * (1.f - p);
    inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * eased);
    if (p >= 1.f) stopAutoScroll();
}

}  // namespace engine
