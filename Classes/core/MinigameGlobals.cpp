/*
 * Holds the zombie puzzle's shared state and a reset that returns the level, its record and every
 * brain entry to their start values.
 */
#include "core/MinigameGlobals.h"

int s_level_minigame_zombie = 0;
LevelInfo s_level_info;
bool s_level_brain_collected[PUZZLE_LANES][PUZZLE_LEVELS] = {};

void resetMinigameGlobals() {
    s_level_minigame_zombie = 0;
    s_level_info = LevelInfo();
    for (auto& lane : s_level_brain_collected)
        for (bool& taken : lane) taken = false;
}
