#include "game/states/LevelEnd.h"

#include <climits>

#include "core/CoinChange.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"
#include "platform/AdmobChartboost.h"

// Only the first four entries are searched, so a fifth level needs LEVEL_SHOW_RATING_COUNT raised,
// which widens the search of both lists.
const int LEVEL_SHOW_RATING_LIST[LEVEL_LIST_SIZE] = {3, 8, 12, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int LEVEL_SHOW_LIKE_LIST[LEVEL_LIST_SIZE] = {6, 10, 15, 23, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

constexpr const char* kTag = "LevelEnd";
constexpr int kCarCoins = 20;

}  // namespace

void showFullAds() {
    if (m_iLevelCount < INT_MAX) m_iLevelCount += 1;
    if (m_iLevelCount >= 1) {
        m_iLevelCount = 0;
        AdmobChartboost::shared()->showInterstitialAdmob();
    }
    RMS_Save(RMS_LEVEL_COUNT);
}

void setEndGame(int result) {
    // Two zombies crossing in one frame must not end the level twice (two lose
    // dialogs, two interstitials).
    if ((result == 1 || result == 2) && m_isGameEnd) {
        engine::Log::debug(kTag, "setEndGame(%d): the level has already ended (%d); ignored", result,
                           m_state_endgame);
        return;
    }
    m_state_endgame = result;
    cSoundManagement* sound = cSoundManagement::GetInstance();
    sound->stopAllSounds();
    StateGamePlay* level = StateGamePlay::getInstance();

    if (result == 1) {
        engine::Log::debug(kTag, "hackyhack: show ads 1");
        showFullAds();
        sound->stopMusic();
        sound->playSound(SOUND_LOSE);
        cDialogLose* lose = level ? level->m_dialogLose.get() : nullptr;
        if (lose)
            lose->show(level, m_currentCoin);
        else
            engine::Log::error(kTag, "setEndGame(1): no running level with a lose dialog");
        if (currentState == STATE_ENDLESS) {
            // The call is virtual: on a StateEndless it wipes the saved board, so a lost run
            // cannot be resumed.
            if (level) level->resetPlant();
            if (lose) lose->setVisibleSubmit(false);
        }
        m_isGameEnd = true;
        return;
    }
    if (result != 2) {
        m_isGameEnd = false;
        return;
    }

    cDialogWin* win = level ? level->m_dialogWin.get() : nullptr;
    if (!win) engine::Log::error(kTag, "setEndGame(2): no running level with a win dialog");
    // The dialog gets its figures before the car coins are booked, or they would be counted twice.
    // With 500 coins, 40 on the lawn and 3 cars it is told 540 and 60, then the balance changes by
    // 60.
    if (m_level == m_levelSave) {
        if (win) win->updateInfo(m_currentCoin + m_moreCoin, m_numberCarStand * kCarCoins);
        changeCurrentCoin(m_numberCarStand * kCarCoins);
    } else if (win) {
        win->updateInfo(m_currentCoin + m_moreCoin, 0);
    }
    sound->stopMusic();
    if (findNewItemID(m_level) == -1) {
        sound->playSound(SOUND_WIN);
        // With cars still standing, neither the dialog nor the interstitial is started in this
        // function.
        if (m_numberCarStand == 0) {
            if (win) win->show(level);
            engine::Log::debug(kTag, "hackyhack: show ads 2");
            showFullAds();
        }
    } else {
        // The new-item announcement takes over; the win itself sounds like a dropped coin.
        sound->playSound(SOUND_COIN_DROP);
    }
    // The win is the player's from now on, even if the dialog never comes (the
    // player leaves through the pause menu while the new item's icon waits).
    if (win) win->recordWin();
    m_isGameEnd = true;
}

int findNewItemID(int level) {
    // The answer depends on m_levelSave at the time of the call: level 9 gives id 7 while it is
    // the newest, and -1 once the save has moved on.
    if (level != m_levelSave) return -1;
    for (int i = 0; i < NEW_ITEM_COUNT; ++i)
        if (LEVEL_HAS_NEW_ITEM_LIST[i] == level) return i;
    return -1;
}

bool isRatingAvailable(int level) {
    if (RMS_getBoolValue(RMS_FLAG_RATED)) return false;
    for (int i = 0; i < LEVEL_SHOW_RATING_COUNT; ++i)
        if (LEVEL_SHOW_RATING_LIST[i] == level) return true;
    return false;
}

bool isFanpageAvailable(int level) {
    if (RMS_getBoolValue(RMS_FLAG_FANPAGE_LIKED)) return false;
    for (int i = 0; i < LEVEL_SHOW_RATING_COUNT; ++i)
        if (LEVEL_SHOW_LIKE_LIST[i] == level) return true;
    return false;
}
