#include "game/actors/cPlantBombMinigame.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "social/ScoreManager.h"

namespace {
constexpr const char* kTag = "cPlantBombMinigame";
constexpr int kAnimPlantBoom = 6;  // "animPlantBoom"
}  // namespace

cPlantBombMinigame* cPlantBombMinigame::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantBombMinigame>("puzzle bomb", row, col, use);
}

cPlantBombMinigame::cPlantBombMinigame(int row, int col, PlantUse use) : cPlant(row, col, PLANT_TOMATO, use) {
    m_body = createLawnArmature(kAnimPlantBoom);
    bindFrameEvents();
    m_body->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            onMovementEvent(a, type, movement);
        });
    m_power = 1;
    addPlantToLayer();
    // Comes after addPlantToLayer, which starts movement 0; checkDie blasts only from
    // MOVE_STANDING.
    playAnim(MOVE_STANDING);
    m_health = m_maxHealth = HEALTH_PLANT[PLANT_TOMATO];
}

void cPlantBombMinigame::checkDie() {
    // Playing the blast changes m_animIndex, so with the health still gone the next updates stop
    // here.
    if (m_animIndex != MOVE_STANDING || m_health > 0) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CHK_CHK);
    freeCell();
    playAnim(MOVE_BLAST);
    // This override replaces the base checkDie, so the loss has to be counted here.
    ScoreManager::getInstance()->PlantKilled(m_type);
}

void cPlantBombMinigame::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    if (event != "boom") return;
    cSoundManagement::GetInstance()->playSound(SOUND_EXPLOSION);
    BoardServices* board = BoardServices::current();
    if (!board) {
        engine::Log::error(kTag, "no puzzle for the bomb's blast to reach");
        return;
    }
    board->boomEnemy(m_body->position(), m_power, 0);
}

void cPlantBombMinigame::onMovementEvent(engine::Armature*, engine::MovementEventType type,
                                         const std::string&) {
    if (type == engine::MovementEventType::Complete) setState(STATE_REMOVED);
}
