#include "core/GameStates.h"

#include "core/GameHelpers.h"
#include "core/SoundTables.h"
#include "core/cGame.h"
#include "core/cSoundManagement.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "game/meta/StateHighScore.h"
#include "game/meta/cShopManager.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/StateEndless.h"
#include "game/states/StateGamePlay.h"
#include "game/states/StateInitMainMenu.h"
#include "game/states/StateLevelSelect.h"
#include "game/states/StateLoadingGameplay.h"
#include "game/states/StateLogo.h"
#include "game/states/StateMainMenu.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "game/states/cDialogNewItem.h"

int currentState = STATE_LOGO;
engine::Layer* curLayer = nullptr;
cGame* s = nullptr;
int m_loadingTo = -1;
bool isInterrupt = false;

namespace {

// "Allocate and construct, then hand to reference counting"; the zero-filled
// variants of states 1 and 8 are the same here, because every member has a
// default initialiser.
template <class T>
engine::Layer* constructed() {
    return engine::makeAutoreleased<T>();
}

constexpr const char* kClassNames[kGameStateCount] = {
    "StateLogo",      "StateInitMainMenu",   "StateMainMenu", "StateGamePlay",    "StateLoadingGameplay",
    "StateHighScore", "StateMinigameZombie", "StateResult",   "StateLevelSelect", "StateEndless",
};

}  // namespace

const std::array<StateFactory, kGameStateCount> createFunctions = {
    constructed<StateLogo>,
    constructed<StateInitMainMenu>,
    constructed<StateMainMenu>,
    constructed<StateGamePlay>,
    constructed<StateLoadingGameplay>,
    constructed<StateHighScore>,
    [] { return static_cast<engine::Layer*>(StateMinigameZombie::create()); },
    [] { return static_cast<engine::Layer*>(StateResult::create()); },
    constructed<StateLevelSelect>,
    constructed<StateEndless>,
};

const char* gameStateClassName(int n) {
    return n >= 0 && n < kGameStateCount ? kClassNames[n] : "?";
}

engine::Layer* changeGameState(int n) {
    if (n < 0 || n >= kGameStateCount) return nullptr;
    currentState = n;
    return createFunctions[static_cast<std::size_t>(n)]();
}

void setGameState(int n) {
    // Callers are meant to pass 0..9; refusing anything else keeps a bad
    // number from indexing past the factory table.
    if (n < 0 || n >= kGameStateCount) {
        engine::Log::error("GameState", "setGameState(%d): no such state; ignored", n);
        return;
    }
    cGame* scene = new cGame();
    s = scene;
    curLayer = changeGameState(n);
    engine::Log::debug("GameState", "state %d %s", n, gameStateClassName(n));
    if (curLayer) scene->addChild(curLayer);
    engine::Director::instance().replaceScene(scene);
    scene->release();
}

void setGameStateWithLoading(int n) {
    m_loadingTo = n;
    setGameState(STATE_LOADING_GAMEPLAY);
}

void hideNotify() {
    cSoundManagement::GetInstance()->stopAllSounds();
}

namespace {

void showLevelNotify() {
    auto* level = dynamic_cast<StateGamePlay*>(curLayer);
    bool shopOpen = level && level->m_shopManager && level->m_shopManager->isOpenningVideoTab;
    if (shopOpen || (!m_isIGM && !m_isGameEnd && !cDialogNewItem::isNewItemDropped()))
        cSoundManagement::GetInstance()->playMusic(MUSIC_LEVEL);
    isInterrupt = true;
    if (m_isOpenRating) {
        if (level) level->showThankRate();
        m_isOpenRating = false;
    }
    if (m_isOpenLike) {
        if (level) level->showThankLike();
        m_isOpenLike = false;
    }
}

}  // namespace

void showNotify() {
    switch (currentState) {
        case STATE_MAIN_MENU:
        case STATE_LEVEL_SELECT:
            cSoundManagement::GetInstance()->playMusic(MUSIC_MENU);
            isInterrupt = true;
            break;
        case STATE_HIGH_SCORE:
            cSoundManagement::GetInstance()->playMusic(MUSIC_MENU);
            break;
        case STATE_GAME_PLAY:
        case STATE_ENDLESS:
            showLevelNotify();
            break;
        case STATE_MINIGAME_ZOMBIE:
            if (!StateMinigameZombie::AnyDialogShowing())
                cSoundManagement::GetInstance()->playMusic(MUSIC_LEVEL);
            isInterrupt = true;
            break;
        default:
            break;
    }
}

void resetGameStateGlobals() {
    currentState = STATE_LOGO;
    curLayer = nullptr;
    s = nullptr;
    m_loadingTo = -1;
    isInterrupt = false;
}
