#pragma once
// One bone of an armature. A bone is a node: its own position, rotation,
// scale, opacity and colour are free for game code and actions, and combine
// with what the playing movement sets:
//   - the bone hangs at its animated position in the parent bone's space; its
//     own position is added there (so MoveTo works in the parent bone's space);
//   - its own rotation and scale act about that point, around the animated
//     rotation and scale (which also turn and scale its child bones);
//   - its own opacity and colour reach its display only, multiplied with the
//     key frames' opacity and with the armature's opacity and colour (when the
//     armature cascades them). Child bones take the armature's, not this bone's.
// A bone shows at most one display at a time, chosen from its list by index.
//
// In the node tree a bone hangs from its parent bone (or the armature), and
// its node space is where its display and its child bones sit: the animated
// position, its own transform, then the animated rotation and scale. The
// armature keeps the pose and draws its bones itself; change bones through
// the armature.

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/node.h"

namespace engine {

class Armature;

class Bone : public Node {
  public:
    explicit Bone(const std::string& name);
    ~Bone() override;
    // A bone made by code; add it with Armature::addBone.
    static Bone* create(const std::string& name);

    Armature* armature() const { return armature_; }
    Bone* parentBone() const { return parentBone_; }
    const std::vector<Bone*>& childBones() const { return childBones_; }

    // --- displays -----------------------------------------------------------
    int displayCount() const { return static_cast<int>(displays_.size()); }
    // -1 when the bone shows nothing.
    int displayIndex() const { return displayIndex_; }
    // The node shown now, or null.
    Node* displayNode() const;
    Node* displayAt(int index) const;
    // Appends any node (a sprite, another armature...) to the display list; it
    // is shown once changeDisplay selects it. Returns its index, or -1 (and an
    // error line) for a null node or one that already has a parent.
    int addDisplay(Node* display);
    // Shows display `index`; -1 hides the bone. False, changing nothing, when
    // out of range.
    bool changeDisplay(int index);
    // Removes display `index`; the later ones move down by one. When it was the
    // one shown, the display that takes its index is shown (the last one when it
    // was the last; none when the list is empty).
    bool removeDisplay(int index);

    // --- own transform and visibility ---------------------------------------------
    using Node::setScale;
    void setPosition(Vec2 p) override;
    using Node::setPosition;
    void setRotation(float degrees) override;
    void setScale(float sx, float sy) override;
    void setAnchor(Vec2 a) override;
    void setContentSize(Size s) override;
    // Hiding a bone hides its child bones too.
    void setVisible(bool v) override;

    // --- opacity --------------------------------------------------------------
    // Also lifts a setDisplayedOpacity.
    void setOpacity(uint8_t opacity) override;
    // Makes the bone's display draw at exactly `opacity`, whatever the
    // armature's opacity does meanwhile (a fading armature won't bring a hidden
    // part back). Its own opacity reads the same. Holds until setOpacity.
    void setDisplayedOpacity(uint8_t opacity);
    bool hasFixedDisplayedOpacity() const { return fixedOpacity_; }

    // --- animation ------------------------------------------------------------
    // A bone that ignores movements keeps its pose whatever plays (bones made by
    // code are posed by their own transform alone).
    bool ignoresMovement() const { return ignoresMovement_; }
    void setIgnoresMovement(bool ignore);
    // The pose the movement gives now (setup pose plus key frames), before the
    // bone's own transform; the setup pose (or none) outside an armature.
    const BoneTransform& animatedTransform() const;
    uint8_t animatedOpacity() const;

    // --- place in the armature -------------------------------------------------
    // Draw order among the parent bone's display (at 0: negative draws behind
    // it) and its other child bones, or among the armature's children for a bone
    // without parent.
    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    // Takes the bone off its parent bone and hangs it from the armature; its
    // pose is then taken relative to the armature. False when it has no parent bone.
    bool detachFromParentBone();
    // The anchor point of the display node in world space; the bone's origin
    // when it shows nothing.
    Vec2 worldPosition() const;

    const BoneData* data() const { return data_; }

  protected:
    // Both take the armature's, whatever the parent bone shows.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(Color3 parentColor) override;
    // The display (and other children) also take the key frames' opacity.
    uint8_t opacityForChildren() const override;
    void childrenChanged() override;
    // The shown display reports its changes: the armature keeps how it draws.
    void childLooksChanged(Node* child) override;
    Affine placedTransform() const override;

  private:
    friend class Armature;
    friend class ArmatureAnimation;

    // The key frames' opacity reaches the display and the other children that are not bones.
    void applyAnimatedOpacity(uint8_t opacity);
    // Tell the armature where the bone is and what it draws, after its own
    // transform or its children changed.
    void ownTransformChanged();
    void shownDisplayChanged();
    bool isChildBone(const Node* n) const;

    Armature* armature_ = nullptr;
    int index_ = -1;  // in the armature's bones
    Bone* parentBone_ = nullptr;
    std::vector<Bone*> childBones_;
    std::vector<Node*> displays_;  // retained
    int displayIndex_ = -1;
    const BoneData* data_ = nullptr;  // null for bones made by code
    int localZ_ = 0;
    bool ignoresMovement_ = false;
    bool fixedOpacity_ = false;
    bool changingDisplay_ = false;  // the children change by changeDisplay itself
};

}  // namespace engine
