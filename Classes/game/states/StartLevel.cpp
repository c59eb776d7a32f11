#include "game/states/StartLevel.h"

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"

namespace {
int s_startLevel = 0;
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

bool enterStartLevel() {
    if (s_startLevel == 0) return false;
    m_level = s_startLevel;
    s_startLevel = 0;
    if (m_levelSave < m_level) m_levelSave = m_level;
    setGameStateWithLoading(STATE_GAME_PLAY);
    return true;
}
