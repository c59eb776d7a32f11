#include "game/states/StartLevel.h"

#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/EndlessBoard.h"

namespace {
constexpr const char* kTag = "StartLevel";
int s_startLevel = 0;
int s_startState = STATE_GAME_PLAY;
int s_startPuzzle = 0;
}  // namespace

bool setStartLevel(int level) {
    if (level < START_LEVEL_FIRST || level > START_LEVEL_LAST) {
        engine::Log::error(kTag, "no classic level %d to start with (levels are %d to %d)", level,
                           START_LEVEL_FIRST, START_LEVEL_LAST);
        return false;
    }
    s_startLevel = level;
    s_startState = STATE_GAME_PLAY;
    s_startPuzzle = 0;
    return true;
}

bool setStartEndlessLevel(int level) {
    if (level < START_LEVEL_FIRST || level > START_ENDLESS_LEVEL_LAST) {
        engine::Log::error(kTag, "no endless level %d to start with (levels are %d to %d)", level,
                           START_LEVEL_FIRST, START_ENDLESS_LEVEL_LAST);
        return false;
    }
    s_startLevel = level;
    s_startState = STATE_ENDLESS;
    s_startPuzzle = 0;
    return true;
}

bool setStartPuzzle(int puzzle) {
    if (puzzle < START_PUZZLE_FIRST || puzzle > START_PUZZLE_LAST) {
        engine::Log::error(kTag, "no puzzle level %d to start with (puzzles are %d to %d)", puzzle,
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
    const int level = s_startLevel;
    s_startLevel = 0;
    if (s_startState == STATE_ENDLESS) {
        if (m_levelEndlessSave != level) {
            // The saved board is of another level: the run starts afresh at this one.
            wipeEndlessBoard(engine::KeyValueStore::instance());
            m_levelEndlessSave = level;
            RMS_Save(RMS_ENDLESS);
        }
        setGameStateWithLoading(STATE_ENDLESS);
        return true;
    }
    m_level = level;
    if (m_levelSave < m_level) m_levelSave = m_level;
    setGameStateWithLoading(STATE_GAME_PLAY);
    return true;
}
