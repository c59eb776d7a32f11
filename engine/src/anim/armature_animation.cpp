#include "engine/anim/armature_animation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "anim/bone_state.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";

// A key's six channels (its offset's, then its opacity): the first four and the last two.
typedef float FourChannels __attribute__((vector_size(16)));
typedef double FourWideChannels __attribute__((vector_size(32)));
typedef float TwoChannels __attribute__((vector_size(8)));
typedef double TwoWideChannels __attribute__((vector_size(16)));
typedef int32_t FourMasks __attribute__((vector_size(16)));
static_assert(offsetof(KeyFrame, opacity) == offsetof(KeyFrame, offset) + sizeof(BoneTransform) &&
                  sizeof(BoneTransform) == 5 * sizeof(float) &&
                  offsetof(BoneTransform, scaleX) == 3 * sizeof(float),
              "a key's six channels lie side by side, a transform's first four before its last");

FourChannels firstChannels(const KeyFrame& k) {
    FourChannels c;
    std::memcpy(&c, &k.offset.x, sizeof c);
    return c;
}

TwoChannels lastChannels(const KeyFrame& k) {
    TwoChannels c;
    std::memcpy(&c, &k.offset.scaleY, sizeof c);
    return c;
}

// To the nearest whole number, halves away from zero (as lround) within 0..255.
uint8_t roundOpacity(float opacity) {
    return static_cast<uint8_t>(static_cast<double>(std::clamp(opacity, 0.f, 255.f)) + 0.5);
}

// a + (b - a) * u in each channel: the difference in float, the rest in double.
template <typename Channels, typename Wide>
Channels tween(Channels a, Channels b, double u) {
    const Wide step = __builtin_convertvector(b - a, Wide);
    return __builtin_convertvector(__builtin_convertvector(a, Wide) + step * u, Channels);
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
    for (const BoneTimeline& t : movement_->timelines) {
        const int index = owner_->boneForData(t.bone);
        if (index < 0) continue;
        // Data made by code, not read from a file, may lack what a step reads
        // without checking: its keys, or their spans (see measureSpans).
        if (t.frames.empty() || t.spans.size() != t.frames.size() + 1) {
            Log::error(kTag,
                       "armature \"%s\": movement \"%s\": the timeline of bone \"%s\" has %s; the bone keeps "
                       "its pose",
                       owner_->armatureName().c_str(), movement_->name.c_str(),
                       owner_->bones_[static_cast<std::size_t>(index)]->name().c_str(),
                       t.frames.empty() ? "no keys" : "no spans measured for its keys");
            continue;
        }
        Bone* bone = owner_->bones_[static_cast<std::size_t>(index)];
        int lastKey = -1, key = -1;
        // Rebinding after bones changed must not apply display keys again.
        for (const Binding& b : old) {
            if (b.bone == bone && b.keys == t.frames.data()) {
                lastKey = b.lastKey;
                key = b.key;
            }
        }
        bindings_.push_back(Binding{bone, t.frames.data(), t.spans.data(), index, lastKey, key, -1});
    }
    eventBones_.reserve(movement_->events.size());
    for (const FrameEventData& e : movement_->events) {
        const int index = owner_->boneForData(e.bone);
        eventBones_.push_back(index < 0 ? nullptr : owner_->bones_[static_cast<std::size_t>(index)]);
    }
}

void ArmatureAnimation::resetUntimedBones() {
    std::vector<bool> timed(owner_->bones_.size(), false);
    for (const Binding& b : bindings_) timed[static_cast<std::size_t>(b.index)] = true;
    for (std::size_t i = 0; i < owner_->bones_.size() && i < timed.size(); ++i) {
        const BoneState& s = owner_->states_[i];
        if (timed[i] || s.ignoresMovement) continue;
        owner_->poseBone(static_cast<int>(i), *s.setup);
        if (s.animatedOpacity != 255) owner_->setAnimatedOpacity(static_cast<int>(i), 255);
    }
}

namespace {

// The span holding `time` (a finite playhead), searched from `at`: the spans
// before the first key and after the last one reach to the infinities, so
// the search stays within them.
const KeySpan* spanAt(const KeySpan* at, double time) {
    while (time >= at->until) ++at;
    while (time < at->from) --at;
    return at;
}

}  // namespace

