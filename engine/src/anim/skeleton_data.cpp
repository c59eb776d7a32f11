/*
 * Linear searches by bone index or name: the first match wins, and a miss gives null or -1, to be
 * tested before use.
 */
#include "engine/anim/skeleton_data.h"

namespace engine {

// The result points into `timelines`, so it lasts only until that vector changes.
const BoneTimeline* MovementData::timelineFor(int bone) const {
    for (const BoneTimeline& t : timelines)
        if (t.bone == bone) return &t;
    return nullptr;
}

int ArmatureData::boneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int ArmatureData::movementIndex(const std::string& name) const {
    for (std::size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
