#pragma once
#include "engine/scene.h"

// The root scene every game state is placed in; one is made per state switch.
class cGame : public engine::Scene {
  public:
    // Allocates, constructs and initialises one (the initialisation clears the
    // save flag string); null when that fails. Later root scenes are built by
    // setGameState with the plain constructor.
    static cGame* create();
    virtual bool init();
};
