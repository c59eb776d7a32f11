#pragma once
#include "engine/layer.h"

// The home menu (state 1). Its screen comes with the menus.
class StateInitMainMenu : public engine::Layer {};
