// How a level ends and pauses: the pause menu with everything it stops, the
// back key in every situation of a level, the shop handing the level back,
// the win and lose dialogs' answers with the lives check before a replay, the
// thank-you notices, and the new-item and information cards.
//
// Every way out of a level goes through the loading state. The win itself is
// recorded when it happens (LevelEnd.cpp), so leaving through the pause menu
// while the new item's icon still lies on the lawn keeps it.

#include <string>

#include "core/CoinChange.h"
#include "core/GameApplication.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogFanpage.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/LoadoutTables.h"
#include "game/actors/cSun.h"
#include "game/states/LevelEnd.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogIGM.h"
#include "platform/AdmobChartboost.h"
#include "platform/AppManager.h"
#include "social/LivesManager.h"

namespace {

constexpr const char* kTag = "StateGamePlay";

// The confirm dialog's presets the level shows.
constexpr int kPresetPuzzleUnlocked = 2;
constexpr int kPresetResetEndless = 17;
constexpr int kPresetQuitEndless = 18;
constexpr int kPresetQuitLevel = 19;
constexpr int kPresetThankRate = 20;
constexpr int kPresetThankLike = 21;
constexpr int kPresetNoLives = 27;

// Coins an accepted rating or fan-page offer gives, once per flag.
constexpr int kOfferReward = 200;
// The coin counters count a purchase down over this long.
constexpr double kCoinCountSeconds = 0.5;
constexpr int kLevelWithPuzzleNotice = 5;


void pauseArmature(engine::Armature* armature, bool pause) {
    if (!armature) return;
    if (pause)
        armature->animation().pause();
    else
        armature->animation().resume();
}

bool hasLife() {
    return LivesManager::getInstance()->getLives() >= 1;
}

bool isClassicMode() {
    return currentState == STATE_GAME_PLAY;
}

// The level's loadout dialog is on screen (it is never made just to ask).
bool isLoadoutShown(const engine::Node* level) {
    for (engine::Node* child : level->children())
        if (dynamic_cast<cDialogEquip*>(child)) return true;
    return false;
}

void leaveTo(int state) {
    m_loadingTo = state;
    setGameState(STATE_LOADING_GAMEPLAY);
}

// The level's confirm dialog with a preset and a handler, made visible.
void askConfirm(StateGamePlay* level, int preset, cDialogConfirm::Handle handle) {
    if (!level->m_dialogConfirm) {
        engine::Log::error(kTag, "the level has no confirm dialog for preset %d", preset);
        return;
    }
    level->m_dialogConfirm->setTypeDialog(preset);
    level->m_dialogConfirm->setHandle(std::move(handle));
    level->m_dialogConfirm->setVisible(true);
}

void showNoLivesNotice(StateGamePlay* level) {
    askConfirm(level, kPresetNoLives, [level](int code) { level->handleNoEnougnLives(code); });
}

// An accepted offer: its flag, its reward once, and the visit under way.
void acceptOffer(int flag, bool& visiting) {
    visiting = true;
    if (!RMS_getBoolValue(flag)) m_currentCoin += kOfferReward;
    RMS_setBoolValue(flag, true);
    RMS_Save(RMS_COIN);
    RMS_Save(RMS_FLAGS);
}

// The next level, or the no-lives notice when no life is left to play it.
void nextLevelIfLife(StateGamePlay* level) {
    if (hasLife())
        level->nextLevel();
    else
        showNoLivesNotice(level);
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
    playClickSound();
    switch (code) {
        case cDialogIGM::ANSWER_RESUME:
            showIGM(false);
            break;
        case cDialogIGM::ANSWER_MAIN_MENU:
            askConfirm(this, isClassicMode() ? kPresetQuitLevel : kPresetQuitEndless,
                       [this](int answer) { handleBackToMainMenu(answer); });
            break;
        case cDialogIGM::ANSWER_RESTART:
            if (!hasLife()) {
                // The menu stays open under the notice: the fight does not run
                // on behind a notice whose every answer leaves the level.
                showNoLivesNotice(this);
            } else if (isClassicMode()) {
                leaveTo(STATE_GAME_PLAY);
                m_game_speed = 1;
            } else {
                askConfirm(this, kPresetResetEndless, [this](int answer) { handleResetLevel(answer); });
            }
            break;
        default:
            break;
    }
}

void StateGamePlay::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    // The first situation that applies takes the key.
    if (m_dialogConfirm && m_dialogConfirm->isVisible()) {
        // The choice it asked for is dropped; only the puzzle notice goes on to the win.
        playClickSound();
        if (m_dialogConfirm->getType() == kPresetPuzzleUnlocked) showWinPanel();
        m_dialogConfirm->setVisible(false);
        return;
    }
    if (m_dialogNewInfo && m_dialogNewInfo->parent()) {
        playClickSound();
        LevelTimeline(BATTLE_LAYOUT, "hideBtnInfo").play();
        m_isIGM = false;
        m_dialogNewInfo->close();
        return;
    }
    if (m_shopManager && m_shopManager->parent() && m_shopManager->onBackkeyReleased()) return;
    const bool won = m_isGameEnd && m_state_endgame == 2;
    const bool lost = m_isGameEnd && m_state_endgame == 1;
    const bool newItemShown = m_dialogNewItem && m_dialogNewItem->parent();
    if ((won && !newItemShown && m_isWinShown) || lost) {
        playClickSound();
        leaveTo(STATE_MAIN_MENU);
        engine::Log::debug(kTag, "hackyhack: show ads");
        AdmobChartboost::shared()->showInterstitialAdmob();
        return;
    }
    if ((m_isIGM && !m_isGameEnd && !m_isInShop) || m_dialogIGM) {
        playClickSound();
        showIGM(false);
        return;
    }
    if (isLoadoutShown(this)) {
        // The pause menu opens over the loadout, before the fight.
        m_isBattleStarted = true;
        showIGM(true);
        m_isBattleStarted = false;
        return;
    }
    if (m_isGameEnd && !cDialogNewItem::isNewItemDropped()) return;
    if (!m_isInShop) showIGM(true);
}

