#include "game/states/StateMinigameZombie.h"

#include "core/createWithInit.h"
#include "engine/log.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieArea.h"
#include "game/states/StateResult.h"

StateMinigameZombie* StateMinigameZombie::s_instance = nullptr;

StateMinigameZombie::~StateMinigameZombie() {
    if (s_instance == this) s_instance = nullptr;
}

StateMinigameZombie* StateMinigameZombie::create() {
    return createWithInit<StateMinigameZombie>();
}

bool StateMinigameZombie::init() {
    s_instance = this;
    return true;
}

bool StateMinigameZombie::AnyDialogShowing() {
    const StateMinigameZombie* puzzle = s_instance;
    if (!puzzle) return false;
    return static_cast<bool>(puzzle->m_dialogIGM) ||
           (puzzle->m_result && puzzle->m_result->parent() != nullptr);
}

void StateMinigameZombie::GenBrain(engine::Vec2 point) {
    engine::Log::debug("StateMinigameZombie", "a brain at (%g, %g): the puzzle's brains are not built yet",
                       point.x, point.y);
}

void StateMinigameZombie::boomEnemy(engine::Vec2 point, int range, int strength) {
    boomZombiesInCircle(m_list_zombies, point, range, strength);
}

bool StateMinigameZombie::IsBigBrainExist(int lane) const {
    return isLaneOnBoard(lane) && m_bigBrainHealth[lane] > 0;
}

void StateMinigameZombie::KillBigBrain(int lane) {
    if (!isLaneOnBoard(lane)) {
        engine::Log::error("StateMinigameZombie", "KillBigBrain: lane %d is off the board", lane);
        return;
    }
    m_bigBrainHealth[lane] = 0;
    for (std::size_t i = 0; i < m_list_zombies.size(); ++i) {
        cZombie* zombie = m_list_zombies.at(i);
        if (zombie->m_lane == lane && zombie->IsEatingBrain()) zombie->setState(cZombie::STATE_DONE);
    }
}

cPlant* StateMinigameZombie::getPlant(int row, int col) const {
    if (!isCellOnBoard(row, col)) return nullptr;
    return m_list_plants.findFirst([row, col](cPlant* p) { return p->m_row == row && p->m_col == col; });
}

void StateMinigameZombie::SetMaterialBrain(int count) {
    engine::Log::debug("StateMinigameZombie", "SetMaterialBrain: %d brain items; no label to show them yet", count);
}
