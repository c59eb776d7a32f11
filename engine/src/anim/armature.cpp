#include "engine/anim/armature.h"

#include <algorithm>
#include <cmath>

#include "anim/armature_stepper.h"
#include "anim/bone_state.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";

// The pose of a bone made by code: it is placed by its own transform alone.
const BoneTransform kNoSetup;

}  // namespace

Armature::Armature() : animation_(this) {
    setCascadesOpacity(true);
    setCascadesColor(true);
}

Armature::~Armature() {
    // Only an armature in the running scene is listed; one may outlive the runtime.
    if (stepping_) ArmatureStepper::instance().remove(this);
    // Bones kept elsewhere outlive us: leave them no way back.
    for (Bone* b : bones_) {
        b->setPlacedByOwner(false);
        b->armature_ = nullptr;
        b->index_ = -1;
        b->parentBone_ = nullptr;
        b->childBones_.clear();
        b->release();
    }
    bones_.clear();
}

Armature* Armature::create() {
    return makeAutoreleased<Armature>();
}

// Gives null, after logging, for a name that is not registered; callers must test for it.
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
    states_.reserve(data_->bones.size());
    leafDrawings_.reserve(data_->bones.size());
    for (const BoneData& bd : data_->bones) {
        auto* bone = new Bone(bd.name);  // the reference bones_ keeps
        bone->data_ = &bd;
        bone->localZ_ = bd.z;
        for (const DisplayData& dd : bd.displays) bone->addDisplay(makeDisplay(dd));
        Bone* parent = bd.parent >= 0 ? bones_[static_cast<std::size_t>(bd.parent)] : nullptr;
        enlist(bone, &bd.setup);
        attach(bone, parent);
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

void Armature::enlist(Bone* bone, const BoneTransform* setup) {
    bone->armature_ = this;
    bone->index_ = static_cast<int>(bones_.size());
    bones_.push_back(bone);
    BoneState state;
    state.setup = setup;
    state.setPose(*setup);  // placed by attach
    state.ignoresMovement = bone->ignoresMovement_;
    state.visible = bone->isVisible();
    states_.push_back(state);
    leafDrawings_.emplace_back();
    bone->setPlacedByOwner(true);
    dataBonesStale_ = true;
}

void Armature::attach(Bone* bone, Bone* parent) {
    Node* holder = parent ? static_cast<Node*>(parent) : this;
    if (bone->parent()) {
        // Moving: the bone leaves its old place without clean-up.
        bone->retain();
        bone->removeFromParent(false);
        if (Bone* old = bone->parentBone_) {
            auto& kids = old->childBones_;
            kids.erase(std::remove(kids.begin(), kids.end(), bone), kids.end());
        }
        bone->parentBone_ = parent;
        if (parent) parent->childBones_.push_back(bone);
        holder->addChild(bone, bone->localZ_);
        bone->release();
    } else {
        bone->parentBone_ = parent;
        if (parent) parent->childBones_.push_back(bone);
        holder->addChild(bone, bone->localZ_);
    }
    BoneState& state = states_[static_cast<std::size_t>(bone->index_)];
    state.parent = parent ? parent->index_ : -1;
    // A bone without parent is placed in skeleton space, which the origin moves.
    composeLocal(bone->index_);
    drawOrderStale_ = true;
}

// Unhooks one bone from the node tree and from its parent's list. Its slot in bones_ stays, marked
// by the null armature_, until compactBones() closes the gap; the reference bones_ holds is left
// for the caller to release.
void Armature::detach(Bone* bone) {
    if (Node* holder = bone->parent()) holder->removeChild(bone, true);
    if (Bone* parent = bone->parentBone_) {
        auto& kids = parent->childBones_;
        kids.erase(std::remove(kids.begin(), kids.end(), bone), kids.end());
    }
    bone->setPlacedByOwner(false);
    bone->parentBone_ = nullptr;
    bone->armature_ = nullptr;
    bone->index_ = -1;
}

// Searches in list order, so with duplicate names the bone listed first wins.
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
    // A bone has one parent and one slot; a second placement would overwrite the index_ and
    // parentBone_ that the first still relies on.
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
    enlist(bone, bone->data_ ? &bone->data_->setup : &kNoSetup);
    // The state made by enlist() has neither the bone's own transform nor its display yet, so both
    // are reported before attach() composes the local transform.
    bone->ownTransformChanged();
    bone->shownDisplayChanged();
    attach(bone, parent);
    animation_.bind();
    return true;
}

