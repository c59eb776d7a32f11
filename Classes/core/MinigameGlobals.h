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
// The puzzle level just cleared, or -1: the puzzle's entry sets -1 and a win
// the level; the level selection reads it and puts -1 back.
extern int s_last_minigame_level_play;
// The brains in hand while a puzzle level runs.
extern int s_num_brains;
// Per lane, its big brain is gone (the lane is done) on the level being played.
extern bool s_lane_done[PUZZLE_LANES];

void resetMinigameGlobals();
