#include "game/actors/cBulletSlow.h"

#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"

namespace {
constexpr int kAnimBulletSlow = 14;  // "animBulletSlow": 0 flight, 1 impact
}

cBulletSlow::cBulletSlow(int row, int col) : cBullet(BULLET_SLOW, row, col, kAnimBulletSlow, 0) {}

void cBulletSlow::update() {
    cBullet::update();
    // At game speed 2 the 60 frames last 30 updates; uneven steps can end below zero, so test with
    // > 0.
    if (m_boostTimer > 0 && m_hasHit) m_boostTimer -= m_game_speed;
}

void cBulletSlow::boost() {
    m_boostTimer = BOOST_FRAMES;
    m_isBoosted = true;
    m_armature->setScale(BOOST_SCALE);
}

void cBulletSlow::reset(int x, int y, int targetY) {
    cBullet::reset(x, y, targetY);
    m_hasHit = false;
}