void ArmatureAnimation::applyPose() {
    // In three passes over the bound bones. The first samples the keys and
    // asks for what the displays whose opacity changes will need, the second
    // places the bones and hands a new opacity to the displays that run no
    // code on it (plain sprites without children, by then fetched), and only
    // the third calls out: a new opacity reaches any other display's
    // subtree, and a new display runs enter and exit hooks, which may change
    // the bones, so it goes by index and looks the bindings up again. A step
    // that leaves it no opacity and reaches no key naming a display skips it.
    BoneState* states = owner_->states_.data();
    // Nothing the first two passes write moves the playhead or the origin.
    const double time = time_;
    const Vec2 origin = owner_->skeletonOrigin_;
    bool callsOut = false;
    for (Binding& b : bindings_) {
        BoneState& s = states[b.index];
        if (s.ignoresMovement) {
            b.opacity = -1;
            continue;
        }
        // Most steps stay within the frames of the last key.
        const KeySpan* span = b.spans + (b.key + 1);
        if (!(time >= span->from && time < span->until)) {
            span = spanAt(span, time);
            b.key = static_cast<int>(span - b.spans) - 1;
        }
        const int key = b.key;
        // Before the first key the bone holds it.
        const KeyFrame& a = b.keys[std::max(key, 0)];
        FourChannels first = firstChannels(a);
        TwoChannels last = lastChannels(a);
        if (span->tweens) {
            const KeyFrame& z = b.keys[key + 1];
            const double u = (time - span->from) / span->length;
            first = tween<FourChannels, FourWideChannels>(first, firstChannels(z), u);
            last = tween<TwoChannels, TwoWideChannels>(last, lastChannels(z), u);
        }
        // Positions and the turn add to the setup pose's, scales multiply: both
        // in a vector, then the lanes picked by mask (a shuffle of them costs
        // a handful of instructions without SSE4's blends).
        FourChannels setup;
        std::memcpy(&setup, s.setup, sizeof setup);
        const FourChannels added = setup + first, multiplied = setup * first;
        const FourMasks sums = {-1, -1, -1, 0};
        const FourChannels placed = reinterpret_cast<FourChannels>(
            (reinterpret_cast<FourMasks>(added) & sums) | (reinterpret_cast<FourMasks>(multiplied) & ~sums));
        BoneTransform pose;
        std::memcpy(&pose.x, &placed, sizeof placed);
        pose.scaleY = s.setup->scaleY * last[0];
        s.setPose(pose);
        const int rounded = roundOpacity(last[1]);
        b.opacity = rounded;
        if (rounded != s.animatedOpacity && s.display) {
            // A plain sprite is handed its opacity in the next pass, reading one
            // line of it; any other display's cascade visits more of it.
            if (s.displayIsLeafSprite) {
                Armature::prefetchLeafDisplayOpacity(s.display);
            } else {
                prefetchNode(s.display);
            }
        }
        // A new key that shows no other display is only noted: the call-out
        // pass is for those that do (a lawn's bullets and zombies reach keys
        // every few steps, most of them naming no display).
        if (key != b.lastKey) {
            if (key >= 0 && a.display != KeyFrame::kKeepDisplay) {
                callsOut = true;
            } else {
                b.lastKey = key;
            }
        }
    }
    for (const Binding& b : bindings_) {
        if (b.opacity < 0) continue;
        BoneState& s = states[b.index];
        if (s.hasOwnTransform) {
            owner_->composeLocal(b.index);
        } else {
            s.composeLocal(s.parent < 0 ? origin : Vec2(), nullptr);
        }
        // Opacity that reaches no code of its own goes now (as setAnimatedOpacity
        // hands it, without the call); the rest waits for the call-outs.
        if (b.opacity != s.animatedOpacity) {
            if (s.opacityReachesCode()) {
                callsOut = true;
            } else {
                s.animatedOpacity = static_cast<uint8_t>(b.opacity);
                if (s.display) Armature::passAnimatedOpacityToLeaf(s);
            }
        }
    }
    if (!callsOut) return;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding b = bindings_[i];
        if (b.opacity < 0) continue;
        // Opacity cascades through the display's subtree: only when it changes.
        if (b.opacity != owner_->states_[static_cast<std::size_t>(b.index)].animatedOpacity)
            owner_->setAnimatedOpacity(b.index, static_cast<uint8_t>(b.opacity));
        if (b.key == b.lastKey) continue;
        if (i < bindings_.size() && bindings_[i].bone == b.bone) bindings_[i].lastKey = b.key;
        // A key naming a display the bone no longer has (removed by code) is ignored.
        const KeyFrame& a = b.keys[std::max(b.key, 0)];
        if (b.key >= 0 && a.display != KeyFrame::kKeepDisplay && a.display < b.bone->displayCount())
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
