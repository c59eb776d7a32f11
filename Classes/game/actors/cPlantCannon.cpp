#include "game/actors/cPlantCannon.h"

#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LaneScan.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ShotSquash.h"

namespace {
constexpr int kAnimCannon = 3;          // "animCannon"
constexpr int kAnimCannonUpgrade = 25;  // "animCannon_upgrade1"
constexpr int kUpgradedPower = 3;       // peas a shot once upgraded
constexpr float kScatterY = 6.f;        // a boost pea's scatter, up or down
constexpr float kScatterX = 30.f;       // and forward
constexpr float kSpreadStep = 10.f;     // between the three heights of a volley
}  // namespace

cPlantCannon* cPlantCannon::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantCannon>("gun", row, col, use);
}

cPlantCannon::cPlantCannon(int row, int col, PlantUse use) : cPlant(row, col, PLANT_GUN, use) {
    m_body = createLawnArmature(kAnimCannon);
    m_gunBone = m_body->bone("cannon");
    addPlantToLayer();
    addBoostToLayer();
    buildActions();
    m_power = 1;
}

cPlantCannon::~cPlantCannon() {
    // The squashes run on a bone of the body and fire into this plant.
    if (m_body) m_body->cleanup();
}

void cPlantCannon::buildActions() {
    m_shotSequence = shotSquash(SQUASH_SECONDS, [this] { shootCannon(); });
    // Each volley has its own sequence, so starting one never reuses an action that may still be
    // running from the volley before.
    for (engine::RefPtr<engine::Sequence>& volley : m_boostVolleys)
        volley = shotSquash(BOOST_SQUASH_SECONDS, [this] { shootBulletBoost(); });
    m_shotRepeat = engine::Repeat::create(m_shotSequence.get(), static_cast<unsigned>(m_power));
}

void cPlantCannon::update() {
    cPlant::update();
    updateShooter();
}

void cPlantCannon::updateShooter() {
    bool forced = false;
    if (m_isBoosting) {
        // This is set before the boost can end below, so the update that ends the boost still
        // counts as forced.
        forced = true;
        if (m_boostDelay >= 1) {
            m_boostDelay -= m_game_speed;
        } else if (m_boostCount > 0) {
            m_boostDelay = FRAME_DELAY_BOOSTING[1];
            m_shootTimer = TIME_SHOOT_DELAY[0];
        } else {
            endBoost();
        }
    }
    if (m_shootTimer < TIME_SHOOT_DELAY[0]) {
        m_shootTimer += m_game_speed;
        return;
    }
    // With no enemy ahead the timer stays full, so the first shot leaves as soon as one appears.
    if (!isEnemyAhead(m_row, m_col) && !forced) return;
    m_isShooting = true;
    if (m_gunBone) {
        if (!m_isBoosting && m_power < 2) {
            m_gunBone->run(m_shotSequence.get());
        } else if (!m_isBoosting) {
            // The repeat count is fixed when the action is made, so it is built anew from the
            // current m_power. With a power of 3 the squash runs three times and each end fires
            // one pea.
            m_shotRepeat = engine::Repeat::create(m_shotSequence.get(), static_cast<unsigned>(m_power));
            m_gunBone->run(m_shotRepeat.get());
        } else if (m_volleyIndex < BOOST_VOLLEYS) {
            m_gunBone->run(m_boostVolleys[m_volleyIndex].get());
            m_volleyIndex += 1;
        }
    }
    // shootCannon clears the timer again as each squash ends, so the wait before the next normal
    // shot runs from the last pea.
    m_shootTimer = 0;
    // The boost count is in peas, not volleys: a count of 60 lasts for 20 volleys.
    if (m_boostCount > 0) m_boostCount -= BOOST_VOLLEY_PEAS;
}

void cPlantCannon::shootCannon() {
    m_shootTimer = 0;
    m_isShooting = false;
    if (!m_gunBone) return;
    const engine::Vec2 p = m_gunBone->worldPosition();
    // A normal squash begun just before a boost can end during it, so the pea type is chosen at
    // this moment.
    const int type = m_isBoosting && isUpgraded() ? BULLET_FIRE_PEA : BULLET_PEA;
    createPooledBullet(m_row, m_col, engine::Vec2(p.x + MUZZLE_OFFSET, p.y), static_cast<int>(p.y), type);
}

void cPlantCannon::shootBulletBoost() {
    m_isShooting = false;
    if (!m_gunBone) return;
    const int type = isUpgraded() ? BULLET_FIRE_PEA : BULLET_PEA;
    for (int i = 0; i < BOOST_VOLLEY_PEAS; ++i) {
        // The cast drops the fraction, so dy stays within 6 pixels either way, while dx below only
        // pushes the pea forward, by less than 30.
        const int dy = static_cast<int>(lawnRandomMinus1To1() * kScatterY);
        const int dx = static_cast<int>(lawnRandom() * kScatterX);
        const engine::Vec2 p = m_gunBone->worldPosition();
        const int x = static_cast<int>(p.x + MUZZLE_OFFSET + static_cast<float>(dx));
        const int y =
            static_cast<int>(p.y + static_cast<float>(m_boostSpread) * kSpreadStep + static_cast<float>(dy));
        if (cBullet* pea = createPooledBullet(
                m_row, m_col, engine::Vec2(static_cast<float>(x), static_cast<float>(y)), y, type)) {
            pea->m_speed = SPEED_BULLET[BULLET_SLOW] + BOOST_PEA_SPEED_BONUS;
            pea->getArmature()->animation().setSpeedScale(2.f);
        }
        // The height goes 0, 1, -1 and back to 0, which puts the peas at 0, +10 and -10 before
        // scatter. Three peas make one full round, so every volley covers all three heights.
        m_boostSpread = m_boostSpread == 0 ? 1 : (m_boostSpread == 1 ? -1 : 0);
    }
}

void cPlantCannon::startBoost() {
    cPlant::startBoost();
    // The index stays at BOOST_VOLLEYS after a full boost; without this reset a second boost would
    // run no volleys.
    m_volleyIndex = 0;
}

void cPlantCannon::levelUp() {
    rebuildBody(kAnimCannonUpgrade, 0.f, [this](engine::Armature* body) {
        m_gunBone = body->bone("cannon");
        m_subBone = body->bone("cannon_sub");
    });
    m_power = kUpgradedPower;
    cPlant::levelUp();
}
