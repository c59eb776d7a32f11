// The endless level's entry and exit, its frame, the end of each level and
// the end dialog's answers. The board it keeps is StateEndlessBoard.cpp's.

#include "game/states/StateEndless.h"

#include <algorithm>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "engine/ui/loading_bar.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/EndlessBoard.h"
#include "game/states/EndlessRun.h"
#include "game/states/cDialogEndlessEnd.h"
#include "game/states/cDialogEquip.h"
#include "social/LivesManager.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateEndless";
constexpr const char* kTutorialTexture = "publish/uiTutorial0.png";
constexpr int kPresetNoLives = 27;
constexpr int kZNotice = 10000;
// The progress bar runs right to left: its start at x 227, its end 205 to the left.
constexpr float kProgressStartX = 227.f, kProgressSpan = 205.f;


void leaveTo(int state) {
    m_loadingTo = state;
    setGameState(STATE_LOADING_GAMEPLAY);
}

// A run goes on from a saved board only past its first level, for a player
// whose runs go on at all; any other entry starts on an empty lawn.
bool startsFreshRun() {
    return m_levelEndlessSave <= 1 || m_levelSave < StateEndless::LEVEL_SAVE_TO_GO_ON;
}

}  // namespace

// --- entry and exit ----------------------------------------------------------------------------

void StateEndless::onEnter() {
    TrackingManager::logScreen("Endless Mode");
    // The classic entry spends one as well: an endless level costs two lives.
    LivesManager::getInstance()->takeLife();
    m_level = m_levelEndlessSave;
    StateGamePlay::onEnter();
    if (!m_uiGamePlay) return;  // the level could not be built; the classic entry left for the menu
    m_isWaveEnabled = true;
    m_isNextLevelPending = m_isLevelDone = false;
    m_delayAutoSun = 0;
    if (m_isResetEndless) {
        resetPlant();
        m_isResetEndless = false;
    } else if (startsFreshRun()) {
        // Whatever an older run left in the store is not this run's board.
        wipeEndlessBoard(engine::KeyValueStore::instance());
    }
    cDialogEquip::getInstance()->removeHoaMaiIfExist();
    // No deadline while a level is played: leaving sets it.
    m_isSavedTimeEndless = false;
    RMS_Save(RMS_ENDLESS);
    loadPlant();
    m_dialogEndlessEnd = cDialogEndlessEnd::create();
    if (m_dialogEndlessEnd)
        m_dialogEndlessEnd->setHandle([this](int answer) { handleEndlessEnd(answer); });
    else
        engine::Log::error(kTag, "no end dialog (%s)", cDialogEndlessEnd::LAYOUT);
    m_coinsAtLevelStart = m_currentCoin;
}

void StateEndless::onExit() {
    saveTimeContinue();
    StateGamePlay::onExit();
    m_dialogEndlessEnd.reset();
}

void StateEndless::saveTimeContinue() {
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = endlessContinueDeadline(cUtils::currentTimeMillis(), m_coinToContinue);
    RMS_Save(RMS_ENDLESS);
}

// --- the level's own steps ---------------------------------------------------------------------

void StateEndless::levelRequirement(engine::Widget*) {
    if (m_level == 1) m_scoreSun = ENDLESS_START_SUNS;
    stackItemCards();
    if (m_panelTutorial) {
        m_panelTutorial->removeFromParent();
        m_panelTutorial = nullptr;
        engine::TextureCache::instance().remove(kTutorialTexture);
    }
}

void StateEndless::onUpdate(float dt) {
    StateGamePlay::onUpdate(dt);
    if (!m_isNextLevelPending || !m_isBattleStarted) return;
    // The level hands over to the next one, whose scene replaces this one at the next frame.
    m_delayAutoSun = 0;
    if (m_demo_zombie) m_demo_zombie->removeFromParent();
    m_isNextLevelPending = false;
    m_isIGM = false;
    if (m_isShowingBtnItem) LevelTimeline(BATTLE_LAYOUT, "showItem").play();
}

