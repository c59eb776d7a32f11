#pragma once
// What the wave schedule tells the rest of a level about the level it loaded.

#include "game/actors/ZombieTables.h"

// How many rows of the loaded level's schedule release each zombie type (by
// type 0..7). Each load zeroes it and counts again; the zombie preview crowd
// is mixed in its proportions.
extern int m_number_enemy[NUM_ZOMBIE_TYPES];

// Every global of this header back to its start value (tests).
void resetWaveGlobals();
