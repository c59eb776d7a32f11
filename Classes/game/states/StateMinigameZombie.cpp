#include "game/states/StateMinigameZombie.h"

#include "core/createWithInit.h"
#include "engine/log.h"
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
