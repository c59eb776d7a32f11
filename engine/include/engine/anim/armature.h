#pragma once
// A skeleton made from registered data (see ArmatureDataManager): a node whose
// bones carry the displays, posed by the movement its animation() plays.
//
// It cascades opacity (on by default, switchable off as for any node) and
// colour (always) to every bone. Its content size is the data's "bounds"
// (zero without), so its anchor refers to that box. An armature steps only
// while it is part of the running scene and not paused as a node.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature_animation.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton_data.h"
#include "engine/node.h"

namespace engine {

class Armature : public Node {
  public:
    Armature();
    ~Armature() override;

    // The registered armature of that name; null, with an error line, when none is.
    static Armature* create(const std::string& name);
    // An armature without bones or movements: a plain parent node that answers
    // the armature calls.
    static Armature* create();
    static Armature* createWithData(std::shared_ptr<const ArmatureData> data);

    // The data's name (empty for an empty armature).
    const std::string& armatureName() const;
    const ArmatureData* data() const { return data_.get(); }

    ArmatureAnimation& animation() { return animation_; }
    const ArmatureAnimation& animation() const { return animation_; }

    // --- bones ------------------------------------------------------------------
    // Null when there is none of that name.
    Bone* bone(const std::string& name) const;
    // Every bone, parents before children.
    const std::vector<Bone*>& bones() const { return bones_; }
    // Adds a bone made by code under the named bone (empty: under the armature).
    // False, with an error line, for a bone already in an armature or an unknown parent.
    bool addBone(Bone* bone, const std::string& parentName = std::string());
    bool addBone(Bone* bone, Bone* parent);
    // Removes the bone and its child bones, stopping their actions.
    void removeBone(Bone* bone);

    // The union of the visible displays' boxes, in the parent's space. With no
    // visible display, the node's own box.
    Rect boundingBox() const override;

    void onEnter() override;
    void onExit() override;

    // Where skeleton space (the data's coordinates) sits in the node's space.
    Vec2 skeletonOrigin() const { return skeletonOrigin_; }

  private:
    friend class Bone;
    friend class ArmatureAnimation;
    friend class ArmatureStepper;

    void build();
    Node* makeDisplay(const DisplayData& d) const;
    void attach(Bone* bone, Bone* parent);
    void detach(Bone* bone);
    void collectSubtree(Bone* bone, std::vector<Bone*>& out) const;

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;  // retained
    ArmatureAnimation animation_;
    Vec2 skeletonOrigin_;
    bool stepping_ = false;  // listed with the armature system
};

}  // namespace engine
