#include "game/actors/LawnArmature.h"

#include "core/GameHelpers.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/random.h"

engine::Armature* createLawnArmature(int animId) {
    const std::string name = getAnim(animId);
    engine::Armature* armature = nullptr;
    if (!name.empty() && engine::ArmatureDataManager::instance().addArmatureFile(getExportFromAnim(animId)))
        armature = engine::Armature::create(name);
    if (!armature) armature = engine::Armature::create();
    setScaleAnim(armature);
    return armature;
}

float lawnRandom() {
    return static_cast<float>(engine::Random::global().nextFraction());
}

float lawnRandomMinus1To1() {
    return 2.f * lawnRandom() - 1.f;
}
