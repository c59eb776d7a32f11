#include "engine/anim/bone.h"

#include <algorithm>
#include <typeinfo>

#include "anim/bone_state.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";

}  // namespace

Bone::Bone(const std::string& name) {
    setName(name);
    setCascadesOpacity(true);
    setCascadesColor(true);
}

Bone::~Bone() {
    for (Node* d : displays_) {
        setReportsLooks(d, false);
        d->release();
    }
}

Bone* Bone::create(const std::string& name) {
    return makeAutoreleased<Bone>(name);
}

Node* Bone::displayNode() const {
    return displayAt(displayIndex_);
}

Node* Bone::displayAt(int index) const {
    if (index < 0 || index >= displayCount()) return nullptr;
    return displays_[static_cast<std::size_t>(index)];
}

// Returns the new display's index, or -1 if refused. The node is only stored and retained here; it
// enters the tree when changeDisplay picks it.
int Bone::addDisplay(Node* display) {
    if (!display) {
        Log::error(kTag, "bone \"%s\": addDisplay of a null node", name().c_str());
        return -1;
    }
    if (display->parent()) {
        Log::error(kTag, "bone \"%s\": addDisplay of a node that already has a parent", name().c_str());
        return -1;
    }
    display->retain();
    displays_.push_back(display);
    return displayCount() - 1;
}

// An index of -1 shows nothing. Picking the display already selected succeeds without touching the
// tree, so no enter or exit hooks run.
bool Bone::changeDisplay(int index) {
    if (index < -1 || index >= displayCount()) {
        Log::error(kTag, "bone \"%s\": no display %d (it has %d)", name().c_str(), index, displayCount());
        return false;
    }
    if (index == displayIndex_) return true;
    // The previous value is restored rather than false, because a hook run by removeChild or
    // addChild may change the display again inside this call.
    const bool outer = changingDisplay_;
    changingDisplay_ = true;
    // Off the tree without clean-up: its actions pause and resume when it shows again.
    if (Node* old = displayNode()) removeChild(old, false);
    displayIndex_ = index;
    if (Node* now = displayNode()) addChild(now, 0);
    changingDisplay_ = outer;
    shownDisplayChanged();
    return true;
}

bool Bone::removeDisplay(int index) {
    if (index < 0 || index >= displayCount()) {
        Log::error(kTag, "bone \"%s\": cannot remove display %d (it has %d)", name().c_str(), index,
                   displayCount());
        return false;
    }
    Node* removed = displays_[static_cast<std::size_t>(index)];
    const bool wasShown = index == displayIndex_;
    const bool outer = changingDisplay_;
    changingDisplay_ = true;
    if (wasShown) removeChild(removed, false);
    displays_.erase(displays_.begin() + index);
    if (wasShown) {
        displayIndex_ = displays_.empty() ? -1 : std::min(index, displayCount() - 1);
        if (Node* now = displayNode()) addChild(now, 0);
    } else if (index < displayIndex_) {
        --displayIndex_;
    }
    changingDisplay_ = outer;
    setReportsLooks(removed, false);
    shownDisplayChanged();
    removed->release();
    return true;
}

void Bone::shownDisplayChanged() {
    if (!armature_) return;
    BoneState& state = armature_->states_[static_cast<std::size_t>(index_)];
    Node* shown = displayNode();
    // A display taken off the bone by other code is not drawn, as it is no longer in the tree.
    state.display = shown && shown->parent() == this ? shown : nullptr;
    state.spriteDisplay = state.display && typeid(*state.display) == typeid(Sprite);
    state.displayOnly = std::all_of(children().begin(), children().end(),
                                    [&](const Node* c) { return c == state.display || isChildBone(c); });
    // Only the display drawn reports its changes; the others may be shown elsewhere by code.
    for (Node* d : displays_) setReportsLooks(d, d == state.display);
    armature_->displayLooksChanged(index_);
}

void Bone::childLooksChanged(Node* child) {
    if (armature_ && child == armature_->states_[static_cast<std::size_t>(index_)].display)
        armature_->displayLooksChanged(index_);
}

// Swapping displays leaves the draw order valid; other changes to the children mark it stale.
void Bone::childrenChanged() {
    if (!armature_) return;
    if (!changingDisplay_) armature_->drawOrderStale_ = true;
    shownDisplayChanged();
}

bool Bone::isChildBone(const Node* n) const {
    return std::find(childBones_.begin(), childBones_.end(), n) != childBones_.end();
}

// --- own transform and visibility -------------------------------------------------

void Bone::setPosition(Vec2 p) {
    Node::setPosition(p);
    ownTransformChanged();
}

void Bone::setRotation(float degrees) {
    Node::setRotation(degrees);
    ownTransformChanged();
}

void Bone::setScale(float sx, float sy) {
    Node::setScale(sx, sy);
    ownTransformChanged();
}

