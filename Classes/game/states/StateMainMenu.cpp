#include "game/states/StateMainMenu.h"

#include <cstdint>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "engine/log.h"
#include "game/states/EndlessRun.h"

namespace {

void continueEndlessRun() {
    // The endless level goes through the loading screen, which loads its waves and animations.
    setGameStateWithLoading(STATE_ENDLESS);
}

}  // namespace

void StateMainMenu::handleConfirmEndless(int answer) {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    if (answer != cDialogConfirm::ANSWER_YES) return;
    const bool free = cDialogConfirm::getContinueEndlessPrice() == 0;
    if (payForEndlessContinue()) {
        continueEndlessRun();
        if (!free) TrackingManager::logEvent("MainMenu", "Touch", "playEndlessContinueBuy", 0);
        return;
    }
    TrackingManager::logEvent("MainMenu", "Touch", "playEndlessContinueBuyNotMoney", 0);
    initShop();
}

void StateMainMenu::initShop() {
    engine::Log::debug("StateMainMenu", "initShop: no shop overlay to open");
}
