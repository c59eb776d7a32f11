#include "core/MinigameGlobals.h"

int s_level_minigame_zombie = 0;
LevelInfo s_level_info;
bool s_level_brain_collected[PUZZLE_LANES][PUZZLE_LEVELS] = {};
int s_last_minigame_level_play = -1;
int s_num_brains = 0;
bool s_lane_done[PUZZLE_LANES] = {};

void resetMinigameGlobals() {
    s_level_minigame_zombie = 0;
    s_level_info = LevelInfo();
    for (auto& lane : s_level_brain_collected)
        for (bool& taken : lane) taken = false;
    s_last_minigame_level_play = -1;
    s_num_brains = 0;
    for (bool& done : s_lane_done) done = false;
}
