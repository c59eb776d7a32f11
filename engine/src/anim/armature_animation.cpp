#include "engine/anim/armature_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";

float lerp(float a, float b, double u) {
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace

const std::string& ArmatureAnimation::currentMovementName() const {
    static const std::string none;
    return movement_ ? movement_->name : none;
}

int ArmatureAnimation::movementCount() const {
    const ArmatureData* d = owner_->data();
    return d ? static_cast<int>(d->movements.size()) : 0;
}

bool ArmatureAnimation::play(const std::string& movement, LoopMode loop) {
    const ArmatureData* d = owner_->data();
    int index = d ? d->movementIndex(movement) : -1;
    if (index < 0) {
        Log::error(kTag, "armature \"%s\": no movement \"%s\"", owner_->armatureName().c_str(),
                   movement.c_str());
        return false;
    }
    return start(index, loop);
}

bool ArmatureAnimation::playByIndex(int index, LoopMode loop) {
    if (index < 0 || index >= movementCount()) {
        Log::error(kTag, "armature \"%s\": no movement %d (it has %d)", owner_->armatureName().c_str(), index,
                   movementCount());
        return false;
    }
    return start(index, loop);
}

bool ArmatureAnimation::start(int index, LoopMode loop) {
    movement_ = &owner_->data()->movements[static_cast<std::size_t>(index)];
    movementIndex_ = index;
    loop_ = loop == LoopMode::AsAuthored ? movement_->loop : loop == LoopMode::Forever;
    time_ = 0.0;
    playing_ = true;
    pending_ = Pending::Start;
    ++generation_;
    bindings_.clear();  // a new movement applies its display keys afresh
    bind();
    resetUntimedBones();
    applyPose();
    return true;
}

bool ArmatureAnimation::gotoAndPlay(int frame) {
    if (!movement_) {
        Log::error(kTag, "armature \"%s\": gotoAndPlay(%d) before any movement was played",
                   owner_->armatureName().c_str(), frame);
        return false;
    }
    if (frame < 0 || frame >= movement_->duration) {
        Log::error(kTag, "armature \"%s\": movement \"%s\" has no frame %d (0..%d); clamped",
                   owner_->armatureName().c_str(), movement_->name.c_str(), frame, movement_->duration - 1);
        frame = std::clamp(frame, 0, movement_->duration - 1);
    }
    time_ = frame;
    playing_ = true;
    // A movement started this frame still announces its start.
    if (pending_ != Pending::Start) pending_ = Pending::Arrive;
    ++generation_;
    applyPose();
    return true;
}

void ArmatureAnimation::stop() {
    playing_ = false;
    pending_ = Pending::None;
    ++generation_;
}

void ArmatureAnimation::setSpeedScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.f) {
        Log::error(kTag, "armature \"%s\": speed scale %g is not allowed; 0 used",
                   owner_->armatureName().c_str(), static_cast<double>(scale));
        scale = 0.f;
    } else if (scale > kMaxSpeedScale) {
        Log::error(kTag, "armature \"%s\": speed scale %g is above %g; %g used",
                   owner_->armatureName().c_str(), static_cast<double>(scale),
                   static_cast<double>(kMaxSpeedScale), static_cast<double>(kMaxSpeedScale));
        scale = kMaxSpeedScale;
    }
    speedScale_ = scale;
}

void ArmatureAnimation::bind() {
    std::vector<Binding> old;
    old.swap(bindings_);
    eventBones_.clear();
    if (!movement_) return;
    const ArmatureData& data = *owner_->data();
    for (const BoneTimeline& t : movement_->timelines) {
        Bone* bone = owner_->bone(data.bones[static_cast<std::size_t>(t.bone)].name);
        if (!bone) continue;
        int lastKey = -1;
        // Rebinding after bones changed must not apply display keys again.
        for (const Binding& b : old)
            if (b.bone == bone && b.timeline == &t) lastKey = b.lastKey;
        bindings_.push_back(Binding{bone, &t, lastKey});
    }
    eventBones_.reserve(movement_->events.size());
    for (const FrameEventData& e : movement_->events)
        eventBones_.push_back(owner_->bone(data.bones[static_cast<std::size_t>(e.bone)].name));
}

void ArmatureAnimation::resetUntimedBones() {
    for (Bone* bone : owner_->bones()) {
        if (bone->ignoresMovement()) continue;
        bool timed =
            std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.bone == bone; });
        if (!timed) bone->applyPose(bone->data() ? bone->data()->setup : BoneTransform(), 255.f);
    }
}

