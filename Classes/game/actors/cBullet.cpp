#include "game/actors/cBullet.h"

#include <cmath>

#include "core/AnimationTable.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {
// The frozen-gun bullet's creation sound cycles through its variants.
constexpr int kIceVariants = 2;
}  // namespace

// The type indexes the speed and damage tables unchecked, so it must be a valid bullet type. The
// target height starts equal to the bullet's own, which means no glide until someone sets another.
cBullet::cBullet(int type, int row, int col, int animId, int flightMovement)
    : m_posX(CELL_X0 + CELL_WIDTH * static_cast<float>(col)),
      m_posY(CELL_Y0 - LANE_HEIGHT * static_cast<float>(row)),
      m_speed(SPEED_BULLET[type]),
      m_state(STATE_CREATED),
      m_type(type),
      m_targetY(m_posY),
      m_col(col),
      m_row(row),
      m_damage(DAME_BULLET[type]) {
    m_glideStep = kindGlideStep();
    m_armature = createLawnArmature(animId);
    m_armature->setPosition(m_posX, OFF_SCREEN_Y);
    addChild(m_armature.get());
    m_armature->animation().playByIndex(flightMovement);
    playCreationSound();
}

cBullet::~cBullet() {
    // The look is reference counted and could outlast the bullet, so its listener is cut here.
    if (m_armature) m_armature->animation().setMovementListener(nullptr);
}

float cBullet::kindGlideStep() const {
    return m_type == BULLET_CARROT || m_type == BULLET_HOMING_CARROT ? GLIDE_STEP_CARROT : GLIDE_STEP;
}

void cBullet::playCreationSound() const {
    cSoundManagement* sound = cSoundManagement::GetInstance();
    if (m_type == BULLET_SLOW)
        sound->playSoundMulti(SOUND_BULLET_ICE, kIceVariants);
    else
        sound->playSound(SOUND_SHOOT);
}

void cBullet::placeArmature() {
    m_armature->setPosition(m_posX, m_posY);
}

void cBullet::update() {
    // Taken before the move, so m_col is the column where the frame began.
    m_col = columnAtX(m_posX);
    if (m_state == STATE_FLYING)
        updateFly();
    else if (m_state == STATE_HIT && !m_armature->animation().isPlaying())
        setState(STATE_REMOVED);
    placeArmature();
}

void cBullet::updateFly() {
    m_posX += m_speed * static_cast<float>(m_game_speed);
    const float d = m_targetY - m_posY;
    // The dead zone is wider than either glide step, so the bullet cannot overshoot and jitter.
    // With a step of 3, a gap of 10 shrinks to 7, then 4, and stays there.
    if (std::fabs(d) > GLIDE_DEAD_ZONE) m_posY += d > 0.f ? m_glideStep : -m_glideStep;
    if (isBulletPastLawn(m_posX)) setState(STATE_REMOVED);
}

void cBullet::setState(int state) {
    m_state = state;
    if (state == STATE_HIT)
        m_armature->animation().playByIndex(1);
    else if (state == STATE_REMOVED)
        m_armature->setVisible(false);
}

void cBullet::boost() {}

// Speed, damage, scale and animation rate go back to their starting values, so nothing of an
// earlier boost carries over. m_row is not touched here, and m_col follows at the next update.
void cBullet::reset(int x, int y, int targetY) {
    m_isBoosted = false;
    m_boostTimer = 0;
    m_posX = static_cast<float>(x);
    m_posY = static_cast<float>(y);
    m_targetX = 0.f;
    m_targetY = static_cast<float>(targetY);
    m_speed = SPEED_BULLET[m_type];
    m_damage = DAME_BULLET[m_type];
    m_glideStep = kindGlideStep();
    m_armature->animation().setSpeedScale(1.f);
    m_armature->setScale(1.f);
    setScaleAnim(m_armature.get());
    m_armature->setVisible(true);
    m_state = STATE_FLYING;
    // Kinds whose flight is not movement 0 must start their own after this call.
    m_armature->animation().playByIndex(0);
    playCreationSound();
}

void cBullet::setPositionBullet(engine::Vec2 pos, int targetY) {
    m_posX = pos.x;
    m_posY = pos.y;
    m_targetY = static_cast<float>(targetY);
}

void cBullet::setPosY(int row) {
    // The lane heights fall as the row grows: with m_row 2 and row 1 the bullet starts one
    // LANE_HEIGHT above its target in y.
    m_targetY = CELL_Y0 - LANE_HEIGHT * static_cast<float>(m_row);
    m_posY = CELL_Y0 - LANE_HEIGHT * static_cast<float>(row);
}

int cBullet::getDamage() const {
    return m_damage + (m_isBoosted ? DAME_BULLET_BOOST[m_type] : 0);
}
