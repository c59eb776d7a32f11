// The zombie puzzle's frame and rules: the board's step, the brains, the
// coins, the win and the loss, the overlays, the back key, and the services
// the board's actors call.

#include <cmath>

#include "core/CoinChange.h"
#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/MoneyCounting.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "game/actors/BulletContacts.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieArea.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "game/states/cDialogIGM.h"
#include "game/states/cItemTutorial.h"
#include "social/LivesManager.h"
#include "social/ScoreCounter.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateMinigameZombie";
constexpr float kCountSeconds = 0.5f;
constexpr float kBrainBounceScale = 1.2f;
constexpr float kBrainBounceSeconds = 0.1f;
constexpr int kShopItemTab = 3;
constexpr int kPresetNoLives = 27;
constexpr int kBrainCountTag = 7201;


}  // namespace

// --- the frame ------------------------------------------------------------------------------

void StateMinigameZombie::onUpdate(float) {
    if (isInterrupt) {
        ShowIGM(true);
        isInterrupt = false;
        // The pause menu stops the frame here: nothing moves under it.
        if (m_igm) return;
    }
    for (std::size_t i = 0; i < m_bigBrains.size(); ++i) m_bigBrains.at(i)->update();
    updatePooledBullets();
    for (std::size_t i = 0; i < m_zombies.size(); ++i) {
        cZombie* zombie = m_zombies.at(i);
        zombie->update();
        applyBulletContacts(zombie, m_zombies);
    }
    m_plants.updateAll();
    removeFinished();
    clearLaneFlags();
    if (m_scoreCounter) m_scoreCounter->update();
    if (!CheckWin()) CheckLose();
}

void StateMinigameZombie::removeFinished() {
    m_plants.removeIf([this](cPlant* plant) {
        if (!plant->isRemoved()) return false;
        if (plant->m_hasMoney) {
            const int type = plant->m_type >= 0 && plant->m_type < NUM_ZOMBIE_TYPES ? plant->m_type : 0;
            cCoin* coin = cCoin::create(COIN_FROM_ZOMBIE[type], plant->m_posX - 50, plant->m_posY);
            addChild(coin, Z_PLANT_COIN);
            m_coins.add(coin);
        }
        return true;
    });
    // The pool's bullets stay hidden on their lane nodes until fired again.
    m_zombies.removeIf([](cZombie* zombie) {
        if (!zombie->isDie()) return false;
        zombie->SetUsed(false);
        return true;
    });
    m_coins.removeIf([](cCoin* coin) { return coin->isFinished(); });
}

// --- pausing --------------------------------------------------------------------------------

void StateMinigameZombie::pause() {
    engine::Node::pause();
    cSoundManagement::GetInstance()->pauseMusic();
}

void StateMinigameZombie::resume() {
    engine::Node::resume();
    cSoundManagement::GetInstance()->resumeMusic();
}

// --- brains ---------------------------------------------------------------------------------

cBrain* StateMinigameZombie::GetFreeBrain() {
    if (cBrain* free = m_brainPool.findFirst([](cBrain* b) { return !b->isVisible(); })) return free;
    cBrain* brain = cBrain::create(engine::Vec2());
    brain->SetLabelPos(m_brainTargetPos);
    brain->SetArrivalHandler([this](int brains) { UpdateNumBrainAnim(brains); });
    m_brainPool.add(brain);
    if (m_brainLayer) m_brainLayer->addChild(brain, Z_PICKUP);
    return brain;
}

void StateMinigameZombie::GenBrain(engine::Vec2 point) {
    GetFreeBrain()->StartBorn(point);
}

void StateMinigameZombie::GenBrainAutoCollect(engine::Vec2 point) {
    for (int i = 0; i < BRAIN_ITEM_PICKUPS; ++i)
        GetFreeBrain()->StartBornAutoCollect(point, BRAIN_ITEM_INTERVAL * static_cast<float>(i));
}

void StateMinigameZombie::UpdateNumBrainAnim(int delta) {
    if (m_lblNumBrains) {
        engine::Action* count = m_lblNumBrains->run(
            engine::Sequence::create(MoneyCounting::create(kCountSeconds, s_num_brains, s_num_brains + delta),
                                     engine::CallFunc::create([this] { CorrectNumBrains(); })));
        count->setTag(kBrainCountTag);
    }
    if (m_imgBrain && m_imgBrain->runningActionCount() == 0) {
        m_imgBrain->setScale(kBrainBounceScale);
        m_imgBrain->run(engine::EaseBounceInOut::create(engine::ScaleTo::create(kBrainBounceSeconds, 1.f)));
    }
    s_num_brains += delta;
    UpdateZombiePrice();
}

void StateMinigameZombie::CorrectNumBrains() {
    // Several counts may run at once; each ends on the exact total.
    SetNumBrain(s_num_brains);
}

int StateMinigameZombie::GetNumBrainVisible() const {
    return m_brainPool.count([](cBrain* b) { return b->isVisible(); });
}

