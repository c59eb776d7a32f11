/*
 * Implements the common widget behaviour on top of Node: touch tracking, renderers, cloning and
 * drawing. A touch arrives through listener_ and is followed by its id from onListenerBegan until
 * resetTouch. Phases are offered to ancestor widgets, one of which may take the touch through
 * yieldTouch; the widget then reports a cancel and passes later phases on to the taker. Handlers
 * and callbacks may remove the widget or reset its touch, so the listener methods hold a reference
 * and check touchId_ and yielded_ again after an offer. Renderers are retained nodes kept apart
 * from the children.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/render_context.h"
#include "engine/ui/timeline_manager.h"

namespace engine {
namespace {

float sanitizeExtent(float v) {
    // Negative values, NaN and infinities all become 0, so a widget's size is finite and not
    // negative.
    return std::isfinite(v) && v > 0.f ? v : 0.f;
}

bool containsLocal(const Node& n, Vec2 world) {
    Affine w = n.toWorldTransform();
    // A collapsed transform (scale 0) covers no area.
    if (w.a * w.d - w.b * w.c == 0.f) return false;
    // Testing in local space makes rotated and scaled widgets work with a plain rectangle check.
    // Points exactly on an edge count as inside.
    Vec2 p = w.inverse().apply(world);
    Size s = n.contentSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= s.width && p.y <= s.height;
}

}  // namespace

const char* widgetKindName(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Widget:
            return "widget";
        case WidgetKind::Panel:
            return "panel";
        case WidgetKind::Button:
            return "button";
        case WidgetKind::ImageView:
            return "image";
        case WidgetKind::Text:
            return "text";
        case WidgetKind::TextBitmap:
            return "bitmapText";
        case WidgetKind::Slider:
            return "slider";
        case WidgetKind::CheckBox:
            return "checkBox";
        case WidgetKind::LoadingBar:
            return "loadingBar";
        case WidgetKind::ScrollView:
            return "scrollView";
        case WidgetKind::ListView:
            return "listView";
        case WidgetKind::PageView:
            return "pageView";
        case WidgetKind::EditBox:
            return "editBox";
    }
    // Reached only when `kind` holds a value that none of the cases covers.
    return "widget";
}

// self_ is a shared cell that points at this widget until the destructor clears it, so others can
// hold it without keeping the widget alive.
Widget::Widget(WidgetKind kind) : kind_(kind), self_(std::make_shared<Widget*>(this)) {
    setAnchor(Vec2(0.5f, 0.5f));
    // Fading or tinting a dialog fades and tints everything in it.
    setCascadesOpacity(true);
    setCascadesColor(true);
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    // The callbacks capture a plain `this`, so the listener has to leave the dispatcher before the
    // widget is gone; the destructor sees to that.
    listener_->onBegan = [this](Touch& t) { return onListenerBegan(t); };
    listener_->onMoved = [this](Touch& t) { onListenerMoved(t); };
    listener_->onEnded = [this](Touch& t) { onListenerEnded(t, false); };
    listener_->onCancelled = [this](Touch& t) { onListenerEnded(t, true); };
}

Widget* Widget::create() {
    auto* w = new Widget(WidgetKind::Widget);
    w->autorelease();
    return w;
}

// The shared cell is cleared first, so code run by the later steps finds null through a handle and
// not a half-destroyed widget.
Widget::~Widget() {
    *self_ = nullptr;
    TimelineManager::forgetRoot(this);
    if (listenerAdded_)
        if (Director* d = Director::existing()) d->eventDispatcher().removeListener(listener_.get());
    for (Node* r : renderers_) r->release();
    renderers_.clear();
}

void Widget::setContentSize(Size s) {
    Node::setContentSize(Size(sanitizeExtent(s.width), sanitizeExtent(s.height)));
    // Runs on every call, even when the size is unchanged.
    onSizeChanged();
}

// --- input -------------------------------------------------------------------

void Widget::registerListener() {
    EventDispatcher& events = Director::instance().eventDispatcher();
    // Removing first keeps this safe after the dispatcher was cleared (director reset).
    events.removeListener(listener_.get());
    events.addTouchListener(listener_.get(), this);
    listenerAdded_ = true;
}

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (on) {
        // A widget outside a running scene only keeps the flag; onEnter registers the listener
        // later.
        if (isRunning()) registerListener();
    } else {
        if (listenerAdded_)
            if (Director* d = Director::existing()) d->eventDispatcher().removeListener(listener_.get());
        listenerAdded_ = false;
        resetTouch();
    }
}

void Widget::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The current touch is dropped silently: no Cancelled event is fired for it.
    if (!on) resetTouch();
    onEnabledChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    listener_->setSwallowTouches(on);
}

void Widget::onEnter() {
    Node::onEnter();
    // onExit leaves the listener registered, so on a second entry it may still be there;
    // registerListener removes it before adding it again.
    if (touchEnabled_) registerListener();
}

void Widget::onExit() {
    // A widget leaving the scene lets go of its touch without reporting it.
    resetTouch();
    Node::onExit();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onHighlightChanged();
}

void Widget::resetTouch() {
    // The state is cleared before the highlight changes, so onHighlightChanged already sees a
    // widget without a touch.
    touchId_ = kNoTouch;
    yielded_ = false;
    selfClaimed_ = false;
    taker_.reset();
    setHighlighted(false);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    if (!containsLocal(*this, worldPoint)) return false;
    // Each clipping ancestor must contain the point too. The part of a button that is scrolled out
    // of a clipping panel is therefore not hit, while ancestors that do not clip set no limit.
    for (Widget* a = parentWidget(); a; a = a->parentWidget())
        if (a->clipping_ && !containsLocal(*a, worldPoint)) return false;
    return true;
}

Rect Widget::worldContentRect() const {
    Size s = contentSize();
    return toWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

bool Widget::onListenerBegan(Touch& t) {
    // One touch at a time: a second finger is refused while the first is still tracked.
    if (!touchEnabled_ || !enabled_ || touchId_ != kNoTouch) return false;
    if (!isRunning() || !isVisibleInTree()) return false;
    if (!hitTest(t.location)) return false;
    RefPtr<Widget> keep(this);
    touchId_ = t.id;
    touchBegan_ = touchMoved_ = touchEnded_ = t.location;
    setHighlighted(true);
    offerToAncestors(TouchPhase::Began, t);
    // An ancestor may have taken the touch or a handler reset it during the offer. The result is
    // still true, since a widget that yielded must go on receiving the touch to pass it to the
    // taker.
    if (touchId_ != t.id || yielded_) return true;
    onTouchBegan(t);
    fireTouch(TouchEventType::Began);
    return true;
}

void Widget::onListenerMoved(Touch& t) {
    if (t.id != touchId_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = t.location;
    if (yielded_) {
        // The local reference keeps the taker alive even if its handler leads to resetTouch, which
        // clears taker_.
        if (RefPtr<Widget> taker = taker_) taker->onTakenTouch(TouchPhase::Moved, t);
        return;
    }
    // Once selfClaimed_ is set, ancestors are no longer offered the touch.
    if (!selfClaimed_) offerToAncestors(TouchPhase::Moved, t);
    if (yielded_ || t.id != touchId_) return;
    // The highlight follows the finger: it goes out when the finger leaves the widget and returns
    // when it comes back.
    setHighlighted(isVisibleInTree() && hitTest(t.location));
    onTouchMoved(t);
    fireTouch(TouchEventType::Moved);
}

void Widget::onListenerEnded(Touch& t, bool cancelled) {
    if (t.id != touchId_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = touchEnded_ = t.location;
    const TouchPhase phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    if (yielded_) {
        // Copied before resetTouch, which clears taker_. The reset comes first so that the taker's
        // handler finds this widget free for a new touch.
        RefPtr<Widget> taker = taker_;
        resetTouch();
        if (taker) taker->onTakenTouch(phase, t);
        return;
    }
    if (!selfClaimed_) offerToAncestors(phase, t);
    if (t.id != touchId_) return;  // handed over or reset while offered
    // An ancestor took the touch in this last offer. yieldTouch has already reported Cancelled
    // here, so only the taker hears of the end.
    if (yielded_) {
        RefPtr<Widget> taker = taker_;
        resetTouch();
        if (taker) taker->onTakenTouch(phase, t);
        return;
    }
    // Worked out before resetTouch, whose highlight hook could change the widget. Lifting the
    // finger outside counts as a cancel, so Ended means the touch was released on the widget.
    const bool inside = !cancelled && isVisibleInTree() && hitTest(t.location);
    resetTouch();
    if (inside) {
        // A host's trace shows where taps landed (a replayed script, for one).
        Log::debug("touch", "tapped %s", name().empty() ? "(unnamed widget)" : name().c_str());
        onTouchEnded(t);
        fireTouch(TouchEventType::Ended);
    } else {
        onTouchCancelled(t);
        fireTouch(TouchEventType::Cancelled);
    }
}

void Widget::offerToAncestors(TouchPhase phase, const Touch& t) {
    // Goes from the nearest ancestor outwards, holding each one while its handler runs. It stops
    // when a handler returns true, or when the touch has been taken or reset.
    for (RefPtr<Widget> a(parentWidget()); a; a = RefPtr<Widget>(a->parentWidget())) {
        if (a->interceptChildTouch(phase, this, t)) break;
        if (yielded_ || touchId_ != t.id) break;
    }
}

void Widget::yieldTouch(Widget* taker) {
    // Without a touch, or after an earlier yield, nothing happens, so the first taker stays and
    // Cancelled is fired once.
    if (touchId_ == kNoTouch || yielded_) return;
    RefPtr<Widget> keep(this);
    yielded_ = true;
    taker_ = taker;
    setHighlighted(false);
    // No event is at hand here, so one is built from the stored positions. touchId_ stays set, as
    // the listener methods need it to recognise the phases they pass on.
    Touch t;
    t.id = touchId_;
    t.location = t.previousLocation = touchMoved_;
    t.startLocation = touchBegan_;
    onTouchCancelled(t);
    fireTouch(TouchEventType::Cancelled);
}

void Widget::fireTouch(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may replace itself or remove (even release) this widget.
    RefPtr<Widget> keep(this);
    TouchCallback cb = touchCallback_;
    cb(this, type);
}

void Widget::fireEvent(int eventType) {
    if (!eventCallback_) return;
    RefPtr<Widget> keep(this);
    EventCallback cb = eventCallback_;
    cb(this, eventType);
}

// --- tree ----------------------------------------------------------------------

Widget* Widget::parentWidget() const {
    // Plain nodes in between are skipped, so this may be a more distant ancestor than parent().
    for (Node* p = parent(); p; p = p->parent())
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    return nullptr;
}

std::vector<Widget*> Widget::childWidgets() const {
    std::vector<Widget*> out;
    for (Node* c : children())
        if (auto* w = dynamic_cast<Widget*>(c)) out.push_back(w);
    return out;
}

Widget* Widget::clone() const {
    // The new object gets the properties first and then copies of the child widgets.
    // createCloneInstance here returns an autoreleased object, so the caller must retain it or add
    // it to a parent.
    Widget* w = createCloneInstance();
    w->copyPropertiesFrom(*this);
    w->copyChildrenFrom(*this);
    return w;
}

Widget* Widget::createCloneInstance() const {
    auto* w = new Widget(kind_);
    w->autorelease();
    return w;
}

void Widget::copyPropertiesFrom(const Widget& o) {
    setName(o.name());
    setTag(o.tag());
    setAnchor(o.anchor());
    setContentSize(o.contentSize());
    setPosition(o.position());
    setScale(o.scaleX(), o.scaleY());
    setRotation(o.rotation());
    setVisible(o.isVisible());
    setCascadesOpacity(o.cascadesOpacity());
    setCascadesColor(o.cascadesColor());
    setOpacity(o.opacity());
    setColor(o.color());
    setSwallowTouches(o.swallow_);
    setTouchEnabled(o.touchEnabled_);
    setEnabled(o.enabled_);
    clipping_ = o.clipping_;
    // The copied callbacks still refer to whatever they captured for the original, but fireTouch
    // and fireEvent pass the clone as the sender. A touch in progress is not copied.
    touchCallback_ = o.touchCallback_;
    eventCallback_ = o.eventCallback_;
}

void Widget::copyChildrenFrom(const Widget& o) {
    // Only child widgets are cloned, each with its own subtree; plain nodes among the children are
    // left out, and renderers are not handled here.
    for (Node* c : o.children())
        if (auto* w = dynamic_cast<Widget*>(c)) addChild(w->clone(), w->zOrder());
}

// --- renderers -------------------------------------------------------------------

void Widget::addRenderer(Node* renderer, bool followsColor) {
    // Null and repeated renderers are ignored, so each one is retained once and matched by one
    // release.
    if (!renderer || std::find(renderers_.begin(), renderers_.end(), renderer) != renderers_.end()) return;
    renderer->retain();
    renderers_.push_back(renderer);
    // This list only borrows the pointer. Its entries must also be in renderers_, which holds the
    // reference.
    if (!followsColor) ownColorRenderers_.push_back(renderer);
    refreshRendererColor(renderer);
}

void Widget::removeRenderer(Node* renderer) {
    auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
    if (it == renderers_.end()) return;
    renderers_.erase(it);
    ownColorRenderers_.erase(std::remove(ownColorRenderers_.begin(), ownColorRenderers_.end(), renderer),
                             ownColorRenderers_.end());
    // Released last, because this may destroy the node and both lists must have forgotten it by
    // then.
    renderer->release();
}

void Widget::refreshRendererColor(Node* r) {
    // Opacity reaches every renderer, so one that keeps its own colour still fades with the
    // widget.
    r->setOpacity(displayedOpacity());
    if (std::find(ownColorRenderers_.begin(), ownColorRenderers_.end(), r) == ownColorRenderers_.end())
        r->setColor(displayedColor());
}

void Widget::onDisplayedColorChanged() {
    for (Node* r : renderers_) refreshRendererColor(r);
}

void Widget::visit(RenderContext& ctx, const Affine& parentWorld) {
    if (!isVisible()) return;
    Affine world = parentWorld * toParentTransform();
    // The clip is the bounding box of the content rectangle, as hitTest and worldContentRect see it.
    if (clipping_) ctx.pushClip(Rect(Vec2(), contentSize()), world);
    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    // The split relies on children being sorted by z-order. With -1, 0 and 2, the first is drawn
    // behind the widget and the other two after its renderers.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) kids[i]->visit(ctx, world);
    // The widget's own drawing (a panel's colour) goes behind its pictures and texts.
    draw(ctx, world);
    for (Node* r : renderers_) r->visit(ctx, world);
    for (; i < kids.size(); ++i) kids[i]->visit(ctx, world);
    // Must match the pushClip above, so nothing in between may return early.
    if (clipping_) ctx.popClip();
}

}  // namespace engine
