#pragma once
#include "game/states/StateGamePlay.h"

// The endless level (state 9). Its play and board persistence come with the
// endless mode; wiping the saved board is already here.
class StateEndless : public StateGamePlay {
  public:
    // Wipes the six board keys and starts the next run from endless level 1.
    void resetPlant() override;
};
