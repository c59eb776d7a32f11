/*
 * Settles the answer to the offer to continue a saved endless run. Answers other than yes only
 * play the click. A yes either starts the run, charging coins if the price is not zero, or leads
 * to initShop().
 */
#include "game/states/StateMainMenu.h"

#include <cstdint>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "engine/log.h"

namespace {

void continueEndlessRun() {
    // The endless level goes through the loading screen, which loads its waves and animations.
    setGameStateWithLoading(STATE_ENDLESS);
}

}  // namespace

void StateMainMenu::handleConfirmEndless(int answer) {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    if (answer != cDialogConfirm::ANSWER_YES) return;
    // Read again now: it may be lower than what the question showed, and is 0 after the deadline.
    const int64_t price = cDialogConfirm::getContinueEndlessPrice();
    if (price == 0) {
        continueEndlessRun();
        return;
    }
    if (m_currentCoin > price) {
        m_currentCoin -= static_cast<int>(price);
        // The reduced balance is saved before the state changes, so the payment is stored by the
        // time the run starts.
        RMS_Save(RMS_COIN);
        continueEndlessRun();
        TrackingManager::logEvent("MainMenu", "Touch", "playEndlessContinueBuy", 0);
        return;
    }
    TrackingManager::logEvent("MainMenu", "Touch", "playEndlessContinueBuyNotMoney", 0);
    initShop();
}

void StateMainMenu::initShop() {
    engine::Log::debug("StateMainMenu", "initShop: no shop overlay to open");
}
