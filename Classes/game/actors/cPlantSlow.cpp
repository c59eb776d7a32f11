#include "game/actors/cPlantSlow.h"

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
constexpr int kAnimFlowerSlow = 5;       // "animFlowerSlow"
constexpr int kAnimCannonUpgrade2 = 30;  // "animCannon_upgrade2"
constexpr int kUpgradedPower = 3;        // lanes fired once upgraded
}  // namespace

cPlantSlow* cPlantSlow::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantSlow>("frozen gun", row, col, use);
}

cPlantSlow::cPlantSlow(int row, int col, PlantUse use) : cPlant(row, col, PLANT_FROZEN_GUN, use) {
    m_body = createLawnArmature(kAnimFlowerSlow);
    m_gunBone = m_body->bone("cannon");
    addPlantToLayer();
    addBoostToLayer();
    m_power = 1;
}

void cPlantSlow::update() {
    cPlant::update();
    updateShooter();
}

bool cPlantSlow::isEnemyInLanes() const {
    if (isEnemyAhead(m_row, m_col)) return true;
    return isUpgraded() && (isEnemyAhead(m_row - 1, m_col) || isEnemyAhead(m_row + 1, m_col));
}

void cPlantSlow::updateShooter() {
    bool forced = false;
    if (m_isBoosting) {
        forced = true;
        // Plain frames: the game speed does not shorten this wait.
        if (m_boostDelay > 0) {
            m_boostDelay -= 1;
        } else if (m_boostDelay == 0) {
            m_boostCount -= 1;
            // The -1 parks the countdown: neither branch matches it, so the timer is filled early
            // only once in a boost.
            m_boostDelay = -1;
            m_shootTimer = TIME_SHOOT_DELAY[1];
        }
    }
    if (m_shootTimer < TIME_SHOOT_DELAY[1]) {
        m_shootTimer += m_game_speed;
        return;
    }
    if (!isEnemyInLanes() && !forced) return;
    m_isShooting = true;
    // Here m_power counts lanes: 1 gives the middle shot alone, 3 adds the upper and lower ones.
    // On the first or last lane the shot that would leave the lawn is skipped. The side squashes
    // start after a wait, so the balls come out one after another.
    for (int k = 0; k < m_power; ++k) {
        if (k == 0 && m_gunBone) {
            m_gunBone->run(shotSquash(SQUASH_SECONDS, [this] { shootSlow(); }));
        } else if (k == 1 && m_row > 0 && m_upperBone) {
            const float wait = m_isBoosting ? UPPER_WAIT_BOOSTED_SECONDS : UPPER_WAIT_SECONDS;
            m_upperBone->run(shotSquash(
                SQUASH_SECONDS, [this] { shootSlow3(); }, wait));
        } else if (k == 2 && m_row < NUM_LANES - 1 && m_lowerBone) {
            const float wait = m_isBoosting ? LOWER_WAIT_BOOSTED_SECONDS : LOWER_WAIT_SECONDS;
            m_lowerBone->run(shotSquash(
                SQUASH_SECONDS, [this] { shootSlow2(); }, wait));
        }
    }
    m_shootTimer = 0;
}

void cPlantSlow::shootSlow() {
    shootInto(m_row);
}

void cPlantSlow::shootSlow3() {
    shootInto(m_row - 1);
}

void cPlantSlow::shootSlow2() {
    shootInto(m_row + 1);
}

void cPlantSlow::shootInto(int row) {
    m_isShooting = false;
    // Each ball restarts the wait, so an upgraded plant counts from its last side shot, not from
    // the start of the volley.
    m_shootTimer = 0;
    if (!m_gunBone) return;
    // Every ball leaves from the middle gun; the side ones glide into their lanes.
    const engine::Vec2 p = m_gunBone->worldPosition();
    cBullet* ball = createPooledBullet(row, m_col, engine::Vec2(p.x + MUZZLE_OFFSET, p.y),
                                       static_cast<int>(p.y), BULLET_SLOW);
    if (!ball) return;
    // The ball belongs to the target lane but starts at the plant's own height. A ball for row 1
    // from a plant on row 2 is therefore set to row 2 first.
    ball->setPosY(m_row);
    if (!m_isBoosting) return;
    ball->boost();
    // The boost ends only after a ball has really been created; if the pool gives none, the plant
    // stays boosted and a later shot can still use it.
    endBoost(BOOST_END_WAIT_SECONDS);
}

void cPlantSlow::levelUp() {
    m_power = kUpgradedPower;
    // The side bones are null until this point, which also keeps the side shots from running on
    // the first body.
    rebuildBody(kAnimCannonUpgrade2, 0.f, [this](engine::Armature* body) {
        m_gunBone = body->bone("Cannon1");
        m_lowerBone = body->bone("Cannon2");
        m_upperBone = body->bone("Cannon3");
    });
    cPlant::levelUp();
}
