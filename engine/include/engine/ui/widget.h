#pragma once
// The base of every UI widget: a node with a name, a kind, a size that is its
// touch area, and one touch callback.
//
// Touches: a touch-enabled, enabled widget takes a touch that begins inside its
// content rectangle (in world space, and inside every clipping ancestor); it then
// gets that touch's moves and its end wherever the finger goes. Ending off the
// widget is reported as cancelled. Invisible widgets, or widgets under an
// invisible parent, take nothing. A scrolling ancestor may take a touch over
// once it turns into a drag; the widget then sees it cancelled.
//
// The pictures and texts a widget draws ("renderers") are kept apart from its
// children, so walking or clearing the children never touches them. They are
// visited behind the children and follow the widget's displayed colour and
// opacity.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/touch.h"

namespace engine {

class TouchListener;

enum class WidgetKind {
    Widget,
    Panel,
    Button,
    ImageView,
    Text,
    TextBitmap,
    Slider,
    CheckBox,
    LoadingBar,
    ScrollView,
    ListView,
    PageView,
    EditBox,
};

// The kind's name as layout files spell it ("panel", "button", ...).
const char* widgetKindName(WidgetKind kind);

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    // Widget-specific events (slider percent changed, check box selected, ...);
    // each widget class names its event numbers.
    using EventCallback = std::function<void(Widget* sender, int eventType)>;

    static Widget* create();
    ~Widget() override;

    WidgetKind kind() const { return kind_; }
    bool isKind(WidgetKind k) const { return kind_ == k; }

    // --- size: the content size, which is also the touch area ---------------
    Size size() const { return contentSize(); }
    // Negative or non-finite extents become 0.
    void setSize(Size s) { setContentSize(s); }
    void setContentSize(Size s) override;

    // --- input ------------------------------------------------------------
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on);
    // A disabled widget takes no touches (a button shows its disabled image).
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    // While a touch that this widget took is down and over it.
    bool isHighlighted() const { return highlighted_; }
    // Whether a touch this widget takes is kept from the widgets behind it (default true).
    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool on);

    // One callback; setting another replaces it, an empty one removes it.
    void setTouchCallback(TouchCallback cb) { touchCallback_ = std::move(cb); }
    bool hasTouchCallback() const { return static_cast<bool>(touchCallback_); }
    void setEventCallback(EventCallback cb) { eventCallback_ = std::move(cb); }
    bool hasEventCallback() const { return static_cast<bool>(eventCallback_); }

    // World positions of the current (or last) touch this widget took.
    Vec2 touchBeganPosition() const { return touchBegan_; }
    Vec2 touchMovedPosition() const { return touchMoved_; }
    Vec2 touchEndedPosition() const { return touchEnded_; }
    bool isTouchActive() const { return touchId_ != kNoTouch; }

    // True when the world point lies in the content rectangle and inside every
    // clipping ancestor.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Clipping: children are drawn and hit only inside this widget's rectangle.
    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    // The clipping rectangle in world space (the bounding box of the content rectangle).
    Rect worldContentRect() const;

    // --- tree ---------------------------------------------------------------
    // The nearest ancestor that is a widget (plain nodes in between are skipped).
    Widget* parentWidget() const;
    // Direct children that are widgets, in child order.
    std::vector<Widget*> childWidgets() const;
    // A deep copy: properties, callbacks and widget children (plain node children
    // are not copied). Autoreleased. Timelines stay with the loaded original.
    Widget* clone() const;

    // A handle that reads null once the widget is gone (timelines hold these).
    std::shared_ptr<Widget* const> weakHandle() const { return self_; }

    // --- drawing state ------------------------------------------------------
    const std::vector<Node*>& renderers() const { return renderers_; }
    void visit(RenderContext& ctx, const Affine& parentWorld) override;
    void onEnter() override;
    void onExit() override;

    // Ends the current touch as cancelled for this widget and hands the rest of
    // it to `taker` (null: the rest is ignored). Scrolling ancestors use it.
    void yieldTouch(Widget* taker);

  protected:
    explicit Widget(WidgetKind kind);

    // --- subclass hooks -----------------------------------------------------
    // A new object of the same class, before properties are copied.
    virtual Widget* createCloneInstance() const;
    // Copies this class's properties from `other` (call the base first).
    virtual void copyPropertiesFrom(const Widget& other);
    // Clones `other`'s widget children into this one.
    virtual void copyChildrenFrom(const Widget& other);
    virtual void onSizeChanged() {}
    virtual void onHighlightChanged() {}
    virtual void onEnabledChanged() {}
    // This widget's own touch, after the callback-independent checks.
    virtual void onTouchBegan(const Touch&) {}
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // A touch taken by a descendant, offered to each widget ancestor nearest
    // first. Return true to stop offering it further up.
    virtual bool interceptChildTouch(TouchPhase, Widget* sender, const Touch&) { return false; }
    // The rest of a touch this widget took over with yieldTouch.
    virtual void onTakenTouch(TouchPhase, const Touch&) {}
    // Stops offering the current touch to ancestors (a scroll view dragging itself).
    void claimOwnTouch() { selfClaimed_ = true; }

    void fireTouch(TouchEventType type);
    void fireEvent(int eventType);

    // --- renderers ----------------------------------------------------------
    // Retained; `followsColor` false keeps the renderer's own colour (opacity
    // still follows).
    void addRenderer(Node* renderer, bool followsColor = true);
    void removeRenderer(Node* renderer);
    void onDisplayedColorChanged() override;
    void refreshRendererColor(Node* renderer);

  private:
    static constexpr int kNoTouch = -1;

    bool onListenerBegan(Touch& t);
    void onListenerMoved(Touch& t);
    void onListenerEnded(Touch& t, bool cancelled);
    void offerToAncestors(TouchPhase phase, const Touch& t);
    void resetTouch();
    void setHighlighted(bool on);
    void registerListener();

    WidgetKind kind_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool swallow_ = true;
    bool clipping_ = false;
    TouchCallback touchCallback_;
    EventCallback eventCallback_;
    RefPtr<TouchListener> listener_;
    bool listenerAdded_ = false;

    int touchId_ = kNoTouch;
    // The ancestor that took the rest of the current touch over, if any.
    RefPtr<Widget> taker_;
    bool yielded_ = false;
    bool selfClaimed_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;

    std::vector<Node*> renderers_;
    std::vector<Node*> ownColorRenderers_;
    std::shared_ptr<Widget*> self_;
};

}  // namespace engine
