// Where the application assembles its states: the factory of each state
// number, and each state's reaction to the app going to the background and
// coming back. With the application object, the one place that knows every
// screen.

#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/layer.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/menus/StateLevelSelect.h"
#include "game/meta/StateHighScore.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateEndless.h"
#include "game/states/StateGamePlay.h"
#include "game/menus/StateInitMainMenu.h"
#include "game/states/StateLoadingGameplay.h"
#include "game/states/StateLogo.h"
#include "game/menus/StateMainMenu.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "game/states/cDialogNewItem.h"

namespace {

// "Allocate and construct, then hand to reference counting"; the zero-filled
// variants of states 1 and 8 are the same here, because every member has a
// default initialiser.
template <class T>
engine::Layer* constructed() {
    return engine::makeAutoreleased<T>();
}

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
