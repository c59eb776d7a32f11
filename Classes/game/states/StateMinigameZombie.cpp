#include "game/states/StateMinigameZombie.h"

#include <new>

StateMinigameZombie* StateMinigameZombie::create() {
    auto* state = new (std::nothrow) StateMinigameZombie();
    if (!state) return nullptr;
    if (!state->init()) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}