void ArmatureAnimation::applyPose() {
    // By index: showing another display runs enter and exit hooks, which may change the bones.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding b = bindings_[i];
        if (b.bone->ignoresMovement()) continue;
        const std::vector<KeyFrame>& keys = b.timeline->frames;
        auto next = std::upper_bound(keys.begin(), keys.end(), time_,
                                     [](double t, const KeyFrame& k) { return t < k.frame; });
        const int key = static_cast<int>(next - keys.begin()) - 1;
        // Before the first key the bone holds it.
        const KeyFrame& a = keys[static_cast<std::size_t>(std::max(key, 0))];
        BoneTransform off = a.offset;
        float opacity = a.opacity;
        if (key >= 0 && a.tween && next != keys.end()) {
            const KeyFrame& z = *next;
            double u = (time_ - a.frame) / static_cast<double>(z.frame - a.frame);
            off.x = lerp(a.offset.x, z.offset.x, u);
            off.y = lerp(a.offset.y, z.offset.y, u);
            off.rotation = lerp(a.offset.rotation, z.offset.rotation, u);
            off.scaleX = lerp(a.offset.scaleX, z.offset.scaleX, u);
            off.scaleY = lerp(a.offset.scaleY, z.offset.scaleY, u);
            opacity = lerp(a.opacity, z.opacity, u);
        }
        const BoneTransform setup = b.bone->data() ? b.bone->data()->setup : BoneTransform();
        BoneTransform pose;
        pose.x = setup.x + off.x;
        pose.y = setup.y + off.y;
        pose.rotation = setup.rotation + off.rotation;
        pose.scaleX = setup.scaleX * off.scaleX;
        pose.scaleY = setup.scaleY * off.scaleY;
        b.bone->applyPose(pose, opacity);

        if (key == b.lastKey) continue;
        if (i < bindings_.size() && bindings_[i].bone == b.bone) bindings_[i].lastKey = key;
        // A key naming a display the bone no longer has (removed by code) is ignored.
        if (key >= 0 && a.display != KeyFrame::kKeepDisplay && a.display < b.bone->displayCount())
            b.bone->changeDisplay(a.display);
    }
}

bool ArmatureAnimation::stillCurrent(unsigned generation) const {
    return generation == generation_ && owner_->isRunning();
}

bool ArmatureAnimation::fireMovementEvent(MovementEventType type, unsigned generation) {
    if (movementListener_) {
        MovementListener listener = movementListener_;  // the callback may replace it
        listener(owner_, type, movement_->name);
    }
    return stillCurrent(generation);
}

bool ArmatureAnimation::fireFrameEvents(double lo, double hi, unsigned generation) {
    if (!frameListener_) return true;
    const std::vector<FrameEventData>& events = movement_->events;
    auto first = std::upper_bound(events.begin(), events.end(), lo,
                                  [](double t, const FrameEventData& e) { return t < e.frame; });
    for (auto i = static_cast<std::size_t>(first - events.begin());
         i < events.size() && events[i].frame <= hi; ++i) {
        RefPtr<Bone> bone(i < eventBones_.size() ? eventBones_[i] : nullptr);
        FrameEventListener listener = frameListener_;
        if (!listener) return true;
        listener(bone.get(), events[i].name, events[i].frame, currentFrameIndex());
        if (!stillCurrent(generation)) return false;
    }
    return true;
}

void ArmatureAnimation::step() {
    if (!movement_ || !playing_ || paused_) return;
    const unsigned generation = generation_;

    if (pending_ != Pending::None) {
        // The step a movement starts on shows its first frame: no advance.
        const Pending what = pending_;
        pending_ = Pending::None;
        if (what == Pending::Start && !fireMovementEvent(MovementEventType::Start, generation)) return;
        fireFrameEvents(time_ - 1.0, time_, generation);
        return;
    }

    const double rate = static_cast<double>(movement_->speed) * speedScale_;
    if (!(rate > 0.0)) return;
    const double duration = movement_->duration;
    const double from = time_;
    double to = from + rate;

    if (!loop_) {
        if (to < duration) {
            time_ = to;
            applyPose();
            fireFrameEvents(from, to, generation);
            return;
        }
        time_ = duration - 1.0;  // holds the last frame
        applyPose();
        if (!fireFrameEvents(from, time_, generation)) return;
        playing_ = false;
        fireMovementEvent(MovementEventType::Complete, generation);
        return;
    }

    int wraps = 0;
    while (to >= duration) {
        to -= duration;
        ++wraps;
    }
    time_ = std::max(to, 0.0);
    applyPose();
    if (wraps == 0) {
        fireFrameEvents(from, time_, generation);
        return;
    }
    // The rest of this pass, then for each wrap: the wrap, and the next pass up to where it got.
    if (!fireFrameEvents(from, duration - 1.0, generation)) return;
    for (int w = 1; w <= wraps; ++w) {
        if (!fireMovementEvent(MovementEventType::LoopComplete, generation)) return;
        if (!fireFrameEvents(-1.0, w < wraps ? duration - 1.0 : time_, generation)) return;
    }
}

}  // namespace engine