// --- the shop hands the level back -----------------------------------------------------------

void StateGamePlay::onCloseShop(engine::Node*) {
    m_isIGM = false;
    m_isInShop = false;
    // Videos watched in the shop paid coins the level's counter has not shown.
    setTextCoin();
    if (isLoadoutShown(this) || cDialogEquip::getPlantIndexByType(PLANT_TYPE_GIFT) == -1) {
        cDialogEquip::getInstance()->refeshHoaMaiNumber();
        return;
    }
    showGiftSeedCount();
}

void StateGamePlay::onShopConfirmedBuySuccess(engine::Node*) {
    // The shop counts its own coin label.
    if (m_lbCurrentCoin) showAnimChangingCoin(m_lbCurrentCoin, kCoinCountSeconds);
}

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
    playClickSound();
    if (code == cDialogConfirm::ANSWER_CLOSE && m_dialogConfirm &&
        m_dialogConfirm->getType() == kPresetPuzzleUnlocked)
        showWinPanel();
}

void StateGamePlay::handleBackToMainMenu(int code) {
    playClickSound();
    if (code != cDialogConfirm::ANSWER_YES) return;
    engine::Log::debug(kTag, "hackyhack: show ads 1");
    AdmobChartboost::shared()->showInterstitialAdmob();
    leaveTo(STATE_MAIN_MENU);
}

void StateGamePlay::handleResetLevel(int code) {
    playClickSound();
    if (code != cDialogConfirm::ANSWER_YES) return;
    resetPlant();
    m_game_speed = 1;
    leaveTo(STATE_ENDLESS);
}

// --- the result dialogs ----------------------------------------------------------------------

void StateGamePlay::nextLevel() {
    m_level += 1;
    leaveTo(STATE_GAME_PLAY);
}

