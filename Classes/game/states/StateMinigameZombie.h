#pragma once
#include "engine/layer.h"

// The zombie puzzle (state 6). It comes with the puzzle mode.
class StateMinigameZombie : public engine::Layer {
public:
    static StateMinigameZombie* create();
    virtual bool init() { return true; }
    // True while the puzzle's pause menu or result overlay is showing.
    static bool AnyDialogShowing() { return false; }
};
