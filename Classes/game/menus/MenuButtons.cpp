#include "game/menus/MenuButtons.h"

#include "core/CoinChange.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "core/igp/cIGPFeatures.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget.h"
#include "game/menus/MenuScene.h"
#include "game/meta/cShopManager.h"
#include "game/states/EndlessRun.h"
#include "platform/AppManager.h"

namespace MenuButtons {

namespace {
constexpr int kPresetPuzzleLocked = 3;
constexpr int kPresetResetData = 5;
}  // namespace

void report(const char* label) {
    TrackingManager::logEvent("MainMenu", "Touch", label, 0);
}

void openCommunity() {
    playClickSound();
    AppManager::shared()->likeCommunityPage();
    report("Community");
}

void cancelSuggestion() {
    playClickSound();
    TrackingManager::logEvent("MainMenu", "Suggestion", "Cancel", 0);
}

void openPuzzle(const ShowConfirm& showConfirm) {
    playClickSound();
    if (m_levelSave < PUZZLE_LEVEL) {
        showConfirm(kPresetPuzzleLocked, answerNotice);
        return;
    }
    report("Puzzle");
    m_gameMode = GAME_MODE_PUZZLE;
    setGameState(STATE_LEVEL_SELECT);
}

void askResetData(const ShowConfirm& showConfirm, std::function<void(int)> handler) {
    playClickSound();
    showConfirm(kPresetResetData, std::move(handler));
}

void answerNotice(int answer) {
    if (answer == cDialogConfirm::ANSWER_CLOSE) playClickSound();
}

bool answerResetData(int answer) {
    playClickSound();
    if (answer != cDialogConfirm::ANSWER_YES) return false;
    RMS_Reset();
    // The old endless run goes with the rest of the progress.
    resetEndlessRun();
    return true;
}

void answerFeaturedGames(int code) {
    playClickSound();
    if (code == cIGPFeatures::CODE_EXIT) MenuScene::endApplication();
}

void showFeaturedGames(engine::Node* menu, cIGPFeatures* features, bool show) {
    if (!features) return;
    if (show) {
        if (!features->parent()) menu->addChild(features);
    } else {
        features->Hide();
    }
}

void playButtonTimeline(engine::Widget* mainWidget) {
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    timelines.play(mainWidget, MenuScene::MAIN_LAYOUT, "btnPlay");
    timelines.stop(mainWidget, MenuScene::MAIN_LAYOUT, "show");
}

void animateCoins(engine::Widget* coinLabel, cShopManager* shop) {
    if (coinLabel) showAnimChangingCoin(coinLabel, 0.5);
    if (shop && shop->getCurrentCoinText()) showAnimChangingCoin(shop->getCurrentCoinText(), 0.5);
}

std::string applyRestore(engine::Widget* mainWidget, engine::Widget* coinLabel, const char* userName,
                         int level, int coins) {
    const std::string name = userName ? userName : "";
    cUserProfiles::getInstance()->setUserName(name);
    // A restore answer comes from outside: no level below 1, no coins below 0.
    m_levelSave = level < 1 ? 1 : level;
    m_currentCoin = coins < 0 ? 0 : coins;
    MenuScene::showNumber(coinLabel, m_currentCoin);
    MenuScene::showCups(mainWidget);
    RMS_Save();
    return TextFormat::format(cUtils::getText("TXT_RESTORE_SUCCESS"), {name, m_levelSave, m_currentCoin});
}

}  // namespace MenuButtons