void StateMinigameZombie::HandleItemUseConfirm(int answer) {
    playClickSound();
    if (answer != 1) return;
    if (m_items_number[BRAIN_ITEM] <= 0) {
        engine::Log::error(kTag, "the brain item was confirmed with none in stock; nothing used");
        CheckShowPlus();
        return;
    }
    if (m_tutorial && m_tutorial->parent()) m_tutorial->EndTutorial();
    GenBrainAutoCollect(m_brainItemPos);
    UpdateMaterialBrain(-1);
    RMS_Save(RMS_ITEMS);
}

void StateMinigameZombie::UpdateMaterialBrain(int delta) {
    const int stock = m_items_number[BRAIN_ITEM];
    if (m_lblMaterialBrain) m_lblMaterialBrain->run(MoneyCounting::create(kCountSeconds, stock, stock + delta));
    m_items_number[BRAIN_ITEM] = stock + delta;
    CheckShowPlus();
    TrackingManager::logEvent("Use Item", "Item Using", "Brain", 0);
}

// --- coins ----------------------------------------------------------------------------------

void StateMinigameZombie::UpdateCoin(int delta) {
    if (m_lblCoins) m_lblCoins->run(MoneyCounting::create(kCountSeconds, m_currentCoin, m_currentCoin + delta));
    m_currentCoin += delta;
}

void StateMinigameZombie::PlayAnimCoinReturn(int lane, bool withCoin) {
    if (!isLaneOnBoard(lane)) return;
    s_lane_done[lane] = true;
    int left = 0;
    for (bool done : s_lane_done) left += done ? 0 : 1;
    SetProgress(left);
    if (!withCoin) return;
    UpdateCoin(LANE_COINS);
    // The coins and the record that the lane paid are written together, in
    // the same commit: a kill in between can neither lose the coins nor let
    // the lane pay twice.
    const int level = s_level_minigame_zombie;
    if (level >= 0 && level < PUZZLE_LEVELS) s_level_brain_collected[lane][level] = true;
    RMS_Save(RMS_COIN);
    RMS_Save(RMS_BRAIN_COLLECT);
}

// --- the end of a level ---------------------------------------------------------------------

bool StateMinigameZombie::CheckWin() {
    for (bool done : s_lane_done)
        if (!done) return false;
    // The win's effects run once, however long the overlay stays up.
    if (m_hasWon) return true;
    m_hasWon = true;
    ShowResult(true, true);
    RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + s_level_minigame_zombie, true);
    s_last_minigame_level_play = s_level_minigame_zombie;
    ScoreManager::getInstance()->BrainsRemain(s_num_brains);
    RMS_Save(RMS_FLAGS);
    ScoreManager::getInstance()->PublishScore(s_level_minigame_zombie + 1, true, false);
    return true;
}

void StateMinigameZombie::CheckLose() {
    int standing = 0;
    for (int lane = 0; lane < NUM_LANES; ++lane) standing += IsBigBrainExist(lane) ? 1 : 0;
    if (!m_zombies.empty() || standing == 0) return;
    const int brains = s_num_brains + cBrain::BRAIN_VALUE * GetNumBrainVisible();
    const int stock = m_items_number[BRAIN_ITEM];
    const int cheapest = ZOMBIE_SPAWN_BRAIN[0];
    const int itemBrains = cBrain::BRAIN_VALUE * BRAIN_ITEM_PICKUPS;
    if (brains + itemBrains * stock < cheapest)
        ShowResult(true, false);
    else if (brains < cheapest && stock > 0)
        ShowTutorial(true, cItemTutorial::TYPE_BRAIN_ITEM);
}

void StateMinigameZombie::ShowResult(bool show, bool win) {
    if (!m_result) return;
    if (!show) {
        if (m_result->parent()) m_result->removeFromParent();
        return;
    }
    if (m_tutorial && m_tutorial->parent()) m_tutorial->EndTutorial();
    if (m_result->parent()) return;
    if (m_isDragging) ResetDrag();
    pause();
    m_result->SetWin(win);
    addChild(m_result.get(), Z_OVERLAY);
}

void StateMinigameZombie::FinishMinigame() {
    m_gameMode = GAME_MODE_PUZZLE;
    setGameStateWithLoading(STATE_LEVEL_SELECT);
}

// --- overlays -------------------------------------------------------------------------------

void StateMinigameZombie::ShowTutorial(bool show, int type) {
    if (!m_tutorial) return;
    if (!show) {
        if (m_tutorial->parent()) m_tutorial->removeFromParent();
        return;
    }
    m_tutorial->SetTutorialType(type);
    if (!m_tutorial->parent()) addChild(m_tutorial.get(), Z_OVERLAY);
}

void StateMinigameZombie::ShowIGM(bool show) {
    if (show) {
        // One menu at a time: a second would be left on screen with no screen to close it.
        if (m_igm) return;
        pause();
        m_igm = cDialogIGM::open(
            this, [this](int answer) { Callback_IGM(answer); },
            [this](cDialogIGM* menu) {
                if (m_igm == menu) m_igm = nullptr;
            });
        if (m_igm) reorderChild(m_igm, Z_OVERLAY);
    } else {
        if (!m_igm) return;
        cDialogIGM* menu = m_igm;
        m_igm = nullptr;
        menu->close();
    }
}

