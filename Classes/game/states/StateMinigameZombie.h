#pragma once
#include "core/BoardSize.h"
#include "core/cDialogConfirm.h"
#include "core/cState.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "game/actors/ActorList.h"
#include "game/actors/BoardServices.h"
#include "game/actors/cBigBrain.h"
#include "game/actors/cBrain.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cCoin.h"
#include "game/actors/cPlant.h"
#include "game/actors/cZombie.h"
#include "game/actors/cZombieDrop.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateResult.h"
#include "game/states/cItemTutorial.h"

namespace engine {
class KeyListener;
class Layer;
}  // namespace engine
class ScoreCounter;
class cDialogIGM;

// Brains a zombie kind costs, by kind 0..5 (the sixth is the zombie group).
constexpr int PUZZLE_ZOMBIE_KINDS = 6;
extern const int* const ZOMBIE_SPAWN_BRAIN;
// The parent layers of the placed plants, one a plant type, while a puzzle
// level runs; made by its set-up and let go of by its clean-up.
extern engine::RefPtr<engine::Layer> m_list_batch_plant[8];

// The zombie puzzle (state 6): the reverse game. The level file places the
// plants; the player spends brains to drop zombies on the board, and a lane is
// done when its big brain is gone. All five lanes done wins the level; no
// zombie left, no big brain eaten and no brains to buy the cheapest zombie
// loses it.
//
// One file per concern: set-up, entry, exit and the displays
// (StateMinigameZombie.cpp), touches and drops (StateMinigameZombieInput.cpp),
// the frame and the rules (StateMinigameZombieRules.cpp).
//
// The screen drives every actor of its board from its one frame update. The
// pause menu, the shop and the result overlay pause it (pause()): its own
// update and actions stop, the children's animations run on.
class StateMinigameZombie : public cState, public BoardServices {
  public:
    static constexpr const char* LAYOUT = "uiMinigameZombie_1.ExportJson";
    static constexpr int START_BRAINS = 150;
    static constexpr int BRAIN_ITEM = 4;       // the stock index of the brain item
    static constexpr int BRAIN_ITEM_PICKUPS = 8;
    static constexpr float BRAIN_ITEM_INTERVAL = 0.1f;
    static constexpr int LANE_COINS = 20;     // a lane whose big brain turns into coins
    static constexpr int KIND_GROUP = 5;      // the zombie group's button
    static constexpr int GROUP_SIZE = 14;     // pooled zombies a group sends
    static constexpr int GROUP_LANE_ROOM = 4; // at most this many of them a lane
    static constexpr int POOLED_PICKUPS = 20;
    static constexpr int PLANT_TYPE_LAYERS = 8;
    // Draw order among the screen's children.
    static constexpr int Z_PLANT_LAYER = 800;
    static constexpr int Z_BIG_BRAIN = 802;
    static constexpr int Z_BIG_BRAIN_COINS = 803;
    static constexpr int Z_SCORE = 1000;
    static constexpr int Z_PICKUP = 9996;
    static constexpr int Z_DRAG = 9997;
    static constexpr int Z_PLANT_COIN = 9998;
    static constexpr int Z_OVERLAY = 10000;

    ~StateMinigameZombie() override;

    static StateMinigameZombie* create();
    // The running puzzle screen; null when none is (it is cleared on exit).
    static StateMinigameZombie* GetInstance() { return s_instance; }
    // True while the running puzzle's pause menu is open or its result overlay
    // is attached: the return to the foreground then leaves the music off.
    static bool AnyDialogShowing();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void pause();
    void resume();
    void frameUpdate(float dt) override { onUpdate(dt); }

    // --- the displays --------------------------------------------------------------------
    engine::Widget* getCoinLabel() const override { return m_lblCoins; }
    void EnableBtnSpawn(int kind, bool enabled);
    void UpdateZombiePrice();
    void SetNumBrain(int n);
    void SetMaterialBrain(int n);
    void CheckShowPlus();
    void ShowBrainPlus(bool show);
    bool IsBrainPlusShow() const;
    void SetCoin(int n);
    void SetProgress(int lanesLeft);
    void CreatePoolBrain();

    // --- touches and drops --------------------------------------------------------------------
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
    void BeginDrag(int kind);
    void UpdateDrag(engine::Vec2 point);
    void EndDrag();
    void ResetDrag();
    // The cell under a point of the drop surface; -1 for a row or column
    // outside the board, or a column left of the level's line.
    void GetRowColFromPos(engine::Vec2 point, int& row, int& col) const;
    void SetCellFocus(int row, int col);
    void ShowHighLight(bool show);
    cZombie* SpawnZombie(int type, int row, int col, bool isFlag);
    cZombie* SpawnZombie(int type, int lane);
    void SpawnZombieGroup();
    cZombie* SpawnZombieInGroup(int type, int lane);

