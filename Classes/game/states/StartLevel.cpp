#include "game/states/StartLevel.h"

#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"

namespace {
int s_startLevel = 0;
int s_startPuzzle = 0;
}  // namespace

bool setStartLevel(int level) {
    if (level < START_LEVEL_FIRST || level > START_LEVEL_LAST) {
        engine::Log::error("StartLevel", "no classic level %d to start with (levels are %d to %d)", level,
                           START_LEVEL_FIRST, START_LEVEL_LAST);
        return false;
    }
    s_startLevel = level;
    return true;
}

bool setStartPuzzle(int puzzle) {
    if (puzzle < START_PUZZLE_FIRST || puzzle > START_PUZZLE_LAST) {
        engine::Log::error("StartLevel", "no puzzle level %d to start with (puzzles are %d to %d)", puzzle,
                           START_PUZZLE_FIRST, START_PUZZLE_LAST);
        return false;
    }
    s_startPuzzle = puzzle;
    s_startLevel = 0;
    return true;
}

bool enterStartLevel() {
    if (s_startPuzzle != 0) {
        s_level_minigame_zombie = s_startPuzzle - 1;
        s_startPuzzle = 0;
        setGameStateWithLoading(STATE_MINIGAME_ZOMBIE);
        return true;
    }
    if (s_startLevel == 0) return false;
    m_level = s_startLevel;
    s_startLevel = 0;
    if (m_levelSave < m_level) m_levelSave = m_level;
    setGameStateWithLoading(STATE_GAME_PLAY);
    return true;
}
