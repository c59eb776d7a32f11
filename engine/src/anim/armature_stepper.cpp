#include "anim/armature_stepper.h"

#include <algorithm>

#include "engine/anim/armature.h"
#include "engine/director.h"
#include "engine/runtime.h"

namespace engine {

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
    std::vector<Armature*> batch = armatures_;
    for (Armature* a : batch) a->retain();
    for (Armature* a : batch) {
        // Gone from the scene since the batch was taken (perhaps by another's callback).
        if (!a->stepping_ || a->isPaused()) continue;
        a->animation().step();
    }
    for (Armature* a : batch) a->release();
}

}  // namespace engine
