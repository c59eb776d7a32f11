#pragma once
#include "engine/layer.h"

// The high-score screen (state 5). It comes with the meta-game.
class StateHighScore : public engine::Layer {};