// Lists a bone before its children at each level; removeBone() relies on this when it walks the
// list backwards.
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
    compactBones();
    animation_.bind();
    // Left to the end because compactBones() still reads armature_ of the removed bones.
    for (Bone* b : gone) b->release();  // the reference bones_ kept
}

void Armature::compactBones() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone* b = bones_[i];
        if (b->armature_ != this) continue;
        bones_[kept] = b;
        states_[kept] = states_[i];
        leafDrawings_[kept] = leafDrawings_[i];
        b->index_ = static_cast<int>(kept);
        ++kept;
    }
    bones_.resize(kept);
    states_.resize(kept);
    leafDrawings_.resize(kept);
    for (std::size_t i = 0; i < kept; ++i)
        states_[i].parent = bones_[i]->parentBone_ ? bones_[i]->parentBone_->index_ : -1;
    dataBonesStale_ = true;
    drawOrderStale_ = true;
}

// Joins the boxes of the visible displays, in the coordinates of this node's parent; with none to
// show, it falls back to the plain node box.
Rect Armature::boundingBox() const {
    const Affine toParent = toParentTransform();
    bool any = false;
    Rect box;
    for (Bone* b : bones_) {
        Node* d = b->displayNode();
        if (!d || !d->isVisible()) continue;
        Affine m = Affine::identity();
        // The display's own box is already in its parent's coordinates, so the climb begins there
        // and multiplies each outer transform on the left until it reaches the armature.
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

// --- the bones' states ------------------------------------------------------------

void Armature::poseBone(int index, const BoneTransform& pose) {
    states_[static_cast<std::size_t>(index)].setPose(pose);
    composeLocal(index);
}

void Armature::composeLocal(int index) {
    BoneState& s = states_[static_cast<std::size_t>(index)];
    // Only roots take the origin; children get it through their parent's world transform, and
    // adding it again would shift them twice.
    const Vec2 origin = s.parent < 0 ? skeletonOrigin_ : Vec2();
    if (s.hasOwnTransform) {
        const Affine own = bones_[static_cast<std::size_t>(index)]->ownTransform();
        s.composeLocal(origin, &own);
    } else {
        s.composeLocal(origin, nullptr);
    }
}

void Armature::setAnimatedOpacity(int index, uint8_t opacity) {
    BoneState& s = states_[static_cast<std::size_t>(index)];
    if (!s.displayOnly) {
        bones_[static_cast<std::size_t>(index)]->applyAnimatedOpacity(opacity);
        return;
    }
    // What Bone::opacityForChildren gives, without visiting the bone's node.
    s.animatedOpacity = opacity;
    Node* d = s.display;
    if (!d) return;
    if (s.displayIsLeafSprite) {
        passAnimatedOpacityToLeaf(s);
    } else {
        passOpacityTo(d, multiplyOpacity(opacity, s.boneOpacity));
    }
}

void Armature::displayLooksChanged(int index) {
    BoneState& s = states_[static_cast<std::size_t>(index)];
    Node* d = s.display;
    s.displayIsLeafSprite = s.spriteDisplay && d->childCount() == 0;
    leafDrawings_[static_cast<std::size_t>(index)].stale = true;
}

void Armature::readLeafDrawing(int index) {
    BoneState& s = states_[static_cast<std::size_t>(index)];
    const Node* d = s.display;
    LeafDrawing& leaf = leafDrawings_[static_cast<std::size_t>(index)];
    leaf.stale = false;
    leaf.visible = d->isVisible();
    leaf.transform = d->toParentTransform();
    leaf.drawing = static_cast<const Sprite*>(d)->drawing();
    s.leafOpacity = d->displayedOpacity();
}

// Maps a bone's place in the data to its index here, through a table rebuilt by name when the bone
// list has changed. Gives -1 for an index out of range or a bone that is gone.
int Armature::boneForData(int dataIndex) {
    if (dataBonesStale_) {
        dataBones_.assign(data_ ? data_->bones.size() : 0, -1);
        for (std::size_t d = 0; d < dataBones_.size(); ++d) {
            const std::string& name = data_->bones[d].name;
            for (std::size_t i = 0; i < bones_.size(); ++i) {
                if (bones_[i]->name() == name) {
                    dataBones_[d] = static_cast<int>(i);
                    break;
                }
            }
        }
        dataBonesStale_ = false;
    }
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= dataBones_.size()) return -1;
    return dataBones_[static_cast<std::size_t>(dataIndex)];
}

// --- the walk ---------------------------------------------------------------------

void Armature::rebuildDrawOrder() {
    drawOrder_.clear();
    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) addDrawSteps(kids[i], -1);
    // The armature itself comes between children with negative z and the rest; the two loops need
    // children() sorted by z.
    drawOrder_.push_back(DrawStep{this, -1});
    for (; i < kids.size(); ++i) addDrawSteps(kids[i], -1);
    drawOrderStale_ = false;
}

