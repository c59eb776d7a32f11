#pragma once
#include "engine/layer.h"

// The level selection (state 8). Its screen comes with the menus.
class StateLevelSelect : public engine::Layer {};
