#include "game/states/StateResult.h"

#include <new>

StateResult* StateResult::create() {
    auto* state = new (std::nothrow) StateResult();
    if (!state) return nullptr;
    if (!state->init()) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}
