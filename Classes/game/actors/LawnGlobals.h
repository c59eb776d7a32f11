#pragma once
// Lawn objects the loading state prepares for the next level, and the suns
// that lie on the lawn.

#include "engine/layer.h"
#include "engine/ref.h"
#include "game/actors/ActorList.h"
#include "game/actors/cDemoZombie.h"
#include "game/actors/cSun.h"

// The parent layer of a level's suns; the level lets go of it on exit.
extern engine::RefPtr<engine::Layer> m_batchNodeAnimSun;
// The zombie preview crowd; taken off its parent and let go of by the level on exit.
extern engine::RefPtr<cDemoZombie> m_demo_zombie;

// Every sun of the level, each a child of m_batchNodeAnimSun.
extern ActorList<cSun> m_list_suns;

// Takes the suns away, takes the sun layer and the crowd off their parents,
// if there, and lets go of them.
void releaseLevelPreloads();
