#include "game/states/EndlessRun.h"

#include <algorithm>

#include "core/SaveStore.h"
#include "core/cDialogConfirm.h"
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

bool payForEndlessContinue() {
    // Read now: the price only falls while the player looks at it, and is 0 after the deadline.
    const int64_t price = cDialogConfirm::getContinueEndlessPrice();
    if (price == 0) return true;
    if (m_currentCoin < price) return false;
    m_currentCoin -= static_cast<int>(price);
    RMS_Save(RMS_COIN);
    return true;
}
