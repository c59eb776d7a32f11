#include "game/actors/cBulletCactusFollow.h"

#include <cmath>

#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LaneScan.h"
#include "game/actors/LawnBoard.h"

namespace {
constexpr int kAnimBulletHoming = 45;  // "animBullet_carrot_upgrade": 0 flight, 1 impact
constexpr float kDegreesPerRadian = 180.f / 3.14159265358979f;
// A turn this large slows the move down (homing) or is taken in one go (straight).
constexpr float kWideTurn = 5.f;

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float signOf(float v) {
    return v > 0.f ? 1.f : (v < 0.f ? -1.f : 0.f);
}
// The heading of v in the game's rotation, degrees clockwise.
float headingOf(engine::Vec2 v) {
    // atan2 counts counter-clockwise, so the sign is flipped: v = (1, 1) gives -45.
    return -std::atan2(v.y, v.x) * kDegreesPerRadian;
}
}  // namespace

cBulletCactusFollow::cBulletCactusFollow(int row, int col)
    : cBullet(BULLET_HOMING_CARROT, row, col, kAnimBulletHoming, 0) {
    showRotation();
}

void cBulletCactusFollow::showRotation() {
    m_armature->setRotation(m_rotation);
}

void cBulletCactusFollow::update() {
    cBullet::update();
    // The flight went first, so a new bullet's first step heads for the target it was given.
    const LaneMark mark = firstMarkAhead(m_row, m_col);
    // Without a mark the last target stands, and the carrot keeps heading for it.
    if (!mark.found()) return;
    // The column is the mark's own, so the target lies ahead of the carrot and is refreshed as the
    // mark changes cell.
    const engine::Vec2 centre =
        cellCentre(engine::Vec2(static_cast<float>(mark.col), static_cast<float>(m_row)));
    m_targetX = centre.x;
    m_targetY = mark.balloon ? centre.y + BALLOON_RISE : centre.y;
    m_aimAtBalloon = mark.balloon;
}

void cBulletCactusFollow::updateFly() {
    const float speed = m_speed * static_cast<float>(m_game_speed);
    if (isHoming()) {
        const engine::Vec2 d(m_targetX - m_posX, m_targetY - m_posY);
        const float turn = headingOf(d) - m_rotation;
        // A turn of 30 degrees divides the step by 3; one under 5 leaves it whole.
        const float divisor = std::fabs(turn) >= kWideTurn ? std::fabs(turn) / 10.f : 1.f;
        const float distance = length(d);
        if (distance > SETTLE_DISTANCE) {
            // Dividing by the distance leaves only the direction: d = (30, 40) has length 50 and
            // gives (0.6, 0.8), so the step does not depend on how far the target is.
            m_posX += d.x / distance * speed / divisor;
            m_posY += d.y / distance * speed / divisor;
        } else {
            m_direction = d;  // it stays put this frame, then flies straight on
        }
        // Only the sign of the turn counts, so the look rotates by a fixed amount a frame, scaled
        // by the game speed, however large the angle left.
        m_rotation += signOf(turn) * TURN_STEP * static_cast<float>(m_game_speed);
    } else {
        const float norm = length(m_direction);
        m_direction = engine::Vec2(m_direction.x / norm, m_direction.y / norm);
        const float turn = headingOf(m_direction) - m_rotation;
        // Here the whole turn is the divisor: 20 degrees off, the carrot makes a twentieth of its
        // step.
        const float divisor = std::fabs(turn) >= kWideTurn ? std::fabs(turn) : 1.f;
        m_posX += m_direction.x * speed / divisor;
        m_posY += m_direction.y * speed / divisor;
        m_rotation += signOf(turn) * STRAIGHT_TURN_STEP * static_cast<float>(m_game_speed);
    }
    showRotation();
    // The carrot can leave on any side, so all four bounds are tested, not just the lawn's far
    // end.
    if (m_posX > MAX_X || m_posX < MIN_X || m_posY < MIN_Y || m_posY > MAX_Y) setState(STATE_REMOVED);
}

void cBulletCactusFollow::reset(int x, int y, int targetY) {
    cBullet::reset(x, y, targetY);
    m_armature->animation().playByIndex(0);
    m_rotation = START_ROTATION;
    showRotation();
    // Clears the heading stored when the last flight settled, so a reused carrot does not start
    // with it.
    m_direction = engine::Vec2();
    m_aimAtBalloon = false;
}
