#include "game/actors/cPlantCactus.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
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

namespace {
constexpr int kAnimCarrot = 7;          // "animCarrot"
constexpr int kAnimCarrotUpgrade = 46;  // "animCarrot_upgrade"
constexpr int kUpgradedPower = 4;
// The upgraded body's fire steps, by m_fireStep.
constexpr int kFireStepMoves[cPlantCactus::FIRE_STEPS] = {1, 4, 5, 6};
// The missiles land on columns 3i + 1, so the last lands right of the board.
constexpr int kMissileColumnStep = 3;
}  // namespace

cPlantCactus* cPlantCactus::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantCactus>("carrot shooter", row, col, use);
}

cPlantCactus::cPlantCactus(int row, int col, PlantUse use) : cPlant(row, col, PLANT_CARROT, use) {
    m_body = createLawnArmature(kAnimCarrot);
    bindBody(m_body.get());
    m_gunBone = m_body->bone("cannon");
    addPlantToLayer();
    addBoostToLayer();
    m_power = 1;
}

// The listener belongs to one armature, so every new body must pass through here. Without it the
// upgraded plant would start a fire movement, never hear that it ended and stay stuck with
// m_isShooting set.
void cPlantCactus::bindBody(engine::Armature* body) {
    body->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            onMovementEvent(a, type, movement);
        });
    bindFrameEvents();
}

void cPlantCactus::update() {
    cPlant::update();
    updateShooter();
}

// The result goes into m_targetRow and m_targetCol, which the shot methods read later. Enemies
// behind the plant in its own lane are found only by the whole-board scan. With nothing ahead in
// the own lane, and enemies at row 0, column 5 and row 3, column 2, that scan picks row 3, because
// the outer loop runs over columns.
bool cPlantCactus::findTarget(bool wholeBoard) {
    const LaneMark own = firstMarkAhead(m_row, m_col);
    if (own.found()) {
        m_targetRow = m_row;
        m_targetCol = own.col;
        return true;
    }
    if (!wholeBoard) return false;
    // The leftmost enemy wins, and within a column the lowest lane number.
    for (int col = 0; col < NUM_COLUMNS; ++col)
        for (int row = 0; row < NUM_LANES; ++row)
            if (m_enemy_in_lane.get(row, col) || m_balloon_in_lane.get(row, col)) {
                m_targetRow = row;
                m_targetCol = col;
                return true;
            }
    return false;
}

void cPlantCactus::updateShooter() {
    if (m_isBoosting && isUpgraded()) {
        // Once the delay has run down, the timer is filled so that a step can start in this same
        // update. The delay falls by the game speed, so a faster game takes fewer updates to reach
        // it.
        if (m_boostDelay >= 1) {
            m_boostDelay -= m_game_speed;
        } else if (m_boostCount > 0) {
            m_boostDelay = FRAME_DELAY_BOOSTING[2];
            m_shootTimer = UPGRADED_WAIT;
        } else {
            endBoost();
        }
    }
    const int wait = isUpgraded() ? UPGRADED_WAIT : TIME_SHOOT_DELAY[2];
    // The timer stands still while a shot plays, so the wait is measured from the shot's end. With
    // boost steps left this exit is skipped; the timer is then filled by the boost code above or
    // by the end of a fire step.
    if (m_shootTimer < wait && m_boostCount <= 0) {
        if (!m_isShooting) m_shootTimer += m_game_speed;
        return;
    }
    const bool found = findTarget(isUpgraded());
    if (!found && m_shootTimer >= wait && isUpgraded() && m_fireStep == 0) {
        // Idle while nothing is in sight; started once, so it keeps moving.
        if (m_animIndex != MOVE_IDLE || !m_body->animation().isPlaying()) playAnim(MOVE_IDLE);
    }
    // Without a target the timer stays full, so the plant fires in the update that first finds
    // one. A cycle interrupted this way keeps its m_fireStep and resumes there.
    if (m_shootTimer < wait || !found || m_isShooting) return;
    m_isShooting = true;
    // A boosted level 1 plant starts no movement here, since that would cut off its boost attack.
    // Its m_isShooting stays set until that attack completes.
    if (isUpgraded())
        playAnim(kFireStepMoves[m_fireStep]);
    else if (!m_isBoosting)
        playAnim(MOVE_SHOT);
    m_shootTimer = 0;
    if (m_boostCount > 0) m_boostCount -= 1;
}

void cPlantCactus::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    if (event == "shoot") {
        cSoundManagement::GetInstance()->playSound(SOUND_CARROT_FIRE);
        shootCannon();
        // Going back to idle during a level 1 boost would break off the attack before its
        // remaining missile events.
        if (isUpgraded() || !m_isBoosting) playAnim(MOVE_IDLE);
        return;
    }
    if (isUpgraded()) return;
    // Event names count from 1 and missiles from 0: "shoot3" gives i = 2, which lands on column 7.
    for (int i = 0; i < FIRE_STEPS; ++i)
        if (event == "shoot" + std::to_string(i + 1)) shootBulletMissile(i);
}

