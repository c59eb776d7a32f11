#pragma once
// A clipped window onto a larger inner container that a drag scrolls. Content
// goes into innerContainer() (addContent), in the container's coordinates; the
// container is at least as large as the view, and a vertical view starts
// showing its top. Dragging past an end moves at half speed when bounce is on
// (and is stopped at the end when it is off); on release the container eases
// back inside.
//
// A drag that starts on a button (or any touch-taking widget) inside takes the
// touch over once it has moved kDragThreshold along the scroll direction: the
// button sees its touch cancelled, so only taps act.

#include "engine/ui/panel.h"

namespace engine {

class ScrollView : public Panel {
  public:
    enum class Direction { Vertical, Horizontal, Both };
    static constexpr float kDragThreshold = 10.f;
    static constexpr float kBounceSeconds = 0.3f;

    ScrollView();
    static ScrollView* create();

    Panel* innerContainer() const { return inner_; }
    void addContent(Node* child, int z = 0);
    void removeAllContent();
    // Never smaller than the view; jumps to the top (vertical) or left end.
    void setInnerSize(Size s);
    Size innerSize() const;

    void setDirection(Direction d);
    Direction direction() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToLeft(float seconds);
    void scrollToRight(float seconds);

    // The inner container's position in the view (0 or negative inside the bounds).
    Vec2 scrollOffset() const;
    // Clamped to the bounds.
    void setScrollOffset(Vec2 offset);
    // The allowed range of scrollOffset() on each axis.
    Vec2 minOffset() const;
    Vec2 maxOffset() const { return Vec2(); }
    bool isDragging() const { return dragging_; }
    bool isAutoScrolling() const { return autoScrolling_; }

    void frameUpdate(float dt) override;

  protected:
    explicit ScrollView(WidgetKind kind);
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void copyChildrenFrom(const Widget& other) override;
    void onSizeChanged() override;

    void onTouchBegan(const Touch& t) override { beginTrack(t.location); }
    void onTouchMoved(const Touch& t) override { trackMove(t.location, this); }
    void onTouchEnded(const Touch&) override { endTrack(); }
    void onTouchCancelled(const Touch&) override { endTrack(); }
    bool interceptChildTouch(TouchPhase phase, Widget* sender, const Touch& t) override;
    void onTakenTouch(TouchPhase phase, const Touch& t) override;

    // Called when a drag ends; the default eases back inside the bounds.
    virtual void onDragEnded();
    void startAutoScroll(Vec2 target, float seconds);
    void stopAutoScroll();
    Vec2 clampOffset(Vec2 offset) const;
    // Whether the last finished touch scrolled.
    bool lastTouchDragged() const { return lastDragged_; }

  private:
    void beginTrack(Vec2 point);
    void trackMove(Vec2 point, Widget* sender);
    void endTrack();
    void scrollBy(Vec2 delta);
    Vec2 axisMask(Vec2 v) const;

    Panel* inner_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    bool lastDragged_ = false;
    Vec2 trackStart_, trackLast_;

    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0.f, autoDuration_ = 0.f;
};

}  // namespace engine
