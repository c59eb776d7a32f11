#pragma once
// Lawn objects the loading state prepares for the next level.

namespace engine {
class Layer;
}
class cDemoZombie;

// The parent layer of a level's suns; retained, released by the level on exit.
extern engine::Layer* m_batchNodeAnimSun;
// The zombie preview crowd; owned (one reference), destroyed by the level on exit.
extern cDemoZombie* m_demo_zombie;

// Releases both, if there, and clears the pointers.
void releaseLevelPreloads();
