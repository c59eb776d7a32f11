/*
 * Steers a carrot by what its lane holds. Each update runs the base flight, turns the look by the
 * current target, then scans the lane and sets the target that the next frame will use.
 */
#include "game/actors/cBulletCactus.h"

#include <cmath>

#include "engine/anim/armature.h"
#include "engine/sprite.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LaneScan.h"
#include "game/actors/LawnBoard.h"

namespace {
constexpr int kAnimBulletCarrot = 38;  // "animBullet_carrot": 0 impact, 1 flight
constexpr int kMoveImpact = 0;
constexpr int kMoveFlight = 1;
constexpr float kDegreesPerRadian = 180.f / 3.14159265358979f;
}  // namespace

cBulletCactus::cBulletCactus(int row, int col)
    : cBullet(BULLET_CARROT, row, col, kAnimBulletCarrot, kMoveFlight) {
    m_carrotSprite = engine::Sprite::createWithFrameName(CARROT_FRAME);
    m_carrotSprite->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_armature->addChild(m_carrotSprite.get());
}

void cBulletCactus::update() {
    cBullet::update();
    // The exact comparison works because level flight copies m_posY into m_targetY below.
    if (m_targetY == m_posY) {
        m_armature->setRotation(0.f);
    } else {
        // The signed angle from the target point to the bullet's, both seen from the screen's origin.
        const float cross = m_targetX * m_posY - m_targetY * m_posX;
        const float dot = m_targetX * m_posX + m_targetY * m_posY;
        // A bullet at (400, 200) with its target at (400, 272) gives cross -28800 and dot 214400,
        // about -7.7 degrees.
        m_armature->setRotation(std::atan2(cross, dot) * kDegreesPerRadian);
    }
    const LaneMark mark = firstMarkAhead(m_row, m_col);
    // With nothing ahead the last target stays, so a carrot already rising goes on to that height.
    if (!mark.found()) return;
    if (mark.balloon) {
        // This is the bullet's own column, not the balloon's, so the target x moves along with the
        // carrot.
        const engine::Vec2 centre =
            cellCentre(engine::Vec2(static_cast<float>(m_col), static_cast<float>(m_row)));
        m_targetX = centre.x;
        m_targetY = centre.y + BALLOON_RISE;
        m_aimAtBalloon = true;
    } else {
        m_targetY = m_posY;
        m_aimAtBalloon = false;
    }
}

// The base version is not called, since it would play movement 1 on a hit, which is the flight
// here.
void cBulletCactus::setState(int state) {
    m_state = state;
    if (state == STATE_HIT) {
        m_armature->animation().playByIndex(kMoveImpact);
        m_carrotSprite->setVisible(false);
    } else if (state == STATE_REMOVED) {
        m_armature->setVisible(false);
    }
}

void cBulletCactus::reset(int x, int y, int targetY) {
    cBullet::reset(x, y, targetY);
    // The base reset has just started movement 0, the impact in this animation, so the flight must
    // be started after it.
    m_armature->animation().playByIndex(kMoveFlight);
    m_carrotSprite->setVisible(true);
    m_aimAtBalloon = false;
}
