#include "game/actors/cPlantFlower.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cSun.h"

namespace {
constexpr const char* kTag = "cPlantFlower";
constexpr int kAnimFlower = 2;           // "animFlower"
constexpr int kAnimFlowerUpgraded = 27;  // "animFlower_upgraded"
constexpr int kUpgradedPower = 2;        // suns a cycle once upgraded
}  // namespace

cPlantFlower* cPlantFlower::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantFlower>("sun flower", row, col, use);
}

cPlantFlower::cPlantFlower(int row, int col, PlantUse use) : cPlant(row, col, PLANT_SUN_FLOWER, use) {
    makeGlowingBody(kAnimFlower, "head_light");
    addPlantToLayer();
    addBoostToLayer();
    m_power = 1;
}

void cPlantFlower::update() {
    cPlant::update();
    updateBornSun();
}

void cPlantFlower::updateBornSun() {
    if (m_isBoosting) {
        if (m_boostDelay >= 1) {
            m_boostDelay -= m_game_speed;
        } else {
            m_produceTimer = PRODUCE_CYCLE;  // a batch in this same frame
            m_boostCount -= 1;
            m_boostDelay = FRAME_DELAY_BOOSTING[0];
            // The boost ends only on an exact 0, so the count must start at 1 or more. From 2, the
            // first batch leaves 1 and keeps the glow, and the second leaves 0 and ends the boost,
            // yet its suns are still made below.
            if (m_boostCount != 0) {
                setGlowOpacity(255);
            } else {
                setGlowOpacity(0);
                endBoost();
            }
        }
    }
    if (!advanceProduction()) return;
    // During a boost the head stays lit between batches, so only a normal cycle darkens it here.
    if (!m_isBoosting) setGlowOpacity(0);
    makeSuns();
}

void cPlantFlower::makeSuns() {
    if (!m_batchNodeAnimSun) {
        engine::Log::error(kTag, "no sun layer: the sun flower on (row %d, column %d) makes no sun", m_row,
                           m_col);
        return;
    }
    for (int i = 0; i < m_power; ++i) {
        cSun* sun = cSun::create(m_posX, m_posY + static_cast<int>(SUN_RISE), cSun::TYPE_FROM_PLANT);
        sun->m_fastJump = m_isBoosting;
        m_batchNodeAnimSun->addChild(sun, Z_SUN);
        m_list_suns.add(sun);
        sun->setState(cSun::STATE_LAWN);
    }
}

void cPlantFlower::levelUp() {
    // The light bones must be taken from the new body. They start hidden so that the flower does
    // not glow before its cycle calls for it, and a missing bone is skipped.
    rebuildBody(kAnimFlowerUpgraded, 0.f, [this](engine::Armature* body) {
        body->setCascadesOpacity(false);
        m_glowBone = body->bone("Head_light");
        m_glowBone2 = body->bone("Head_light1");
        if (m_glowBone) m_glowBone->setOpacity(0);
        if (m_glowBone2) m_glowBone2->setOpacity(0);
    });
    m_power = kUpgradedPower;
    cPlant::levelUp();
}
