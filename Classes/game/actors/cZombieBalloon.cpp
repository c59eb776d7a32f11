#include "game/actors/cZombieBalloon.h"

#include "engine/anim/armature.h"
#include "game/actors/BalloonFlightSound.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cBullet.h"

namespace {

constexpr int kAnimBalloon = 23;  // "animZombie_Balloon"
constexpr int kEat = 2, kKilled = 1, kRunOver = 4, kBurnt = 5, kFlying = 6, kPopped = 7, kBurntFlying = 9,
              kBlasted = 10;

bool popsBalloon(int kind) {
    return kind == BULLET_CARROT || kind == BULLET_MISSILE || kind == BULLET_HOMING_CARROT;
}

}  // namespace

void cZombieBalloon::createArmature(bool isFlag) {
    wearParts(false, false);
    m_biteWait = true;
    if (!m_inFlightSound) {
        balloonFlightStarted();
        m_inFlightSound = true;
    }
    m_state = STATE_FLYING;
    m_body = createLawnArmature(kAnimBalloon);
    playFirstMovement(kFlying, true);
    cZombie::createArmature(isFlag);
}

void cZombieBalloon::land() {
    // The flag lets one end answer one start: a balloon popped, then killed, then taken off the
    // scene gets here three times but ends its sound once.
    if (!m_inFlightSound) return;
    m_inFlightSound = false;
    balloonFlightEnded();
}

void cZombieBalloon::onExit() {
    land();  // a level left with balloons in the air
    cZombie::onExit();
}

void cZombieBalloon::update() {
    cZombie::update();
    if (m_state == STATE_FLYING) {
        fly();
        // fly() changes m_posX after the base update, so the body is placed last, or it would
        // trail the position by a tick.
        placeBody();
    }
}

void cZombieBalloon::fly() {
    const float gs = static_cast<float>(m_game_speed);
    // The cast to int cuts the fraction off, so a speed below 1 still costs a whole tick: at 0.5,
    // a timer of 10 becomes 9.5 and then 9.
    if (m_slowTimer > 0) {
        // The slow runs out only in ticks in which the balloon moves.
        m_slowTimer = static_cast<int>(static_cast<float>(m_slowTimer) - m_speed);
        const float f = slowFactor();
        setBodySpeed(walkScale() * f * gs);
        m_posX -= m_speed * f * gs;
        if (m_slowTimer == 0) endSlow(walkScale() * gs);
    } else {
        setBodySpeed(walkScale() * gs);
        m_posX -= m_speed * gs;
    }
    if (hasCrossedLawn(m_posX)) EndGame();
    if (!m_isInGame && hasReachedBigBrain(m_posX)) reachBigBrain();
}

void cZombieBalloon::setEnemyInLane() {
    if (m_health <= 0 || !isCellOnBoard(m_lane, m_col)) return;
    (m_state == STATE_FLYING ? m_balloon_in_lane : m_enemy_in_lane).set(m_lane, m_col, true);
}

bool cZombieBalloon::isCollide(cBullet* bullet) {
    // Peas and frozen peas pass below a flying balloon.
    if (m_state == STATE_FLYING && bullet && !popsBalloon(bullet->m_type)) return false;
    return cZombie::isCollide(bullet);
}

bool cZombieBalloon::getHit(int damage, int kind) {
    if (!cZombie::getHit(damage, kind)) return false;
    // The state is read after the base hit, so a balloon which that hit has already moved out of
    // flight is not popped as well.
    if (m_state == STATE_FLYING && popsBalloon(kind)) setState(STATE_BALLOON_POPPED);
    return true;
}

int cZombieBalloon::movementFor(int state) const {
    if (state == STATE_BALLOON_POPPED) return kPopped;
    return movementIn(
        {kEat, m_isBlasted ? kBlasted : kKilled, kRunOver, m_state == STATE_FLYING ? kBurntFlying : kBurnt},
        state);
}

void cZombieBalloon::setState(int state) {
    if (state == m_state) return;
    if (state == STATE_KILLED || state == STATE_RUN_OVER || state == STATE_BURNT ||
        state == STATE_BALLOON_POPPED)
        land();
    if (state == STATE_BALLOON_POPPED) {
        // From now on the arm and the head drop as a normal zombie's.
        wearParts(true, false);
    }
    cZombie::setState(state);
}

void cZombieBalloon::boom(int strength) {
    if (strength < 0 || strength > 1 || isDeadandRemove()) return cZombie::boom(strength);
    m_health -= DAME_BOOM[strength];
    if (m_health > 0) return;
    // The flag has to be set before setState(), so that movementFor() answers a kill in the air
    // with kBlasted (10) and not kKilled (1).
    if (m_state == STATE_FLYING)
        m_isBlasted = true;
    else
        tintBody(engine::Color3::black());
    setState(STATE_KILLED);
}

void cZombieBalloon::dropHead() {
    cZombie::dropHead();
    if (m_body) hideBone(m_body->bone("Hat"));
}