void StateMinigameZombie::Callback_IGM(int answer) {
    playClickSound();
    switch (answer) {
        case cDialogIGM::ANSWER_RESUME:
            resume();
            m_igm = nullptr;
            break;
        case cDialogIGM::ANSWER_MAIN_MENU:
            setGameStateWithLoading(STATE_MAIN_MENU);
            break;
        case cDialogIGM::ANSWER_RESTART:
            // A restart spends a life, as every entry into a puzzle level does.
            if (LivesManager::getInstance()->getLives() < 1)
                showNoLivesNotice();
            else
                setGameStateWithLoading(STATE_MINIGAME_ZOMBIE);
            break;
        default:
            break;
    }
}

void StateMinigameZombie::showNoLivesNotice() {
    if (!m_dialogConfirm) {
        engine::Log::error(kTag, "no confirm dialog for the no-lives notice");
        return;
    }
    m_dialogConfirm->setTypeDialog(kPresetNoLives);
    // Every answer leaves the level, as the classic pause menu's notice does.
    m_dialogConfirm->setHandle([](int) { setGameStateWithLoading(STATE_MAIN_MENU); });
    m_dialogConfirm->setVisible(true);
    reorderChild(m_dialogConfirm.get(), Z_OVERLAY * 10 + 1);
}

void StateMinigameZombie::ShowShop(bool show) {
    if (!show || !m_shop) return;
    pause();
    // The music plays while the shop is open.
    cSoundManagement::GetInstance()->resumeMusic();
    if (!m_shop->parent()) addChild(m_shop.get(), Z_OVERLAY);
}

void StateMinigameZombie::ShowShopItem(bool show) {
    if (!show) return;
    pause();
    ShowShop(true);
    if (m_shop) m_shop->changeTab(kShopItemTab, BRAIN_ITEM);
}

void StateMinigameZombie::onClose(engine::Node*) {
    const bool resultShown = m_result && m_result->parent();
    if (!resultShown) {
        resume();
    } else if (m_items_number[BRAIN_ITEM] != 0) {
        // After a loss, brain items bought: play goes on.
        resume();
        m_result->Hide();
    }
    isInterrupt = false;
    SetMaterialBrain(m_items_number[BRAIN_ITEM]);
    SetCoin(m_currentCoin);
}

void StateMinigameZombie::onShopConfirmedBuySuccess(engine::Node*) {
    if (m_lblCoins) showAnimChangingCoin(m_lblCoins, kCountSeconds);
    if (engine::Node* shopCoins = m_shop ? m_shop->getCurrentCoinText() : nullptr)
        showAnimChangingCoin(shopCoins, kCountSeconds);
}

bool StateMinigameZombie::CanHandleBackKey() const {
    return m_isStarted && !m_igm;
}

void StateMinigameZombie::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack || !CanStart()) return;
    playClickSound();
    if (m_shop && m_shop->parent() && m_shop->onBackkeyReleased()) return;
    // While the result overlay is attached at all, the key does nothing: a
    // pause menu over it could resume the frame under a finished level.
    if (m_result && m_result->parent()) return;
    if (m_dialogConfirm && m_dialogConfirm->isVisible()) return;
    if (!m_igm) {
        ShowIGM(true);
    } else {
        resume();
        ShowIGM(false);
    }
}

// --- board services -------------------------------------------------------------------------

bool StateMinigameZombie::IsBigBrainExist(int lane) const {
    if (!isLaneOnBoard(lane)) return false;
    const cBigBrain* brain = m_bigBrains.at(static_cast<std::size_t>(lane));
    return brain && brain->IsExist();
}

void StateMinigameZombie::KillBigBrain(int lane) {
    if (!isLaneOnBoard(lane)) {
        engine::Log::error(kTag, "KillBigBrain: lane %d is off the board", lane);
        return;
    }
    if (cBigBrain* brain = m_bigBrains.at(static_cast<std::size_t>(lane))) brain->Suicide();
}

void StateMinigameZombie::SetZombieGoOut(int lane) {
    for (std::size_t i = 0; i < m_zombies.size(); ++i) {
        cZombie* zombie = m_zombies.at(i);
        if (zombie->m_lane == lane && zombie->IsEatingBrain()) zombie->setState(cZombie::STATE_DONE);
    }
}

void StateMinigameZombie::boomEnemy(engine::Vec2 center, int radius, int boomKind) {
    boomZombiesInCircle(m_zombies, center, radius, boomKind);
}

cPlant* StateMinigameZombie::getPlant(int row, int col) const {
    if (!isCellOnBoard(row, col)) return nullptr;
    return m_plants.findFirst([row, col](cPlant* p) { return p->m_row == row && p->m_col == col; });
}