// A bone's child bones and other children in their order (z, then arrival),
// with its display at 0 in front of those below 0, as the old holder node
// put it: in front of them, behind the others.
void Armature::addDrawSteps(Node* node, int parentBone) {
    Bone* bone = nullptr;
    // Children of the armature are looked up in bones_; below a bone, the parent bone can answer
    // directly. A node that is no bone becomes a single step placed in its parent's world.
    if (parentBone < 0) {
        auto it = std::find(bones_.begin(), bones_.end(), node);
        if (it != bones_.end()) bone = *it;
    } else {
        const Bone* parent = bones_[static_cast<std::size_t>(parentBone)];
        if (parent->isChildBone(node)) bone = static_cast<Bone*>(node);
    }
    if (!bone) {
        drawOrder_.push_back(DrawStep{node, parentBone});
        return;
    }
    const Node* shown = bone->displayNode();
    const std::vector<Node*>& kids = bone->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i)
        if (kids[i] != shown) addDrawSteps(kids[i], bone->index_);
    // The node is left null so that visit() takes the display the state holds at that time.
    drawOrder_.push_back(DrawStep{nullptr, bone->index_});
    for (; i < kids.size(); ++i)
        if (kids[i] != shown) addDrawSteps(kids[i], bone->index_);
}

void Armature::composeWorlds(const Affine& world) {
    const bool moved = !worldsValid_ || !sameTransform(world, lastWorld_);
    lastWorld_ = world;
    worldsValid_ = true;
    for (BoneState& s : states_) {
        const BoneState* parent = s.parent < 0 ? nullptr : &states_[static_cast<std::size_t>(s.parent)];
        s.moved = s.localChanged || (parent ? parent->moved : moved);
        if (s.moved) {
            s.world = (parent ? parent->world : world) * s.local;
            s.localChanged = false;
        }
        s.shown = s.visible && (!parent || parent->shown);
        // The draw pass visits a display that is not a leaf sprite next: its
        // node's fields start on their way now.
        if (s.display && !s.displayIsLeafSprite) prefetchNode(s.display);
    }
}

void Armature::visit(RenderContext& ctx, const Affine& parentWorld) {
    if (!isVisible()) return;
    const Affine world = parentWorld * toParentTransform();
    if (drawOrderStale_) rebuildDrawOrder();
    composeWorlds(world);
    for (const DrawStep& step : drawOrder_) {
        if (step.bone < 0) {
            if (step.node == this) {
                draw(ctx, world);
            } else {
                step.node->visit(ctx, world);
            }
            continue;
        }
        const BoneState& s = states_[static_cast<std::size_t>(step.bone)];
        if (!s.shown) continue;
        if (step.node) {
            step.node->visit(ctx, s.world);
        } else if (Node* d = s.display) {
            // A leaf sprite, as Node::visit draws one, from what it reported
            // of itself: the crowd's nodes lie all over memory.
            if (s.displayIsLeafSprite) {
                const LeafDrawing& leaf = leafDrawings_[static_cast<std::size_t>(step.bone)];
                if (leaf.stale) readLeafDrawing(step.bone);
                if (leaf.visible) leaf.drawing.draw(ctx, s.world * leaf.transform, s.leafOpacity);
            } else {
                d->visit(ctx, s.world);
            }
        }
    }
}

}  // namespace engine
