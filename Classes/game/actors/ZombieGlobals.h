#pragma once
// The globals of the zombies and the wave schedule, read and written by the
// level states as well.

#include "core/BoardSize.h"
#include "game/actors/ZombieTables.h"

// Wave rows of each zombie type in the loaded level (the preview crowd's share).
extern int m_number_enemy[NUM_ZOMBIE_TYPES];
// The ordinal of the next zombie made with a drawn lane; the level sets it to
// 0 when it starts. A zombie whose ordinal heads m_random_zombie_money carries money.
extern int m_currentIDZombie;
// Where the last zombie was removed (its feet, truncated).
extern int m_lastZombiePositionX;
extern int m_lastZombiePositionY;
// The lane shuffle of the wave schedule: the lanes drawn in this cycle, and
// the scratch list of those not drawn yet.
extern bool m_plant_slot_bought[NUM_LANES];
extern int m_plant_slot_index[NUM_LANES];

// A new cycle of the lane shuffle: every lane may be drawn again.
void resetLaneDraw();
// Every global above back to its start value (tests).
void resetZombieGlobals();
