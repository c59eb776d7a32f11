// How a level ends and pauses: the pause menu with everything it stops, the
// win dialog, and the handlers of the level's dialogs. The handlers of the
// result dialogs, the pause menu, the back key and the new-item and
// information cards are their least forms here: each leads on through the
// loading state without the lives check, the offers or the notices.

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/texture_cache.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cSun.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/LevelEnd.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogIGM.h"
#include "platform/AdmobChartboost.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr int kPresetQuitLevel = 19;

void click() {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
}

void pauseArmature(engine::Armature* armature, bool pause) {
    if (!armature) return;
    if (pause)
        armature->animation().pause();
    else
        armature->animation().resume();
}

}  // namespace

// --- the pause menu ------------------------------------------------------------------------

void StateGamePlay::showIGM(bool show) {
    cSoundManagement* sound = cSoundManagement::GetInstance();
    if (show) {
        engine::Log::debug(kTag, "%zu textures in the cache", engine::TextureCache::instance().size());
        // One menu at a time: a second would leave the first on screen with no level to close it.
        if (!m_isBattleStarted || m_dialogIGM) return;
        setGamePause(true);
        sound->stopMusic();
        sound->stopAllSounds();
        sound->stopSound(SOUND_HELICOPTER);
        if (!isInterrupt) sound->playSound(SOUND_CLICK);
        m_dialogIGM = cDialogIGM::open(
            this, [this](int code) { handleIGMTouch(code); },
            [this](cDialogIGM* menu) {
                if (m_dialogIGM == menu) m_dialogIGM = nullptr;
            });
    } else {
        if (!m_dialogIGM) return;
        m_isIGM = false;
        if (!cDialogNewItem::isNewItemDropped()) sound->playMusic(MUSIC_LEVEL);
        cDialogIGM* menu = m_dialogIGM;
        m_dialogIGM = nullptr;
        menu->close();
    }
    for (std::size_t i = 0; i < m_list_zombies.size(); ++i) {
        cZombie* zombie = m_list_zombies.at(i);
        if (!show && zombie->isFlyingBalloon()) sound->playSound(SOUND_HELICOPTER, true);
        zombie->setPause(show);
    }
    for (std::size_t i = 0; i < m_list_suns.size(); ++i)
        pauseArmature(m_list_suns.at(i)->getArmature(), show);
    for (std::size_t i = 0; i < m_list_plants.size(); ++i)
        pauseArmature(m_list_plants.at(i)->getBody(), show);
    for (std::size_t i = 0; i < m_list_cars.size(); ++i)
        pauseArmature(m_list_cars.at(i)->getArmature(), show);
    if (m_isGlobalActive && m_timerGlobal) {
        if (show)
            m_timerGlobal->pause();
        else
            m_timerGlobal->resume();
    }
}

void StateGamePlay::handleIGMTouch(int code) {
    click();
    switch (code) {
        case cDialogIGM::ANSWER_RESUME:
            showIGM(false);
            break;
        case cDialogIGM::ANSWER_MAIN_MENU:
            if (!m_dialogConfirm) break;
            m_dialogConfirm->setTypeDialog(kPresetQuitLevel);
            m_dialogConfirm->setHandle([this](int answer) { handleBackToMainMenu(answer); });
            m_dialogConfirm->setVisible(true);
            break;
        case cDialogIGM::ANSWER_RESTART:
            m_loadingTo = STATE_GAME_PLAY;
            setGameState(STATE_LOADING_GAMEPLAY);
            m_game_speed = 1;
            break;
        default:
            break;
    }
}

void StateGamePlay::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    if (m_dialogIGM) {
        click();
        showIGM(false);
    } else if (!m_isGameEnd && !m_isInShop) {
        showIGM(true);
    }
}

void StateGamePlay::onShopConfirmedBuySuccess(engine::Node*) {}

// --- the win and the confirm dialog's answers ------------------------------------------------

void StateGamePlay::showWinPanel() {
    engine::Log::debug(kTag, "hackyhack: show dialog win");
    cSoundManagement::GetInstance()->playSound(SOUND_WIN);
    m_isWinShown = true;
    if (m_dialogWin) m_dialogWin->show(this);
    engine::Log::debug(kTag, "hackyhack: show ads 3");
    showFullAds();
}

void StateGamePlay::handleInfoUnlock(int code) {
    click();
    if (code == cDialogConfirm::ANSWER_CLOSE && m_dialogConfirm && m_dialogConfirm->getType() == 2)
        showWinPanel();
}

void StateGamePlay::handleBackToMainMenu(int code) {
    click();
    if (code != cDialogConfirm::ANSWER_YES) return;
    engine::Log::debug(kTag, "hackyhack: show ads 1");
    AdmobChartboost::shared()->showInterstitialAdmob();
    m_loadingTo = STATE_MAIN_MENU;
    setGameState(STATE_LOADING_GAMEPLAY);
}

void StateGamePlay::handleResetLevel(int code) {
    click();
    if (code != cDialogConfirm::ANSWER_YES) return;
    resetPlant();
    m_game_speed = 1;
    m_loadingTo = STATE_ENDLESS;
    setGameState(STATE_LOADING_GAMEPLAY);
}

// --- the result dialogs and the cards of the win ---------------------------------------------

void StateGamePlay::handleDialogWin(int code) {
    click();
    switch (code) {
        case cDialogWin::ANSWER_RETRY:
            m_loadingTo = STATE_GAME_PLAY;
            m_game_speed = 1;
            setGameState(STATE_LOADING_GAMEPLAY);
            RMS_Save();
            break;
        case cDialogWin::ANSWER_NEXT_LEVEL:
            m_level += 1;
            m_loadingTo = STATE_GAME_PLAY;
            setGameState(STATE_LOADING_GAMEPLAY);
            break;
        case cDialogWin::ANSWER_END_GAME:
            m_loadingTo = STATE_MAIN_MENU;
            setGameState(STATE_LOADING_GAMEPLAY);
            break;
        default:
            break;
    }
}

void StateGamePlay::handleDialogLose(int code) {
    click();
    switch (code) {
        case cDialogLose::ANSWER_RETRY:
            m_loadingTo = STATE_GAME_PLAY;
            m_game_speed = 1;
            setGameState(STATE_LOADING_GAMEPLAY);
            break;
        case cDialogLose::ANSWER_SUBMIT:
            m_loadingTo = STATE_HIGH_SCORE;
            setGameState(STATE_LOADING_GAMEPLAY);
            break;
        case cDialogLose::ANSWER_END_GAME:
            m_loadingTo = STATE_MAIN_MENU;
            setGameState(STATE_LOADING_GAMEPLAY);
            break;
        default:
            break;
    }
    RMS_Save();
}

void StateGamePlay::handleDialogNewItem(int code) {
    if (!m_dialogNewItem) return;
    if (code == cDialogNewItem::ANSWER_ICON_TAPPED) {
        cSoundManagement::GetInstance()->playSound(SOUND_NEW_ITEM);
        m_dialogNewItem->show(this);
    } else if (code == cDialogNewItem::ANSWER_OK) {
        click();
        m_dialogNewItem->Hide([this] { showWinPanel(); });
    }
}

void StateGamePlay::handleDialogNewInfo(int code) {
    if (code != cDialogNewInfo::ANSWER_CLOSE || !m_dialogNewInfo) return;
    click();
    LevelTimeline(BATTLE_LAYOUT, "hideBtnInfo").play();
    m_dialogNewInfo->close();
    m_isIGM = false;
}

void StateGamePlay::handleDialogRating(int) {
    click();
}