void cPlantCactus::onMovementEvent(engine::Armature*, engine::MovementEventType type,
                                   const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    if (movement == "Animation1_upgrade") {
        playAnim(MOVE_BOOST_FIRE);
    } else if (movement == "Animation1_upgrade_Fire") {
        // The level-1 boost attack is over.
        m_body->run(engine::ScaleTo::create(BOOST_SCALE_SECONDS, 1.f));
        playAnim(MOVE_IDLE);
        if (m_powerUp) m_powerUp->setVisible(false);
        setState(STATE_ALIVE);
        m_isBoosting = false;
        m_isShooting = false;
    } else if (movement == "Animation1_fire" || movement == "Animation1_fire1" ||
               movement == "Animation1_fire2") {
        const int shot = movement == "Animation1_fire" ? 0 : (movement == "Animation1_fire1" ? 1 : 2);
        // The step moves on only when its movement has completed. After "Animation1_fire"
        // m_fireStep goes from 0 to 1, so the next update with a target plays kFireStepMoves[1],
        // movement 4.
        m_fireStep += 1;
        shootBulletFollow(shot);
        m_isShooting = false;
        m_shootTimer = UPGRADED_WAIT;  // the next step of the cycle starts at once
    } else if (movement == "Animation1_fire3") {
        // Unlike the earlier steps, this one leaves the timer at the 0 set when the movement
        // began, so an unboosted plant waits the full UPGRADED_WAIT before its next cycle.
        m_fireStep = 0;
        shootBulletFollow(3);
        m_isShooting = false;
        // setState starts the idle, so the closing movement has to be played after it or it would
        // be replaced at once.
        setState(STATE_ALIVE);
        playAnim(MOVE_BOOST_START);
    }
}

void cPlantCactus::setState(int state) {
    if (state == STATE_ALIVE) playAnim(MOVE_IDLE);
    cPlant::setState(state);
}

void cPlantCactus::shootCannon() {
    // Both resets come before the bone check, so a body without the gun bone loses its shot but
    // does not lock the plant in its shooting state.
    m_shootTimer = 0;
    m_isShooting = false;
    if (!m_gunBone) return;
    const engine::Vec2 p = m_gunBone->worldPosition();
    const int type = isUpgraded() ? BULLET_HOMING_CARROT : BULLET_CARROT;
    createPooledBullet(m_targetRow, m_col, engine::Vec2(p.x + MUZZLE_OFFSET, p.y), static_cast<int>(p.y),
                       type);
}

void cPlantCactus::shootBulletMissile(int i) {
    cSoundManagement::GetInstance()->playSound(SOUND_CARROT_FIRE);
    if (!m_gunBone) return;
    const engine::Vec2 p = m_gunBone->worldPosition();
    cBullet* missile =
        createPooledBullet(m_row, kMissileColumnStep * i + 1, engine::Vec2(p.x + MUZZLE_OFFSET, p.y),
                           static_cast<int>(p.y), BULLET_MISSILE);
    if (missile)
        missile->setPositionBullet(engine::Vec2(p.x + MISSILE_START_X, p.y + MISSILE_START_Y),
                                   static_cast<int>(p.y));
}

void cPlantCactus::shootBulletFollow(int i) {
    // The target is looked up again because the enemy may have moved or gone since the movement
    // began. If none is left, the carrot still flies to the last target cell.
    findTarget(true);
    cSoundManagement::GetInstance()->playSound(SOUND_CARROT_FIRE);
    // Shots 0 and 1 leave from the lower rocket, 2 and 3 from the higher.
    const float sx = static_cast<float>(m_posX + (i / 2) * 20 - 10);
    // The integer division pairs the shots: 0 and 1 start at x - 10, y + 40, and 2 and 3 at x +
    // 10, y + 50.
    const float sy = static_cast<float>(m_posY + (i / 2) * 10 + 40);
    cBullet* carrot =
        createPooledBullet(m_targetRow, kMissileColumnStep * i + 1, engine::Vec2(sx + MUZZLE_OFFSET, sy),
                           static_cast<int>(sy), BULLET_HOMING_CARROT);
    if (!carrot) return;
    carrot->setPositionBullet(engine::Vec2(sx + HOMING_START_X, sy), static_cast<int>(sy));
    // It aims HOMING_AIM_SHORT short of the target cell's centre.
    const engine::Vec2 target =
        cellCentre(engine::Vec2(static_cast<float>(m_targetCol), static_cast<float>(m_targetRow)));
    carrot->m_targetX = target.x - HOMING_AIM_SHORT;
    carrot->m_targetY = target.y;
}

void cPlantCactus::levelUp() {
    // The gun bone belongs to the body it was looked up on, so it is fetched again from the new
    // one, under another name.
    rebuildBody(kAnimCarrotUpgrade, 0.f, [this](engine::Armature* body) {
        bindBody(body);
        m_gunBone = body->bone("rocket3");
    });
    cPlant::levelUp();
    m_power = kUpgradedPower;
}
