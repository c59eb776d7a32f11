#include "engine/anim/armature.h"

#include <algorithm>

#include "anim/armature_stepper.h"
#include "anim/bone_mount.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {
namespace {
constexpr const char* kTag = "anim";
}

Armature::Armature() : animation_(this) {
    setCascadesOpacity(true);
    setCascadesColor(true);
}

Armature::~Armature() {
    // Only an armature in the running scene is listed; one may outlive the runtime.
    if (stepping_) ArmatureStepper::instance().remove(this);
    // Bones kept elsewhere outlive us: leave them no way back.
    for (Bone* b : bones_) {
        if (b->mount_) b->mount_->forgetArmature();
        b->mount_ = nullptr;
        b->armature_ = nullptr;
        b->parentBone_ = nullptr;
        b->childBones_.clear();
        b->release();
    }
    bones_.clear();
}

Armature* Armature::create() {
    return makeAutoreleased<Armature>();
}

Armature* Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::instance().armatureData(name);
    if (!data) {
        Log::error(kTag, "no armature named \"%s\" is registered", name.c_str());
        return nullptr;
    }
    return createWithData(std::move(data));
}

Armature* Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    if (!data) {
        Log::error(kTag, "createWithData: no data");
        return nullptr;
    }
    Armature* a = create();
    a->data_ = std::move(data);
    a->build();
    return a;
}

const std::string& Armature::armatureName() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

void Armature::build() {
    if (data_->hasBounds) {
        setContentSize(data_->bounds.size);
        skeletonOrigin_ = -data_->bounds.origin;
    }
    bones_.reserve(data_->bones.size());
    for (const BoneData& bd : data_->bones) {
        auto* bone = new Bone(bd.name);  // the reference bones_ keeps
        bone->data_ = &bd;
        bone->localZ_ = bd.z;
        for (const DisplayData& dd : bd.displays) bone->addDisplay(makeDisplay(dd));
        Bone* parent = bd.parent >= 0 ? bones_[static_cast<std::size_t>(bd.parent)] : nullptr;
        bones_.push_back(bone);
        bone->armature_ = this;
        attach(bone, parent);
        bone->applyPose(bd.setup, 255.f);
        bone->changeDisplay(bd.display);
    }
}

Node* Armature::makeDisplay(const DisplayData& d) const {
    Node* n = nullptr;
    switch (d.kind) {
        case DisplayData::Kind::Frame:
            n = Sprite::createWithFrameName(d.name);
            break;
        case DisplayData::Kind::Image:
            n = Sprite::create(d.name);
            break;
        case DisplayData::Kind::Empty:
            n = Node::create();
            break;
    }
    n->setPosition(d.transform.x, d.transform.y);
    n->setRotation(d.transform.rotation);
    n->setScale(d.transform.scaleX, d.transform.scaleY);
    return n;
}

void Armature::attach(Bone* bone, Bone* parent) {
    if (bone->mount_) {
        // Moving: the mount (and the bone in it) leaves its old place without clean-up.
        BoneMount* mount = bone->mount_;
        mount->retain();
        mount->removeFromParent(false);
        if (Bone* old = bone->parentBone_) {
            auto& kids = old->childBones_;
            kids.erase(std::remove(kids.begin(), kids.end(), bone), kids.end());
        }
        bone->parentBone_ = parent;
        if (parent) parent->childBones_.push_back(bone);
        (parent ? parent->content_ : static_cast<Node*>(this))->addChild(mount, bone->localZ_);
        mount->release();
    } else {
        auto* mount = new BoneMount(this);
        mount->addChild(bone);
        bone->mount_ = mount;
        bone->parentBone_ = parent;
        if (parent) parent->childBones_.push_back(bone);
        (parent ? parent->content_ : static_cast<Node*>(this))->addChild(mount, bone->localZ_);
        mount->release();
    }
    bone->placeMount();
}

void Armature::detach(Bone* bone) {
    if (BoneMount* mount = bone->mount_) {
        mount->retain();
        mount->removeChild(bone, true);
        mount->removeFromParent(true);
        mount->forgetArmature();
        mount->release();
        bone->mount_ = nullptr;
    }
    if (Bone* parent = bone->parentBone_) {
        auto& kids = parent->childBones_;
        kids.erase(std::remove(kids.begin(), kids.end(), bone), kids.end());
    }
    bone->parentBone_ = nullptr;
    bone->armature_ = nullptr;
}

Bone* Armature::bone(const std::string& name) const {
    for (Bone* b : bones_)
        if (b->name() == name) return b;
    return nullptr;
}

bool Armature::addBone(Bone* bone, const std::string& parentName) {
    Bone* parent = nullptr;
    if (!parentName.empty()) {
        parent = this->bone(parentName);
        if (!parent) {
            Log::error(kTag, "armature \"%s\": addBone: no parent bone \"%s\"", armatureName().c_str(),
                       parentName.c_str());
            return false;
        }
    }
    return addBone(bone, parent);
}

bool Armature::addBone(Bone* bone, Bone* parent) {
    if (!bone) {
        Log::error(kTag, "armature \"%s\": addBone of a null bone", armatureName().c_str());
        return false;
    }
    if (bone->armature_ || bone->parent()) {
        Log::error(kTag, "armature \"%s\": bone \"%s\" is already placed elsewhere", armatureName().c_str(),
                   bone->name().c_str());
        return false;
    }
    if (parent && parent->armature_ != this) {
        Log::error(kTag, "armature \"%s\": addBone under a bone of another armature", armatureName().c_str());
        return false;
    }
    bone->retain();
    bones_.push_back(bone);
    bone->armature_ = this;
    attach(bone, parent);
    animation_.bind();
    return true;
}

void Armature::collectSubtree(Bone* bone, std::vector<Bone*>& out) const {
    out.push_back(bone);
    for (Bone* child : bone->childBones_) collectSubtree(child, out);
}

void Armature::removeBone(Bone* bone) {
    if (!bone || bone->armature_ != this) return;
    std::vector<Bone*> gone;
    collectSubtree(bone, gone);
    // Children first, so each leaves a parent that is still in place.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) detach(*it);
    for (Bone* b : gone) {
        bones_.erase(std::remove(bones_.begin(), bones_.end(), b), bones_.end());
    }
    animation_.bind();
    for (Bone* b : gone) b->release();
}

Rect Armature::boundingBox() const {
    const Affine toParent = toParentTransform();
    bool any = false;
    Rect box;
    for (Bone* b : bones_) {
        Node* d = b->displayNode();
        if (!d || !d->isVisible()) continue;
        Affine m = Affine::identity();
        const Node* n = d->parent();
        for (; n && n != this && n->isVisible(); n = n->parent()) m = n->toParentTransform() * m;
        if (n != this) continue;  // hidden on the way up (or not in this armature's tree)
        Rect r = d->boundingBox();
        if (r.size.width <= 0.f && r.size.height <= 0.f) continue;  // nothing drawn: an empty node
        Rect inParent = (toParent * m).apply(r);
        box = any ? box.unionWith(inParent) : inParent;
        any = true;
    }
    return any ? box : Node::boundingBox();
}

void Armature::onEnter() {
    Node::onEnter();
    ArmatureStepper::instance().add(this);
}

void Armature::onExit() {
    ArmatureStepper::instance().remove(this);
    Node::onExit();
}

}  // namespace engine
