#include "anim/armature_stepper.h"

#include <algorithm>

#include "engine/anim/armature.h"
#include "engine/director.h"

namespace engine {

ArmatureStepper& ArmatureStepper::instance() {
    // Never destroyed: armatures may be released by other statics at exit.
    static ArmatureStepper* stepper = new ArmatureStepper();
    return *stepper;
}

void ArmatureStepper::ensureHook() {
    if (!hookAlive_.expired()) return;
    auto alive = std::make_shared<int>(0);
    hookAlive_ = alive;
    Director::instance().addFrameHook(FramePhase::Animations,
                                      [alive] { ArmatureStepper::instance().stepAll(); });
}

void ArmatureStepper::add(Armature* armature) {
    ensureHook();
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
