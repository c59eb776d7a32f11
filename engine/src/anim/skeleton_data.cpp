#include "engine/anim/skeleton_data.h"

#include <limits>

namespace engine {

void BoneTimeline::measureSpans() {
    constexpr double kForever = std::numeric_limits<double>::infinity();
    spans.assign(frames.size() + 1, KeySpan{-kForever, kForever, 1.0, false});
    for (std::size_t k = 0; k < frames.size(); ++k) {
        KeySpan& s = spans[k + 1];
        s.from = frames[k].frame;
        spans[k].until = frames[k].frame;
        if (k + 1 < frames.size() && frames[k].tween) {
            s.tweens = true;
            s.length = static_cast<double>(frames[k + 1].frame - frames[k].frame);
        }
    }
}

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
