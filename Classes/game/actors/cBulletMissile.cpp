#include "game/actors/cBulletMissile.h"

#include <cmath>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {
constexpr int kAnimMissile = 42;    // "animBullet_carrot_boost": 0 rising, 1 falling
constexpr int kAnimExplosion = 43;  // "animBullet_carrot_boost_explose": 0 landing mark, 1 explosion
constexpr int kMoveRising = 0, kMoveFalling = 1;
constexpr int kMoveMark = 0, kMoveExplosion = 1;
}  // namespace

cBulletMissile::cBulletMissile(int row, int col)
    : cBullet(BULLET_MISSILE, row, col, kAnimMissile, kMoveRising) {
    m_explosion = createLawnArmature(kAnimExplosion);
    m_explosion->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_explosion->setVisible(false);
    m_explosion->animation().setMovementListener(
        [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            // The end of the landing mark would arrive here as well; the name test keeps it from
            // removing a missile that is still falling.
            if (type != engine::MovementEventType::Complete || movement != EXPLOSION_END) return;
            m_explosion->setVisible(false);
            setState(STATE_REMOVED);
        });
    addChild(m_explosion.get());
}

cBulletMissile::~cBulletMissile() {
    // The listener captures this, so it must not outlast the missile if something else still holds
    // the armature.
    if (m_explosion) m_explosion->animation().setMovementListener(nullptr);
}

void cBulletMissile::endBoom() {
    if (m_phase == PHASE_EXPLODING) m_phase = PHASE_EXPLODED;
}

void cBulletMissile::update() {
    // Must come first: PHASE_EXPLODING is set further down and has to last until the next update
    // for the zombies to be hurt.
    endBoom();
    if (m_state == STATE_FLYING && m_phase == PHASE_RISING) {
        m_posY += m_speed * static_cast<float>(m_game_speed);
        if (m_posY > TURN_Y) {
            m_phase = PHASE_FALLING;
            m_armature->animation().playByIndex(kMoveFalling);
            m_posX = CELL_X0 + CELL_WIDTH * static_cast<float>(m_col);
            m_explosion->setPosition(m_posX, m_targetY);
            m_explosion->setVisible(true);
            m_explosion->animation().playByIndex(kMoveMark);
        }
    } else if (m_state == STATE_FLYING && m_phase == PHASE_FALLING) {
        const float d = m_targetY - m_posY;
        // A step longer than twice GLIDE_DEAD_ZONE could jump across the zone and back without
        // ever landing.
        if (std::fabs(d) > GLIDE_DEAD_ZONE) {
            // The fall is a plain step a frame, not scaled by the speed factor.
            m_posY += d > 0.f ? m_speed : -m_speed;
        } else {
            cSoundManagement::GetInstance()->playSound(SOUND_HIT_ROCKET);
            m_explosion->animation().playByIndex(kMoveExplosion);
            setState(STATE_HIT);
            m_phase = PHASE_EXPLODING;
        }
    }
    placeArmature();
}

void cBulletMissile::setState(int state) {
    m_state = state;
    if (state == STATE_HIT || state == STATE_REMOVED) m_armature->setVisible(false);
}

void cBulletMissile::reset(int x, int y, int targetY) {
    cBullet::reset(x, y, targetY);
    m_armature->animation().playByIndex(kMoveRising);
    m_phase = PHASE_RISING;
}
