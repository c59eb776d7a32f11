#pragma once
#include "engine/layer.h"

// The main menu (state 2). Its screen comes with the menus.
class StateMainMenu : public engine::Layer {};
