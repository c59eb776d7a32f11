#pragma once
// What an armature keeps of each of its bones, in one array in bone order
// (parents before children): everything the animation step writes and the
// walk reads, so that neither has to visit the bones' nodes. A bone's node
// holds what game code sets (its own transform, opacity, colour, displays);
// it tells its armature when that changes.

#include <cmath>
#include <cstdint>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_data.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

// Asks for the first 128 bytes of a node (what a visit or an opacity change
// reads first) ahead of its use: the nodes of a crowd lie all over memory. A
// node starts anywhere in a cache line (the allocator aligns to 16 bytes), so
// those bytes touch three lines, not two.
inline void prefetchNode(const Node* n) {
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(n);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 127);
#else
    (void)n;
#endif
}

// Whether two transforms are the same, field by field (a walk composes the
// bones' worlds again only when the armature's changed).
inline bool sameTransform(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// What the walk keeps of a bone's display that is a plain sprite without
// children, as the display last reported (see Armature::displayLooksChanged),
// to draw it without reading its node. Beside the bones' states, not in them:
// the step, which reads those, has no use for it.
struct LeafDrawing {
    Affine transform;  // the display's toParentTransform()
    Sprite::Drawing drawing;
    bool visible = false;
    // The display reported a change since these were read: the walk reads
    // them again before drawing it (a frame may change a display many times,
    // or it may not be drawn at all).
    bool stale = true;
};

struct BoneState {
    // The movement's pose (setup pose plus key frames) and the cos and sin of its rotation.
    BoneTransform pose;
    float cosine = 1.f;
    float sine = 0.f;
    // In the parent bone's space (the armature's for a bone without parent):
    // the pose's position, the bone's own transform, the pose's turn and scale.
    Affine local;
    // The world transform the last walk composed.
    Affine world;
    // A leaf sprite display's displayed opacity (see displayIsLeafSprite), kept here,
    // where the step writes the key frames' opacity, rather than with the
    // rest of its drawing (LeafDrawing): it changes with the keys.
    uint8_t leafOpacity = 255;
    // The rest pose the keys are relative to: the data's, or the identity for a bone made by code.
    const BoneTransform* setup = nullptr;
    // The display to draw: shown and a child of the bone; null for none.
    Node* display = nullptr;
    int parent = -1;  // index of the parent bone
    // The key frames' opacity, and the one the bone's node hands its children
    // before that (its displayed opacity while it cascades): their product
    // reaches the display.
    uint8_t animatedOpacity = 255;
    uint8_t boneOpacity = 255;
    bool displayOnly = true;  // the bone's only child that is not a bone is its display (if any)
    // The display is a Sprite itself, not a kind of it: while it has no
    // children the walk draws it and the step hands it the key frames'
    // opacity without the calls through the vtable, as its node would.
    bool spriteDisplay = false;
    bool ignoresMovement = false;
    bool hasOwnTransform = false;  // the bone's own position, turn or scale is not the identity
    bool visible = true;           // the bone's node is
    bool shown = true;             // it and every parent bone are (as of the last walk)
    bool localChanged = true;      // since the last walk
    bool moved = false;            // the current walk composed a new world transform
    bool turnChanged = false;      // cosine and sine are of an earlier rotation

    // The display is a plain sprite without children, as it last reported
    // (code may give it some, which it reports: see
    // Armature::displayLooksChanged): what the walk draws and the step hands
    // opacity to itself.
    bool displayIsLeafSprite = false;

    // Whether a new key frame opacity for the bone reaches code of its own:
    // not when it goes to a plain sprite without children, or nowhere.
    bool opacityReachesCode() const { return !displayOnly || (display && !displayIsLeafSprite); }

    // A new pose; `local` follows it in composeLocal.
    void setPose(const BoneTransform& p) {
        // A bone that only moves or scales keeps its turn: cos and sin only follow the rotation.
        turnChanged = turnChanged || p.rotation != pose.rotation;
        pose = p;
    }

    // `local` from the pose, `origin` (where skeleton space sits: for a bone
    // without parent) and the bone's own transform, when it has one.
    void composeLocal(Vec2 origin, const Affine* own) {
        if (turnChanged) {
            const float rad = degreesToRadians(pose.rotation);
            cosine = std::cos(rad);
            sine = std::sin(rad);
            turnChanged = false;
        }
        Affine turn;  // as a node turns and scales (clockwise degrees)
        turn.a = cosine * pose.scaleX;
        turn.b = -sine * pose.scaleX;
        turn.c = sine * pose.scaleY;
        turn.d = cosine * pose.scaleY;
        const Vec2 at = Vec2(pose.x, pose.y) + origin;
        if (own) {
            local = Affine::translation(at.x, at.y) * *own * turn;
        } else {
            turn.tx = at.x;
            turn.ty = at.y;
            local = turn;
        }
        localChanged = true;
    }
};

inline void Armature::passAnimatedOpacityToLeaf(BoneState& s) {
    passOpacityToLeaf(s.display, multiplyOpacity(s.animatedOpacity, s.boneOpacity));
    s.leafOpacity = s.display->displayedOpacity();
}

}  // namespace engine
