#pragma once
// Globals of the zombie puzzle that the core fills and keeps: the level record
// the puzzle level reader fills (LevelFiles.h) and the brain record the save
// store writes. The puzzle reads them and gives them their meaning.

#include "core/BoardSize.h"
#include "core/LevelInfo.h"

constexpr int PUZZLE_LANES = NUM_LANES;
constexpr int PUZZLE_LEVELS = 30;

extern int s_level_minigame_zombie;  // 0-based puzzle level being played
extern LevelInfo s_level_info;       // the level record of that level
// Per lane and puzzle level, the big brain's coins have been taken. Write it
// through RMS_setBrainCollected, which saves the change at once.
extern bool s_level_brain_collected[PUZZLE_LANES][PUZZLE_LEVELS];

void resetMinigameGlobals();