    // --- the frame and the rules ------------------------------------------------------------
    void onUpdate(float dt);
    void onKeyReleased(int keyCode);
    cBrain* GetFreeBrain();
    void GenBrain(engine::Vec2 point) override;
    void GenBrainAutoCollect(engine::Vec2 point);
    void UpdateNumBrainAnim(int delta);
    void CorrectNumBrains();
    int GetNumBrainVisible() const;
    void HandleItemUseConfirm(int answer);
    void UpdateMaterialBrain(int delta);
    void UpdateCoin(int delta);
    void PlayAnimCoinReturn(int lane, bool withCoin);
    bool CheckWin();
    void CheckLose();
    void ShowResult(bool show, bool win);
    void FinishMinigame();
    void ShowTutorial(bool show, int type);
    void ShowIGM(bool show);
    void Callback_IGM(int answer);
    void ShowShop(bool show);
    void ShowShopItem(bool show);
    void onClose(engine::Node* sender);
    void onShopConfirmedBuySuccess(engine::Node* sender);
    bool CanHandleBackKey() const;

    // --- what the board's actors ask of it ----------------------------------------------------
    bool IsBigBrainExist(int lane) const override;
    void KillBigBrain(int lane) override;
    void SetZombieGoOut(int lane) override;
    void boomEnemy(engine::Vec2 center, int radius, int boomKind) override;
    cPlant* getPlant(int row, int col) const override;

    // --- what tests and the test player read ----------------------------------------------------
    const ActorList<cPlant>& plants() const { return m_plants; }
    ActorList<cZombie>& zombies() { return m_zombies; }
    const ActorList<cBigBrain>& bigBrains() const { return m_bigBrains; }
    const ActorList<cBrain>& brainPool() const { return m_brainPool; }
    const ActorList<cCoin>& coins() const { return m_coins; }
    StateResult* result() const { return m_result.get(); }
    cItemTutorial* tutorial() const { return m_tutorial.get(); }
    cShopManager* shop() const { return m_shop.get(); }
    cDialogIGM* pauseMenu() const { return m_igm; }
    cButtonConfirm* confirmButton() const { return m_confirmButton.get(); }
    cDialogConfirm* confirmDialog() const { return m_dialogConfirm.get(); }
    cZombieDrop* dragImage() const { return m_zombieDrop.get(); }
    engine::Rect dragArea() const { return m_dragArea; }
    int dragKind() const { return m_dragKind; }
    bool isDragging() const { return m_isDragging; }
    int focusRow() const { return m_focusRow; }
    int focusCol() const { return m_focusCol; }
    bool hasWon() const { return m_hasWon; }

    StateMinigameZombie() = default;

  protected:
    // Makes this screen the running puzzle and the board its actors are on
    // (tests' stand-ins call it alone).
    void becomeInstance() {
        s_instance = this;
        becomeCurrentBoard();
    }

  private:
    using cState::init;
    void placePlants();
    void findWidgets();
    void removeFinished();
    void showNoLivesNotice();
    void releaseOverlays();
    // The zombie pool, the plant layers, the lane nodes and the bullets.
    void releaseBoard();

    static StateMinigameZombie* s_instance;

    engine::RefPtr<engine::Sprite> m_background;
    ActorList<cPlant> m_plants;
    ActorList<cZombie> m_zombies;
    ActorList<cBigBrain> m_bigBrains;
    bool m_isDragging = false;
    engine::Rect m_dragArea;
    int m_focusRow = -1, m_focusCol = -1;
    engine::RefPtr<cZombieDrop> m_zombieDrop;
    engine::Widget* m_colHighlight = nullptr;
    engine::Widget* m_rowHighlight = nullptr;
    engine::Widget* m_brainPlusIcon = nullptr;
    ActorList<cBrain> m_brainPool;
    engine::Vec2 m_brainTargetPos;
    engine::Vec2 m_brainItemPos;
    int m_dragKind = -1;
    engine::Widget* m_dragComponent = nullptr;
    engine::Widget* m_btnSpeedUp = nullptr;
    engine::Widget* m_lblNumBrains = nullptr;
    engine::Widget* m_lblMaterialBrain = nullptr;
    engine::Widget* m_lblCoins = nullptr;
    engine::Widget* m_lblProgress = nullptr;
    engine::Widget* m_imgLine = nullptr;
    engine::Widget* m_imgBrain = nullptr;
    engine::Widget* m_imgFocus = nullptr;
    // The spawn buttons, found once: every change of the brain count recolours them.
    engine::Button* m_btnSpawn[PUZZLE_ZOMBIE_KINDS] = {};
    engine::Widget* m_lblPrice[PUZZLE_ZOMBIE_KINDS] = {};
    engine::Widget* m_lblLevel = nullptr;
    engine::RefPtr<StateResult> m_result;
    cDialogIGM* m_igm = nullptr;
    engine::RefPtr<cItemTutorial> m_tutorial;
    engine::RefPtr<engine::Layer> m_brainLayer;
    ScoreCounter* m_scoreCounter = nullptr;
    ActorList<cCoin> m_coins;
    engine::RefPtr<cShopManager> m_shop;
    engine::RefPtr<cButtonConfirm> m_confirmButton;
    // The no-lives notice of a restart.
    engine::RefPtr<cDialogConfirm> m_dialogConfirm;
    engine::RefPtr<engine::KeyListener> m_keyListener;
    // The win's effects have run; they run once.
    bool m_hasWon = false;
    // The board globals (plant layers, lane nodes, bullets, zombie pool) are this screen's.
    bool m_ownsBoard = false;
};
