#include "game/states/EndlessRun.h"

#include <algorithm>

#include "core/SaveStore.h"
#include "engine/key_value_store.h"
#include "game/states/EndlessBoard.h"
#include "game/states/cDialogContinueEndless.h"

bool m_isResetEndless = false;

void saveEndlessLevelEnd(int nextLevel, const EndlessBoard& board) {
    if (m_levelEndlessSave < nextLevel) {
        m_levelEndlessSave = nextLevel;
        RMS_Save(RMS_ENDLESS);
    }
    storeEndlessBoard(engine::KeyValueStore::instance(), board);
}

void wipeEndlessRun() {
    wipeEndlessBoard(engine::KeyValueStore::instance());
    m_levelEndlessSave = 1;
    RMS_Save(RMS_ENDLESS);
}

void resetEndlessRun() {
    m_isResetEndless = false;
    m_isSavedTimeEndless = false;
    m_lastTimeEndless = 0;
    wipeEndlessRun();
}

int64_t endlessContinueDeadline(int64_t nowMs, int coinToContinue) {
    const int64_t waitMs = static_cast<int64_t>(std::max(coinToContinue, 0) / 2) * 1000;
    return nowMs + std::min(waitMs, cDialogContinueEndless::CONTINUE_WINDOW_MS);
}
