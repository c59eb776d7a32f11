#pragma once
// What a skeleton export file holds, as SkeletonParser reads it. The format is
// described in docs/assets.md. Once loaded the data never changes; the
// data manager and every armature made from it share it, so an armature keeps
// working after its file has been unregistered.

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// A local transform: position in the parent's space, rotation in degrees
// (clockwise, as for nodes), then scale.
struct BoneTransform {
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
};

// One picture a bone can show.
struct DisplayData {
    enum class Kind { Empty, Frame, Image };
    Kind kind = Kind::Empty;
    std::string name;         // sprite-frame name (Frame) or image file (Image)
    BoneTransform transform;  // placement in the bone's space
};

struct BoneData {
    std::string name;
    int parent = -1;      // index of an earlier bone; -1 hangs from the armature
    BoneTransform setup;  // the rest pose, relative to the parent
    int z = 0;            // draw order among the parent's display and other children
    int display = -1;     // shown at creation; -1 none
    std::vector<DisplayData> displays;
};

// A key of one bone's timeline. Values are relative to the bone's setup pose:
// x, y and rotation are added, scales multiply; opacity (0..255) multiplies
// the bone's display. Between two keys every channel is tweened linearly
// unless the earlier key has tween false (then it holds until the next).
struct KeyFrame {
    static constexpr int kKeepDisplay = -2;

    int frame = 0;
    BoneTransform offset;
    float opacity = 255.f;
    int display = kKeepDisplay;  // shown on reaching this key; -1 hides; kKeepDisplay leaves it
    bool tween = true;
};

// The frames one key of a timeline holds for, as a step samples them: from
// the key's frame up to the next key's, and their count as the tween divides
// by it (1 when the key holds). Worked out once when the file is read, so
// that telling where a playhead stands takes neither a search nor a
// conversion of the keys' frames.
struct KeySpan {
    double from;
    double until;
    double length;
    bool tweens;
};

struct BoneTimeline {
    int bone = -1;                 // index into ArmatureData::bones
    std::vector<KeyFrame> frames;  // strictly increasing frames, at least one
    // One more than frames: the first stands before the first key (from
    // minus infinity, holding it), the last key's reaches to infinity.
    std::vector<KeySpan> spans;

    // Fills `spans` from `frames`: whoever fills those calls it.
    void measureSpans();
};

struct FrameEventData {
    int frame = 0;
    int bone = -1;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 1;  // frames 0 .. duration - 1
    bool loop = false;
    float speed = 1.f;  // frames per tick at speed scale 1
    std::vector<BoneTimeline> timelines;
    std::vector<FrameEventData> events;  // by frame, then file order

    const BoneTimeline* timelineFor(int bone) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<MovementData> movements;
    // The content rectangle in skeleton space: the armature's content size and
    // what its anchor refers to. Without one the content size is zero and the
    // skeleton's origin is the armature's origin.
    bool hasBounds = false;
    Rect bounds;

    int boneIndex(const std::string& name) const;
    int movementIndex(const std::string& name) const;
};

// Everything one export file declares.
struct SkeletonFile {
    std::vector<std::string> sheets;  // as written: relative to the export file's folder
    bool sheetsGiven = false;         // false: the conventional "<name>0.plist" beside it, if present
    std::vector<ArmatureData> armatures;
};

}  // namespace engine
