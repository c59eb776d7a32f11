#pragma once
// Lawn objects the loading state prepares for the next level.

#include "engine/layer.h"
#include "engine/ref.h"
#include "game/actors/cDemoZombie.h"

// The parent layer of a level's suns; the level lets go of it on exit.
extern engine::RefPtr<engine::Layer> m_batchNodeAnimSun;
// The zombie preview crowd; taken off its parent and let go of by the level on exit.
extern engine::RefPtr<cDemoZombie> m_demo_zombie;

// Takes both off their parents, if there, and lets go of them.
void releaseLevelPreloads();