void StateGamePlay::restartLevel() {
    m_loadingTo = isClassicMode() ? STATE_GAME_PLAY : STATE_ENDLESS;
    m_game_speed = 1;
    setGameState(STATE_LOADING_GAMEPLAY);
}

void StateGamePlay::handleNoEnougnLives(int) {
    leaveTo(STATE_MAIN_MENU);
}

void StateGamePlay::handleDialogWin(int code) {
    playClickSound();
    switch (code) {
        case cDialogWin::ANSWER_RETRY:
            if (!hasLife()) {
                showNoLivesNotice(this);
                break;
            }
            restartLevel();
            RMS_Save();
            break;
        case cDialogWin::ANSWER_NEXT_LEVEL:
            // The rating and fan-page offers are not made here: button 1 always
            // goes straight on to the next level.
            nextLevelIfLife(this);
            break;
        case cDialogWin::ANSWER_END_GAME:
            leaveTo(STATE_MAIN_MENU);
            break;
        default:
            break;
    }
}

void StateGamePlay::handleDialogLose(int code) {
    engine::Log::debug(kTag, "hackyhack: show dialog lose");
    playClickSound();
    switch (code) {
        case cDialogLose::ANSWER_RETRY:
            if (!hasLife())
                showNoLivesNotice(this);
            else
                restartLevel();
            break;
        case cDialogLose::ANSWER_SUBMIT:
            leaveTo(STATE_HIGH_SCORE);
            break;
        case cDialogLose::ANSWER_END_GAME:
            leaveTo(STATE_MAIN_MENU);
            break;
        default:
            break;
    }
    RMS_Save();
}

void StateGamePlay::handleDialogRating(int code) {
    playClickSound();
    if (code == cDialogRating::ANSWER_RATING) {
        acceptOffer(RMS_FLAG_RATED, m_isOpenRating);
        if (GameApplication* app = GameApplication::getInstance()) app->ratingUs();
    } else if (code == cDialogRating::ANSWER_LATER) {
        nextLevelIfLife(this);
    }
}

void StateGamePlay::handleDialogFanpage(int code) {
    playClickSound();
    if (code == cDialogFanpage::ANSWER_RATING) {
        acceptOffer(RMS_FLAG_FANPAGE_LIKED, m_isOpenLike);
        AppManager::shared()->likeCommunityPage();
    } else if (code == cDialogFanpage::ANSWER_LATER) {
        nextLevelIfLife(this);
    }
}

void StateGamePlay::showThankRate() {
    askConfirm(this, kPresetThankRate, [this](int code) { handleInfoDialog(code); });
    m_isOpenRating = false;
}

void StateGamePlay::showThankLike() {
    askConfirm(this, kPresetThankLike, [this](int code) { handleInfoDialog(code); });
    m_isOpenLike = false;
}

void StateGamePlay::handleInfoDialog(int code) {
    if (code == cDialogConfirm::ANSWER_CLOSE) nextLevelIfLife(this);
}

// --- the cards of the win and of the fight ---------------------------------------------------

void StateGamePlay::handleDialogNewItem(int code) {
    if (!m_dialogNewItem) return;
    if (code == cDialogNewItem::ANSWER_ICON_TAPPED) {
        cSoundManagement::GetInstance()->playSound(SOUND_NEW_ITEM);
        m_dialogNewItem->show(this);
    } else if (code == cDialogNewItem::ANSWER_OK) {
        playClickSound();
        if (m_level == kLevelWithPuzzleNotice) {
            m_dialogNewItem->close();
            askConfirm(this, kPresetPuzzleUnlocked, [this](int answer) { handleInfoUnlock(answer); });
        } else {
            m_dialogNewItem->Hide([this] { showWinPanel(); });
        }
    }
}

void StateGamePlay::handleDialogNewInfo(int code) {
    if (code != cDialogNewInfo::ANSWER_CLOSE || !m_dialogNewInfo) return;
    playClickSound();
    LevelTimeline(BATTLE_LAYOUT, "hideBtnInfo").play();
    m_dialogNewInfo->close();
    m_isIGM = false;
}