void Bone::setAnchor(Vec2 a) {
    Node::setAnchor(a);
    ownTransformChanged();
}

void Bone::setContentSize(Size s) {
    Node::setContentSize(s);
    ownTransformChanged();
}

// An identity transform clears the flag, which lets applyPose compose the bone from its state
// alone. The flag must be set before composeLocal places the bone anew.
void Bone::ownTransformChanged() {
    if (!armature_) return;
    armature_->states_[static_cast<std::size_t>(index_)].hasOwnTransform =
        !sameTransform(ownTransform(), Affine::identity());
    armature_->composeLocal(index_);
}

// Inside an armature this is the composed result of pose and own transform, not the node's own
// transform alone.
Affine Bone::placedTransform() const {
    return armature_ ? armature_->states_[static_cast<std::size_t>(index_)].local : ownTransform();
}

void Bone::setVisible(bool v) {
    Node::setVisible(v);
    if (armature_) armature_->states_[static_cast<std::size_t>(index_)].visible = v;
}

// Kept on the bone as well as in the state. While it is set, applyPose leaves the bone's pose,
// opacity and display as they are.
void Bone::setIgnoresMovement(bool ignore) {
    ignoresMovement_ = ignore;
    if (armature_) armature_->states_[static_cast<std::size_t>(index_)].ignoresMovement = ignore;
}

// In an armature the reference points into the live state, so later steps change what it shows;
// copy it to keep a pose. Outside one it gives the setup pose, or a default transform without
// data.
const BoneTransform& Bone::animatedTransform() const {
    static const BoneTransform none;
    if (armature_) return armature_->states_[static_cast<std::size_t>(index_)].pose;
    return data_ ? data_->setup : none;
}

// --- opacity and colour -------------------------------------------------------------

void Bone::setOpacity(uint8_t opacity) {
    fixedOpacity_ = false;
    Node::setOpacity(opacity);
}

// Pins the opacity: until setOpacity is called, updateDisplayedOpacity passes 255 as the parent's
// value, so the armature no longer dims the bone.
void Bone::setDisplayedOpacity(uint8_t opacity) {
    fixedOpacity_ = true;
    Node::setOpacity(opacity);
}

void Bone::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The parent's value is replaced by the armature's, so a bone nested under others is not
    // dimmed once per level.
    if (armature_) parentOpacity = armature_->cascadesOpacity() ? armature_->displayedOpacity() : 255;
    Node::updateDisplayedOpacity(fixedOpacity_ ? 255 : parentOpacity);
    if (armature_)
        armature_->states_[static_cast<std::size_t>(index_)].boneOpacity = Node::opacityForChildren();
}

void Bone::updateDisplayedColor(Color3 parentColor) {
    if (armature_) parentColor = armature_->cascadesColor() ? armature_->displayedColor() : Color3::white();
    Node::updateDisplayedColor(parentColor);
}

uint8_t Bone::animatedOpacity() const {
    return armature_ ? armature_->states_[static_cast<std::size_t>(index_)].animatedOpacity : 255;
}

// Combines the bone's own opacity with the animated one. An animated value of 255 leaves the
// bone's own unchanged, and 0 hides what hangs below it.
uint8_t Bone::opacityForChildren() const {
    const uint8_t own = Node::opacityForChildren();
    if (!armature_) return own;
    BoneState& state = armature_->states_[static_cast<std::size_t>(index_)];
    // Also called when cascading is switched on or off: the state follows.
    state.boneOpacity = own;
    return multiplyOpacity(state.animatedOpacity, own);
}

void Bone::applyAnimatedOpacity(uint8_t opacity) {
    if (!armature_) return;
    // Stored first, because opacityForChildren reads it back to work out what to pass on.
    armature_->states_[static_cast<std::size_t>(index_)].animatedOpacity = opacity;
    // Child bones take the armature's opacity, not ours: only the rest hears of it.
    const uint8_t passed = opacityForChildren();
    for (Node* child : children())
        if (!isChildBone(child)) passOpacityTo(child, passed);
}

// --- place in the armature -------------------------------------------------------------

void Bone::setLocalZOrder(int z) {
    localZ_ = z;
    if (parent()) parent()->reorderChild(this, localZ_);
}

// False when the bone is outside an armature or already has no parent bone. Otherwise it stays in
// the armature, attached to no bone.
bool Bone::detachFromParentBone() {
    if (!armature_ || !parentBone_) return false;
    armature_->attach(this, nullptr);
    return true;
}

// The world position of the shown display's anchor point: a 40 by 20 display with anchor (0.5,
// 0.5) is measured at its local (20, 10). With no display it is the bone's own origin.
Vec2 Bone::worldPosition() const {
    if (Node* d = displayNode()) {
        Size s = d->contentSize();
        return d->toWorldSpace(Vec2(d->anchor().x * s.width, d->anchor().y * s.height));
    }
    return toWorldSpace(Vec2());
}

}  // namespace engine
