#include "anim/armature_stepper.h"

#include <algorithm>
#include <utility>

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
    for (Batch* batch : batches_) keepUntilEnd(*batch, armature);
}

void ArmatureStepper::keepUntilEnd(Batch& batch, Armature* armature) {
    auto it = std::find(batch.armatures.begin(), batch.armatures.end(), armature);
    if (it == batch.armatures.end()) return;  // joined after the batch was taken
    if (armature->referenceCount() == 0) {
        *it = nullptr;  // its destructor is running: nothing may reach it
        return;
    }
    armature->retain();
    batch.left.push_back(static_cast<std::size_t>(it - batch.armatures.begin()));
}

void ArmatureStepper::stepAll() {
    // The batch reuses the last frame's storage (a step begun from within a
    // step, by a callback ticking the director, starts with none). Retaining
    // the whole batch around the step would cost two more walks over
    // objects all over memory; only those that leave are retained.
    Batch batch;
    std::swap(batch, spareBatch_);
    std::vector<Armature*>& list = batch.armatures;
    list.assign(armatures_.begin(), armatures_.end());
    batches_.push_back(&batch);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + kObjectsAhead < list.size() && list[i + kObjectsAhead]) prefetchNode(list[i + kObjectsAhead]);
        if (i + kArraysAhead < list.size() && list[i + kArraysAhead]) prefetchArrays(list[i + kArraysAhead]);
        Armature* a = list[i];
        // Gone from the scene since the batch was taken (perhaps by another's callback).
        if (!a || !a->stepping_ || a->isPaused()) continue;
        a->animation().step();
    }
    batches_.pop_back();
    // Released in the order they were listed, as the whole batch used to be.
    std::sort(batch.left.begin(), batch.left.end());
    for (std::size_t i : batch.left) list[i]->release();
    list.clear();
    batch.left.clear();
    std::swap(batch, spareBatch_);
}

void ArmatureStepper::prefetchArrays(const Armature* a) {
    prefetchLines(&a->animation_, 2);
    prefetchLines(a->animation_.bindings_.data(), 2);
    prefetchLines(a->states_.data(), 4);
}

}  // namespace engine
