#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

// Shared by all nodes and raised on every insert or reorder, so siblings with equal z keep the
// order in which they came.
unsigned g_nextArrival = 1;

// A node may outlive the runtime (one kept past the end of a run); it then has no director to leave.
Director* director() {
    return Director::existing();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Someone else may still hold a reference to a child, so its parent pointer is cleared before
    // this node's reference is dropped.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers know this node by its address, so their entries must go before the memory does.
    if (Director* d = director()) {
        d->actionManager().removeAll(this);
        d->scheduler().unscheduleAll(this);
        d->eventDispatcher().removeListenersFor(this);
    }
}

Node* Node::create() {
    return makeAutoreleased<Node>();
}

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    rotationDirty_ = true;
    markTransformDirty();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- colour and opacity ------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    // A node without a parent uses 255, which leaves its own opacity as it is.
    updateDisplayedOpacity(parent_ ? parent_->opacityForChildren() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    takeParentOpacity(parentOpacity);
    onDisplayedColorChanged();
    looksChanged();
    if (cascadeOpacity_ && !children_.empty()) {
        const uint8_t passed = opacityForChildren();
        for (Node* child : children_) child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(Color3 c) {
    color_ = c;
    // White means no tint: a parent that does not cascade its colour counts as white.
    Color3 parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3 parentColor) {
    displayedColor_ =
        Color3(multiplyOpacity(color_.r, parentColor.r), multiplyOpacity(color_.g, parentColor.g),
               multiplyOpacity(color_.b, parentColor.b));
    onDisplayedColorChanged();
    looksChanged();
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadesOpacity(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // This node's displayed opacity does not change, only what it hands down, so just the children
    // are recomputed.
    const uint8_t passed = opacityForChildren();
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadesColor(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    for (Node* child : children_) child->updateDisplayedColor(on ? displayedColor_ : Color3::white());
}

// --- hierarchy ---------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    // Checked before the tag is written, so a refused child is left unchanged. insertChild repeats
    // the check for callers that come to it directly.
    if (!acceptsChild(child)) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!acceptsChild(child)) return;
    child->name_ = name;
    insertChild(child, z);
}

bool Node::acceptsChild(const Node* child) const {
    if (!child) {
        Log::error("node", "addChild: null child");
        return false;
    }
    // A child is never moved silently between parents; it has to be removed from the old one
    // first.
    if (child->parent_) {
        Log::error("node", "addChild: node '%s' already has a parent; refused", child->name_.c_str());
        return false;
    }
    if (child == this) {
        Log::error("node", "addChild: a node cannot be its own child");
        return false;
    }
    return true;
}

void Node::insertChild(Node* child, int z) {
    if (!acceptsChild(child)) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = g_nextArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3::white());
    childrenChanged();
    looksChanged();
    if (running_) child->onEnter();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Hooks run while the child is still attached, as they would on a real removal.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the children; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    (void)index;
    child->parent_ = nullptr;
    childrenChanged();
    looksChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
    if (!old.empty()) {
        childrenChanged();
        looksChanged();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A fresh arrival number puts the child after its siblings of equal z, even when z itself has
    // not changed.
    child->arrival_ = g_nextArrival++;
    childrenSorted_ = false;
    childrenChanged();
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // std::sort does not keep the order of equal elements, so arrival breaks ties. Pairs of z and
    // arrival (0, 5), (-1, 9), (0, 3) end up as (-1, 9), (0, 3), (0, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    // With duplicate tags the lowest in drawing order wins, because children() sorts first.
    for (Node* c : children())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* c : children())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// --- lifecycle ---------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    applyActivity();
    // Hooks may add or remove siblings, so the loop walks a copy and holds a reference to each
    // entry. A child that has left is skipped, and so is one that is already running, for instance
    // because it was removed and added again by an earlier hook.
    std::vector<Node*> kids = children();
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    running_ = false;
    // Leaving only pauses actions and callbacks, so the node can enter again and carry on;
    // cleanup() is what discards them.
    applyActivity();
    std::vector<Node*> kids = children();
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* c : children_) c->cleanup();
}

