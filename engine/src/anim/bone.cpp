#include "engine/anim/bone.h"

#include <algorithm>
#include <cmath>

#include "anim/bone_mount.h"
#include "engine/anim/armature.h"
#include "engine/log.h"

namespace engine {
namespace {
constexpr const char* kTag = "anim";
}

Bone::Bone(const std::string& name) {
    setName(name);
    setCascadesOpacity(true);
    setCascadesColor(true);
    content_ = new Node();
    content_->setCascadesOpacity(true);
    content_->setCascadesColor(true);
    addChild(content_);
    content_->release();
    // The key frames' opacity changes nearly every frame: kept apart from the
    // child bones, it only has the display to reach. Added first, so child bones
    // at z 0 go in front of the display.
    holder_ = new Node();
    holder_->setCascadesOpacity(true);
    holder_->setCascadesColor(true);
    content_->addChild(holder_, 0);
    holder_->release();
}

Bone::~Bone() {
    for (Node* d : displays_) d->release();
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

bool Bone::changeDisplay(int index) {
    if (index < -1 || index >= displayCount()) {
        Log::error(kTag, "bone \"%s\": no display %d (it has %d)", name().c_str(), index, displayCount());
        return false;
    }
    if (index == displayIndex_) return true;
    // Off the tree without clean-up: its actions pause and resume when it shows again.
    if (Node* old = displayNode()) holder_->removeChild(old, false);
    displayIndex_ = index;
    if (Node* now = displayNode()) holder_->addChild(now, 0);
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
    if (wasShown) holder_->removeChild(removed, false);
    displays_.erase(displays_.begin() + index);
    if (wasShown) {
        displayIndex_ = displays_.empty() ? -1 : std::min(index, displayCount() - 1);
        if (Node* now = displayNode()) holder_->addChild(now, 0);
    } else if (index < displayIndex_) {
        --displayIndex_;
    }
    removed->release();
    return true;
}

void Bone::setOpacity(uint8_t opacity) {
    fixedOpacity_ = false;
    Node::setOpacity(opacity);
}

void Bone::setDisplayedOpacity(uint8_t opacity) {
    fixedOpacity_ = true;
    Node::setOpacity(opacity);
}

void Bone::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(fixedOpacity_ ? 255 : parentOpacity);
}

uint8_t Bone::animatedOpacity() const {
    return holder_->opacity();
}

void Bone::applyPose(const BoneTransform& pose, float opacity) {
    pose_ = pose;
    placeMount();
    content_->setRotation(pose.rotation);
    content_->setScale(pose.scaleX, pose.scaleY);
    auto o = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.f, 255.f)));
    // Opacity cascades through the display's subtree: only when it changes.
    if (o != holder_->opacity()) holder_->setOpacity(o);
}

void Bone::placeMount() {
    if (!mount_) return;
    Vec2 p(pose_.x, pose_.y);
    if (!parentBone_ && armature_) p += armature_->skeletonOrigin();
    mount_->setPosition(p);
}

void Bone::setLocalZOrder(int z) {
    localZ_ = z;
    if (mount_ && mount_->parent()) mount_->parent()->reorderChild(mount_, localZ_);
}

bool Bone::detachFromParentBone() {
    if (!armature_ || !parentBone_) return false;
    armature_->attach(this, nullptr);
    return true;
}

Vec2 Bone::worldPosition() const {
    if (Node* d = displayNode()) {
        Size s = d->contentSize();
        return d->toWorldSpace(Vec2(d->anchor().x * s.width, d->anchor().y * s.height));
    }
    return toWorldSpace(Vec2());
}

}  // namespace engine
