#pragma once
// The scene-graph node. Children are kept sorted by z-order and then by order
// of arrival; they draw and receive touches in that order (last = front-most).
// A node's actions and schedules run only while it is part of the running
// scene and not paused; removal with clean-up stops them for good, though new
// ones can be started when the node is added back.

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class RenderContext;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;
    static Node* create();

    // --- identity -------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // --- geometry (parent space; rotation in degrees, clockwise) ----------
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    Vec2 anchor() const { return anchor_; }
    virtual void setAnchor(Vec2 a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);

    float scale() const { return scaleX_; }  // meaningful when both axes agree
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    virtual void setScale(float s) { setScale(s, s); }
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }

    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) {
        visible_ = v;
        looksChanged();
    }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- colour and opacity -----------------------------------------------
    uint8_t opacity() const { return opacity_; }
    uint8_t displayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(uint8_t o);
    Color3 color() const { return color_; }
    Color3 displayedColor() const { return displayedColor_; }
    virtual void setColor(Color3 c);
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool on);
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadesColor(bool on);

    // --- hierarchy --------------------------------------------------------
    // Each addChild refuses (with an error line, leaving the child as it was) a
    // null child, the node itself and a child that already has a parent.
    // Without a z the child keeps its own; among equal z it draws above the
    // children already there.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* parent() const { return parent_; }
    // Children in drawing order (z, then arrival).
    const std::vector<Node*>& children() const;
    std::size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    int zOrder() const { return z_; }
    unsigned arrivalOrder() const { return arrival_; }
    virtual bool isScene() const { return false; }
    // Walks up the parents to the root (the scene, when running).
    Node* root();

    // --- lifecycle --------------------------------------------------------
    bool isRunning() const { return running_; }
    // Called when the node (or an ancestor) becomes part of the running scene.
    virtual void onEnter();
    // Called when it leaves it.
    virtual void onExit();
    // Stops this node's actions and schedules, and those of its children.
    virtual void cleanup();

    // --- transforms -------------------------------------------------------
    Affine toParentTransform() const {
        if (transformDirty_ || placedByOwner_) return composeParentTransform();
        return toParent_;
    }
    Affine toWorldTransform() const;
    Affine toNodeTransform() const { return toWorldTransform().inverse(); }
    Vec2 toWorldSpace(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toNodeSpace(Vec2 world) const { return toNodeTransform().apply(world); }
    // The content rectangle in the parent's space.
    virtual Rect boundingBox() const;

    // --- actions ----------------------------------------------------------
    Action* run(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // --- scheduling -------------------------------------------------------
    // Calls frameUpdate(dt) once per frame, lower priority first.
    void enableFrameUpdate(int priority = 0);
    void disableFrameUpdate();
    virtual void frameUpdate(float dt) {}
    // Calls fn every `interval` seconds (0: every frame), `repeat` extra times
    // after the first (-1: forever), starting after `delay`.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key, int repeat = -1,
                  float delay = 0.f);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // Pauses this node's actions and schedules (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return userPaused_; }

    // --- drawing ----------------------------------------------------------
    // Draws this node alone; children are visited by visit().
    virtual void draw(RenderContext& ctx, const Affine& world) {}
    virtual void visit(RenderContext& ctx, const Affine& parentWorld);

  protected:
    // Called after the displayed colour/opacity changed, for nodes that draw.
    virtual void onDisplayedColorChanged() {}
    // Lets subclasses propagate to children they do not keep as children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3 parentColor);
    // The opacity children multiply theirs with: the displayed one when
    // cascading, else 255. A node may hand its children something else.
    virtual uint8_t opacityForChildren() const { return cascadeOpacity_ ? displayedOpacity_ : 255; }
    // Hands `child` (a child of a node of the caller's kind) a new parent opacity.
    static void passOpacityTo(Node* child, uint8_t opacity) { child->updateDisplayedOpacity(opacity); }
    // The same for a child without children of a kind that keeps Node's own
    // opacity handling (a plain node or sprite), without the calls through the vtable.
    static void passOpacityToLeaf(Node* leaf, uint8_t opacity) { leaf->takeParentOpacity(opacity); }
    // Asks for the one cache line passOpacityToLeaf reads and writes, ahead
    // of it: a crowd's displays lie all over memory, and the rest of a
    // display is not needed for that.
    static void prefetchLeafOpacity(const Node* leaf) { __builtin_prefetch(&leaf->opacity_); }
    // How two opacities (or colour channels) combine: a * b / 255, rounded.
    static uint8_t multiplyOpacity(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
    // Called after a child was added, removed or moved in the drawing order.
    virtual void childrenChanged() {}
    void markTransformDirty() {
        transformDirty_ = true;
        looksChanged();
    }

    // Called on the parent of a child that reports its looks (see
    // setReportsLooks) after its transform, visibility, displayed opacity or
    // colour, children or (for a sprite) its picture changed: for a parent
    // that keeps what it needs to draw the child itself.
    virtual void childLooksChanged(Node* child) {}
    // Whether `node` reports its looks to its parent.
    static void setReportsLooks(Node* node, bool on) { node->reportsLooks_ = on; }
    // Tells the parent, if this node reports its looks.
    void looksChanged() {
        if (reportsLooks_ && parent_) parent_->childLooksChanged(this);
    }

    // The transform of the node's own position, anchor, rotation and scale.
    Affine ownTransform() const;
    // For a node whose place in its parent is more than its own fields (a
    // bone, posed by its armature's movement): while on, toParentTransform()
    // answers placedTransform() instead of ownTransform().
    void setPlacedByOwner(bool on) { placedByOwner_ = on; }
    virtual Affine placedTransform() const { return ownTransform(); }

  private:
    Affine composeParentTransform() const;
    void takeParentOpacity(uint8_t parentOpacity) {
        displayedOpacity_ = multiplyOpacity(opacity_, parentOpacity);
    }
    // False, with an error line, for a child addChild refuses.
    bool acceptsChild(const Node* child) const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void sortChildren() const;
    void applyActivity();  // tells the scheduler and action manager whether we run

    // What every visit of the scene walk reads, together at the front so that
    // a walk over many nodes touches as few cache lines as it can (the
    // cascade flags fill a gap there: a display's opacity changes often).
    mutable std::vector<Node*> children_;
    mutable Affine toParent_;
    int z_ = 0;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    mutable bool rotationDirty_ = true;  // cos_ and sin_ are stale
    mutable bool childrenSorted_ = true;
    bool placedByOwner_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool reportsLooks_ = false;
    mutable float cos_ = 1.f, sin_ = 0.f;  // of rotation_, kept while it stays
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3 color_, displayedColor_;
    bool running_ = false;
    bool userPaused_ = false;

    Node* parent_ = nullptr;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace engine
