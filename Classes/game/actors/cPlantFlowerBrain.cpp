#include "game/actors/cPlantFlowerBrain.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr const char* kTag = "cPlantFlowerBrain";
constexpr int kAnimFlower = 2;  // "animFlower"
}  // namespace

cPlantFlowerBrain* cPlantFlowerBrain::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantFlowerBrain>("brain flower", row, col, use);
}

cPlantFlowerBrain::cPlantFlowerBrain(int row, int col, PlantUse use)
    : cPlant(row, col, PLANT_SUN_FLOWER, use) {
    m_power = BRAIN_STOCK;
    makeGlowingBody(kAnimFlower, "head_light");
    addPlantToLayer();
}

void cPlantFlowerBrain::HandleEating(int) {
    // One brain a bite when the draw is below a half, else two; what is left with the last bite.
    int brains = static_cast<int>(1.f + 2.f * lawnRandom());
    if (m_health > 0) {
        // The stock never goes below nothing: a flower bitten more often than
        // usual still gives its BRAIN_STOCK brains and no more.
        if (brains > m_power) brains = m_power > 0 ? m_power : 0;
        m_power -= brains;
    } else {
        brains = m_power > 0 ? m_power : 0;
        m_power = 0;
    }
    BoardServices* board = BoardServices::current();
    if (!board) {
        if (brains > 0) engine::Log::error(kTag, "no puzzle to give %d brains to", brains);
        return;
    }
    for (int i = 0; i < brains; ++i) board->GenBrain(m_body->position());
}
