#pragma once
// Lawn objects the loading state prepares for the next level, and the suns
// that lie on the lawn.

#include "game/actors/ActorList.h"
#include "game/actors/cSun.h"

namespace engine {
class Layer;
}
class cDemoZombie;

// The parent layer of a level's suns; retained, released by the level on exit.
extern engine::Layer* m_batchNodeAnimSun;
// The zombie preview crowd; owned (one reference), destroyed by the level on exit.
extern cDemoZombie* m_demo_zombie;
// Every sun of the level, each a child of m_batchNodeAnimSun.
extern ActorList<cSun> m_list_suns;

// Takes the suns away and releases the sun layer and the crowd, if there, and
// clears the pointers.
void releaseLevelPreloads();
