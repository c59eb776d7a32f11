/*
 * Builds skeletons and random draws for the lawn's actors, with fallbacks that keep the results
 * usable.
 */
#include "game/actors/LawnArmature.h"

#include <cmath>

#include "core/GameHelpers.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/random.h"

engine::Armature* createLawnArmature(int animId) {
    const std::string name = getAnim(animId);
    engine::Armature* armature = nullptr;
    // An empty name or a failed registration skips the named create, and the empty armature below
    // takes over, so setScaleAnim has one to size.
    if (!name.empty() && engine::ArmatureDataManager::instance().addArmatureFile(getExportFromAnim(animId)))
        armature = engine::Armature::create(name);
    if (!armature) armature = engine::Armature::create();
    setScaleAnim(armature);
    return armature;
}

float lawnRandom() {
    // A fraction just below 1 rounds to 1 in single precision; keep it below.
    const float r = static_cast<float>(engine::Random::global().nextFraction());
    return r < 1.f ? r : std::nextafter(1.f, 0.f);
}

float lawnRandomMinus1To1() {
    // A draw of 0 gives -1 and 0.75 gives 0.5; 1 stays out because lawnRandom stays below 1.
    return 2.f * lawnRandom() - 1.f;
}
