#include "game/actors/cPlantBomb.h"

#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr const char* kTag = "cPlantBomb";
constexpr int kAnimPlantBoom = 6;          // "animPlantBoom": 0 idle, 1 blast, 2 standing
constexpr int kAnimPlantBoomUpgrade = 31;  // "animPlantBoom_upgrade": 0 standing, 1 blast

}  // namespace

cPlantBomb* cPlantBomb::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantBomb>("tomato", row, col, use);
}

cPlantBomb* cPlantBomb::create(int row, int col, bool upgraded, PlantUse use) {
    // Passing false must not reach the upgraded constructor, which builds the level 2 tomato
    // whatever the value.
    return upgraded ? createOnCell<cPlantBomb>("tomato", row, col, true, use) : create(row, col, use);
}

cPlantBomb::cPlantBomb(int row, int col, PlantUse use) : cPlant(row, col, PLANT_TOMATO, use) {
    m_body = createLawnArmature(kAnimPlantBoom);
    bindBody();
    addPlantToLayer();
    // The base constructor gave it the table's health; zero makes the next checkDie start the
    // blast.
    m_health = 0;
    playAnim(MOVE_STANDING);
    m_power = 1;
}

cPlantBomb::cPlantBomb(int row, int col, bool upgraded, PlantUse use)
    : cPlant(row, col, PLANT_TOMATO, upgraded, use) {
    buildUpgradedBody();
    // A picture lays no crater, which would block planting on its cell.
    if (use == PlantUse::Planted) layCrater();
    TrackingManager::logEvent("LevelUp", "LevelUp", plantNameOf(PLANT_TOMATO), 0);
}

void cPlantBomb::bindBody() {
    bindFrameEvents();
    m_body->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            onMovementEvent(a, type, movement);
        });
}

void cPlantBomb::buildUpgradedBody() {
    m_power = UPGRADED_POWER;
    m_body = createLawnArmature(kAnimPlantBoomUpgrade);
    bindBody();
    m_body->setScale(UPGRADED_SCALE);
    m_health = 0;
    addPlantToLayer();
}

void cPlantBomb::layCrater() {
    // Upgrading a tomato that was built upgraded lays no second crater on its cell.
    if (m_hasCrater) return;
    BoardServices* board = BoardServices::current();
    if (!board) {
        engine::Log::error(kTag, "no level to lay the upgraded tomato's crater in");
        return;
    }
    m_hasCrater = true;
    board->createHoleNuclear(engine::Vec2(static_cast<float>(m_col), static_cast<float>(m_row)));
}

void cPlantBomb::checkDie() {
    // Health stays at 0 during the blast, so the index is what keeps the blast and its sound from
    // starting again on each update. This override neither removes the plant nor reports it to
    // ScoreManager.
    if ((m_animIndex != MOVE_STANDING_UPGRADED && m_animIndex != MOVE_STANDING) || m_health > 0) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CHK_CHK);
    // The cell can be planted again while the blast plays.
    freeCell();
    playAnim(MOVE_BLAST);
}

void cPlantBomb::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    if (event != "boom") return;
    const bool upgraded = isUpgraded();
    cSoundManagement::GetInstance()->playSound(upgraded ? SOUND_NUCLEAR_BOMB : SOUND_EXPLOSION);
    BoardServices* board = BoardServices::current();
    if (!board) {
        engine::Log::error(kTag, "no level for the tomato's blast to reach");
        return;
    }
    board->boomEnemy(engine::Vec2(static_cast<float>(m_col), static_cast<float>(m_row)), m_power,
                     upgraded ? 1 : 0);
}

void cPlantBomb::onMovementEvent(engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete) setState(STATE_REMOVED);
}

void cPlantBomb::levelUp() {
    // The base raises m_plantLevel, which onFrameEvent later reads to choose the sound and the
    // last argument of boomEnemy.
    cPlant::levelUp();
    m_power = UPGRADED_POWER;
    if (m_body) {
        m_body->animation().setMovementListener(nullptr);
        m_body->animation().setFrameEventListener(nullptr);
    }
    // Takes the old body off the plant before buildUpgradedBody replaces m_body; otherwise both
    // bodies would show.
    removeAllChildren();
    buildUpgradedBody();
    layCrater();
}
