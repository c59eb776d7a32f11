/*
 * Shows a plant that plays one strike movement from the moment it is built and hands the
 * movement's events to onLightMovementEvent.
 */
#include "game/actors/cPlantLight.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr int kAnimFlowerLight = 9;  // "animFlowerLight"
}  // namespace

cPlantLight* cPlantLight::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantLight>("light plant", row, col, use);
}

cPlantLight::cPlantLight(int row, int col, PlantUse use) : cPlant(row, col, PLANT_LIGHT, use) {
    m_body = createLawnArmature(kAnimFlowerLight);
    // The listener is set before the strike starts, so that its end cannot be missed.
    m_body->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            onLightMovementEvent(a, type, movement);
        });
    addPlantToLayer();
    playAnim(MOVE_STRIKE);
}