void StateEndless::updateWave() {
    const float p = cWaveManagement::getInstance()->update(m_list_zombies);
    if (p >= cWaveManagement::PROGRESS_EXHAUSTED && m_list_zombies.empty()) {
        // One a frame, whatever the game speed.
        if (m_delayAutoSun == COLLECT_FRAME) autoMoveToEat();
        if (m_delayAutoSun < END_FRAME)
            m_delayAutoSun += 1;
        else
            endLevel();
    }
    if (m_pbTimeLine) m_pbTimeLine->setPercent(std::min(p, 100.f));
    if (m_imgHead) m_imgHead->setPositionX(kProgressStartX - kProgressSpan * p / 100.f);
}

void StateEndless::endLevel() {
    if (m_levelSave < LEVEL_SAVE_TO_GO_ON) {
        // The run is this one level. The dialog comes back if it goes while the level still runs.
        if (m_dialogEndlessEnd && !m_dialogEndlessEnd->parent()) {
            m_dialogEndlessEnd->show(this);
            ScoreManager::getInstance()->PublishScore(m_level, false, true);
        }
        return;
    }
    if (m_isLevelDone) return;
    m_isLevelDone = true;
    ScoreManager::getInstance()->PublishScore(m_level, false, true);
    m_moreCoin = 0;
    m_level += 1;
    const char* outcome = m_currentCoin > m_coinsAtLevelStart    ? "Loi"
                          : m_currentCoin == m_coinsAtLevelStart ? "Hue"
                                                                 : "Lo";
    TrackingManager::logEvent("", "HueLoEndless", outcome, 0);
    releasePooledBullets();
    if (m_buttonLevelUp && m_buttonLevelUp->parent()) m_buttonLevelUp->close();
    if (m_isShowingBtnItem) LevelTimeline(BATTLE_LAYOUT, "hideItem").play();
    m_isNextLevelPending = true;
    setGamePause(true);
    m_loadingTo = STATE_ENDLESS;
    savePlant();
    setGameState(STATE_LOADING_GAMEPLAY);
}

void StateEndless::updateRemoveZombie() {
    bool died = false;
    m_list_zombies.removeIf([this, &died](cZombie* zombie) {
        if (!zombie->isDie()) return false;
        died = true;
        const int type = zombie->m_type;
        // A zombie never fought (a bungee that rose away off the screen) leaves nothing.
        if (!isZombieType(type) || !zombie->leavesRawItem()) return true;
        const int level = std::clamp(zombie->m_zombieLevel, 1, 3);
        int coins = COIN_FROM_ZOMBIE_ENDLESS_DEFAULT[type][level - 1];
        engine::Random& random = engine::Random::global();
        if (static_cast<int>(100 * random.nextFraction()) < PERCENT_COIN_MORE_ENDLESS[type] &&
            COIN_FROM_ZOMBIE_ENDLESS[type] != 0)
            coins = static_cast<int>(coins + random.nextFraction() * COIN_FROM_ZOMBIE_ENDLESS[type]);
        createCoin(coins, engine::Vec2(zombie->m_posX, zombie->m_posY));
        generateRawItem(type, zombie->bodyPosition());
        return true;
    });
    if (died) cSoundManagement::GetInstance()->playSound(SOUND_COIN_DROP);
}

void StateEndless::resetPlant() {
    wipeEndlessRun();
}

// --- the end dialog ----------------------------------------------------------------------------

void StateEndless::handleEndlessEnd(int answer) {
    playClickSound();
    if (answer == cDialogEndlessEnd::ANSWER_END_GAME) {
        leaveTo(STATE_MAIN_MENU);
    } else if (answer == cDialogEndlessEnd::ANSWER_RETRY) {
        if (LivesManager::getInstance()->getLives() < 1) {
            cDialogConfirm* notice = cDialogConfirm::create();
            if (!notice) return;
            notice->setTypeDialog(kPresetNoLives);
            notice->setHandle([this](int code) { handleNoEnougnLives(code); });
            notice->setVisible(true);
            addChild(notice, kZNotice);
            return;
        }
        resetPlant();
        leaveTo(STATE_ENDLESS);
    }
}
