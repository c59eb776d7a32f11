#pragma once
#include "game/states/StateGamePlay.h"

// The endless level (state 9). It comes with the endless mode.
class StateEndless : public StateGamePlay {};