// --- transforms --------------------------------------------------------------

Affine Node::ownTransform() const {
    // Moving or scaling a node leaves its turn alone: cos and sin only follow the rotation.
    if (rotationDirty_) {
        const float rad = degreesToRadians(rotation_);
        cos_ = std::cos(rad);
        sin_ = std::sin(rad);
        rotationDirty_ = false;
    }
    const float cs = cos_, sn = sin_;
    Affine t;
    // Positive angles turn clockwise with y pointing up. For 90 degrees and scale (2, 1), a = 0, b
    // = -2, c = 1 and d = 0, so the point (1, 0) goes to (0, -2) before the shift.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // The shift makes the anchor point land on position_. A 100 by 50 node with anchor (0.5, 0.5)
    // at (200, 100), unscaled and unturned, gets tx = 150 and ty = 75.
    Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::composeParentTransform() const {
    // A node placed by its owner ignores its own position, scale and rotation here, and its cached
    // transform and dirty flag stay untouched.
    if (placedByOwner_) return placedTransform();
    toParent_ = ownTransform();
    transformDirty_ = false;
    return toParent_;
}

Affine Node::toWorldTransform() const {
    Affine t = toParentTransform();
    // Each ancestor is multiplied on the left, so the point passes through the innermost transform
    // first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->toParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return toParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions -----------------------------------------------------------------

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running is added paused; applyActivity lets it go when
    // the node enters.
    Director::instance().actionManager().add(action, this, !running_ || userPaused_);
    return action;
}

void Node::stopAllActions() {
    if (Director* d = director()) d->actionManager().removeAll(this);
}

void Node::stopAction(Action* action) {
    if (Director* d = director()) d->actionManager().remove(action);
}

void Node::stopActionsByTag(int tag) {
    if (Director* d = director()) d->actionManager().removeByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    Director* d = director();
    return d ? d->actionManager().byTag(tag, this) : nullptr;
}

std::size_t Node::runningActionCount() const {
    Director* d = director();
    return d ? d->actionManager().count(this) : 0;
}

// --- scheduling --------------------------------------------------------------

void Node::enableFrameUpdate(int priority) {
    Director::instance().scheduler().scheduleFrameUpdate(this, priority, !running_ || userPaused_);
}

void Node::disableFrameUpdate() {
    if (Director* d = director()) d->scheduler().unscheduleFrameUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key, int repeat,
                    float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                              !running_ || userPaused_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0.f, key, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Director* d = director()) d->scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = director();
    return d && d->scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    if (Director* d = director()) {
        d->scheduler().unscheduleAll(this);
    }
}

void Node::pause() {
    // Kept apart from running_, so a paused node stays paused when it leaves and enters again.
    // Children are not affected.
    userPaused_ = true;
    applyActivity();
}

void Node::resume() {
    userPaused_ = false;
    applyActivity();
}

void Node::applyActivity() {
    Director* d = director();
    if (!d) return;
    // Both conditions are combined here, so resume() on a node outside the running tree starts
    // nothing yet.
    bool paused = !running_ || userPaused_;
    d->actionManager().setPaused(this, paused);
    d->scheduler().setPaused(this, paused);
}

// --- drawing -----------------------------------------------------------------

void Node::visit(RenderContext& ctx, const Affine& parentWorld) {
    if (!visible_) return;
    const Affine world = parentWorld * toParentTransform();
    // Most nodes of a crowded scene are leaves: sprites, labels, bone displays.
    if (children_.empty()) {
        draw(ctx, world);
        return;
    }
    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    // Children with negative z are drawn behind the node, the rest in front. With z of -1, 0 and 2
    // the order is -1, the node itself, 0, 2. This relies on the sorted list from children().
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(ctx, world);
    draw(ctx, world);
    for (; i < kids.size(); ++i) kids[i]->visit(ctx, world);
}

}  // namespace engine
