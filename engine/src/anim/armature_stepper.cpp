#include "anim/armature_stepper.h"

#include <algorithm>

#include "anim/bone_state.h"
#include "engine/anim/armature.h"
#include "engine/director.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// The armatures of a crowd, their bindings and their bones' states lie all
// over memory, and a step does little with each: while one steps, the
// objects a few places on are asked for, and the arrays of those nearer
// (whose objects, asked for earlier, are in cache by then).
constexpr std::size_t kObjectsAhead = 8;
constexpr std::size_t kArraysAhead = 4;

// An empty array has no storage (null): nothing to ask for, and no offset
// may be taken from it.
void prefetchLines(const void* p, int lines) {
#if defined(__GNUC__)
    if (!p) return;
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
#else
    (void)p;
    (void)lines;
#endif
}

}  // namespace

ArmatureStepper& ArmatureStepper::instance() {
    return Runtime::get("ArmatureStepper").armatureStepper();
}

ArmatureStepper::ArmatureStepper(Director& director) : director_(director) {
    hook_ = director_.addFrameHook(FramePhase::Animations, [this] { stepAll(); });
}

ArmatureStepper::~ArmatureStepper() {
    director_.removeFrameHook(hook_);
    for (Armature* a : armatures_) a->stepping_ = false;
}

void ArmatureStepper::add(Armature* armature) {
    if (armature->stepping_) return;
    armature->stepping_ = true;
    armatures_.push_back(armature);
}

void ArmatureStepper::remove(Armature* armature) {
    if (!armature->stepping_) return;
    armature->stepping_ = false;
    armatures_.erase(std::find(armatures_.begin(), armatures_.end(), armature));
}

void ArmatureStepper::stepAll() {
    // The batch reuses the last frame's storage (a step begun from within a
    // step, by a callback ticking the director, starts with none).
    std::vector<Armature*> batch;
    batch.swap(spareBatch_);
    batch.assign(armatures_.begin(), armatures_.end());
    for (Armature* a : batch) a->retain();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i + kObjectsAhead < batch.size()) prefetchNode(batch[i + kObjectsAhead]);
        if (i + kArraysAhead < batch.size()) prefetchArrays(batch[i + kArraysAhead]);
        Armature* a = batch[i];
        // Gone from the scene since the batch was taken (perhaps by another's callback).
        if (!a->stepping_ || a->isPaused()) continue;
        a->animation().step();
    }
    for (Armature* a : batch) a->release();
    batch.clear();
    spareBatch_.swap(batch);
}

void ArmatureStepper::prefetchArrays(const Armature* a) {
    prefetchLines(&a->animation_, 2);
    prefetchLines(a->animation_.bindings_.data(), 2);
    prefetchLines(a->states_.data(), 4);
}

}  // namespace engine
