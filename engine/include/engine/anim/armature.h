#pragma once
// A skeleton made from registered data (see ArmatureDataManager): a node whose
// bones carry the displays, posed by the movement its animation() plays.
//
// It cascades opacity (on by default, switchable off as for any node) and
// colour (always) to every bone. Its content size is the data's "bounds"
// (zero without), so its anchor refers to that box. An armature steps only
// while it is part of the running scene and not paused as a node.
//
// The bones are nodes (for game code, actions and the node tree's rules),
// but the armature keeps their poses and transforms in one array and draws
// them itself: a step writes that array alone, and the walk composes a
// bone's world transform only when its pose, its own transform or a parent's
// changed, then draws each shown display in the bones' drawing order.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature_animation.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton_data.h"
#include "engine/node.h"

namespace engine {

struct BoneState;
struct LeafDrawing;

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
    void visit(RenderContext& ctx, const Affine& parentWorld) override;

    // Where skeleton space (the data's coordinates) sits in the node's space.
    Vec2 skeletonOrigin() const { return skeletonOrigin_; }

  protected:
    void childrenChanged() override { drawOrderStale_ = true; }

  private:
    friend class Bone;
    friend class ArmatureAnimation;
    friend class ArmatureStepper;

    // One thing the walk draws, in order: a child of the armature (bone -1),
    // the armature's own drawing (node this), a bone's shown display (node
    // null) or another child of a bone.
    struct DrawStep {
        Node* node;
        int bone;
    };

    void build();
    Node* makeDisplay(const DisplayData& d) const;
    // Adds a bone (not yet listed) to the bones and their states.
    void enlist(Bone* bone, const BoneTransform* setup);
    void attach(Bone* bone, Bone* parent);
    void detach(Bone* bone);
    void collectSubtree(Bone* bone, std::vector<Bone*>& out) const;
    // Drops the states of bones that left and numbers the others again.
    void compactBones();

    // --- the bones' states ------------------------------------------------------
    // The movement's pose for bone `index`.
    void poseBone(int index, const BoneTransform& pose);
    // Its transform in the parent bone's space, from the pose and its own transform.
    void composeLocal(int index);
    // The key frames' opacity for bone `index`, handed on to its display.
    void setAnimatedOpacity(int index, uint8_t opacity);
    // Bone `index`'s display was placed or changed: what the walk keeps of a
    // plain leaf sprite display is read again before it is next drawn.
    void displayLooksChanged(int index);
    void readLeafDrawing(int index);
    // What a bone whose only child is a plain leaf sprite hands that display:
    // the key frames' opacity times the bone's own, which also goes into
    // what the walk keeps of the display's drawing (inline, in bone_state.h:
    // the step does it for many bones a frame).
    static void passAnimatedOpacityToLeaf(BoneState& s);
    // Asks for what that reads and writes of the display, ahead of it.
    static void prefetchLeafDisplayOpacity(const Node* display) { prefetchLeafOpacity(display); }
    // The bone made from data bone `dataIndex`: the first of its name; -1 when none is.
    int boneForData(int dataIndex);

    // --- the walk ---------------------------------------------------------------
    void rebuildDrawOrder();
    void addDrawSteps(Node* node, int parentBone);
    // World transforms and visibility of every bone, parents first.
    void composeWorlds(const Affine& world);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;               // retained; parents before children
    std::vector<BoneState> states_;          // one per bone, same order
    std::vector<LeafDrawing> leafDrawings_;  // one per bone, same order
    std::vector<int> dataBones_;             // per data bone: boneForData's answer
    std::vector<DrawStep> drawOrder_;
    ArmatureAnimation animation_;
    Vec2 skeletonOrigin_;
    Affine lastWorld_;
    bool worldsValid_ = false;  // lastWorld_ is what the bones' worlds were composed under
    bool drawOrderStale_ = true;
    bool dataBonesStale_ = true;
    bool stepping_ = false;  // listed with the armature system
};

}  // namespace engine
