#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/cDialogRating.h"
#include "engine/event_dispatcher.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "engine/ui/widget.h"
#include "game/actors/ActorList.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LevelTimeline.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cButtonLevelUp.h"
#include "game/actors/cBuyPopup.h"
#include "game/actors/cCar.h"
#include "game/actors/cCoin.h"
#include "game/actors/cGraveStone.h"
#include "game/actors/cNuclearHole.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRawItem.h"
#include "game/actors/cZombie.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogNewInfo.h"
#include "game/states/cDialogNewItem.h"
#include "game/states/cDialogWin.h"

class cBullet;
class cDialogConfirm;
class cDialogIGM;
class ScoreCounter;
namespace engine {
class Armature;
class Button;
class LoadingBar;
class ProgressTimer;
class Sprite;
class Text;
enum class MovementEventType;
}  // namespace engine

// The classic level (state 3), and the base of the endless level (state 9).
// It is a plain layer: its entry builds the battle screen from the scene file
// "publish/scGamePlay.json", the actor lists, the dialogs and the listeners,
// and schedules the battle frame; its exit takes all of it down again.
//
// The class is spread over files by concern, one owner each:
//   StateGamePlay.cpp           entry and exit, the screen's set-up, getInstance
//   StateGamePlayLoop.cpp       the battle frame, the contacts, the services actors call
//   StateGamePlayBoard.cpp      the rest of the board services the lawn's actors call
//                               (game/actors/BoardServices.h)
//   StateGamePlayCards.cpp      the plant and item cards and their cool-downs
//   StateGamePlayPreBattle.cpp  the preview, the loadout and the start of the fight
//   StateGamePlayInput.cpp      board touches, planting and the battle screen's buttons
//   StateGamePlayItems.cpp      the items in play
//   StateGamePlayResults.cpp    the end of a level, the pause menu, the back key,
//                               the new-item and information cards
//   cTutorial.cpp               the tutorial of level 1 and its stop button
//
// The entry, the exit and the battle frame each run their steps in the order
// of an enum below, which is the one statement of that order; before each
// step that runs, the matching on...Step notification is called (it does
// nothing here; a level built on this one may follow the steps with it).
class StateGamePlay : public engine::Layer, public BoardServices {
  public:
    // --- the order of the entry, the exit and the battle frame ---------------------------
    enum class EntryStep {
        TrackScreen,           // analytics: the screen
        SpendLife,             // every entry into a level spends one life
        EnterLayer,            // the layer's own entry; this becomes getInstance()
        TrackPlayed,           // analytics: the level played
        LoadScene,             // "publish/scGamePlay.json" becomes _nodeGP, at z 0
        MakeGameNode,          // the node of the lawn and its lanes, on _nodeGP
        StartValues,           // every flag, counter and selection back to its start
        FindBattleLayout,      // the battle layout (the scene's node 10003), touch-enabled
        WireBattleLayout,      // number displays, every button to touchEvent, localisation
        InitParts,             // initTutorial, initInterface, initVariables, initBackground, initAction
        AddPreviewCrowd,       // the loading state's preview crowd, on the level at z 10000
        ResetBoard,            // resetVariableGame
        AddSunLayer,           // the loading state's sun layer, on _nodeGP at z 100000
        AddWarning,            // the flag wave's warning, on the game node
        MakeLanes,             // the five lane nodes, on the game node at 901 + lane
        DragImage,             // the drag image (made by the board's touches)
        DialogsAndTouch,       // initDialogs, initTouch
        LevelMusic,            // music 1
        BackKey,               // the key listener: onKeyReleased
        TouchPriority,         // the board's touch listener, again at fixed priority -1
        ScheduleFrame,         // onUpdate every frame
        SpeedLook,             // the speed button's look for m_game_speed
        CoinCounterToResults,  // the result dialogs keep the coin counter
        Count
    };
    enum class ExitStep {
        LeaveLayer,        // the layer's own exit; every timeline stops
        DropLoadout,       // the loadout dialog and the placeholder prompt go
        FreeActions,       // m_gp_actions
        DropDragImage,     // the drag image (made by the board's touches)
        DropTutorial,      // cTutorial
        DropPreviewCrowd,  // m_demo_zombie
        DropSuns,          // every sun, the sun layer
        DropFog,           // the fog, when there is one
        DropLawnActors,    // grave stones, craters, plants, bullets, zombies, cars
        DropLanes,         // the five lane nodes
        DropCoins,         // the coin pool
        DropScene,         // the game node, _nodeGP, the warning
        ClearWaves,        // the wave rows
        FreeCards,         // the card arrays, the raw-item counters, the raw items
        DropSkeletons,     // the level's skeletal data files
        EmptyCaches,       // the texture and sprite-frame caches
        ReleaseDialogs,    // touch off, releaseDialogs, every child
        Count
    };
    enum class BattleStep {
        IntroPan,           // before the fight: the lawn and the crowd follow "imgBackGround"
        Interrupt,          // back from the background: the pause menu
        Bullets,            // unless paused
        Cars,               // unless paused
        SunCount,           // updateScoreSun, the score counter
        EndIfOverOrPaused,  // the frame ends here once the level is over or paused
        Suns,
        CardCooldowns,    // once the loadout is settled
        EndBeforeBattle,  // the frame ends here until the fight has begun
        CarUsed,          // fewer than 5 cars standing: m_isCarUsed
        Waves,            // the 600-tick wait, then updateWave
        Tutorial,
        SkySun,
        Plants,
        RawItemPanel,  // m_countHideLab, then "hideLab"
        FogReturn,
        ClearLaneFlags,
        HideItemHighlight,
        Zombies,  // each zombie, the lightning, its bullets and cars
        Graves,   // each grave stone and the bullets it stops
        Holes,
        Removals,  // holes, plants, suns, zombies, graves, raw items
        Count
    };
    static constexpr int ENTRY_STEPS = static_cast<int>(EntryStep::Count);
    static constexpr int EXIT_STEPS = static_cast<int>(ExitStep::Count);
    static constexpr int BATTLE_STEPS = static_cast<int>(BattleStep::Count);

    // --- fixed names and numbers -----------------------------------------------------
    static constexpr const char* SCENE_FILE = "publish/scGamePlay.json";
    static constexpr const char* BATTLE_LAYOUT = "uiGamePlay_1.ExportJson";
    static constexpr const char* TUTORIAL_LAYOUT = "uiTutorial_1.ExportJson";
    static constexpr int TAG_BATTLE_LAYOUT = 10003;
    static constexpr int TAG_TUTORIAL_LAYOUT = 10007;
    // Entries of m_gp_actions.
    enum { ACTION_SHOW_ZOMBIE_BG = 0, ACTION_CLOSE_ZOMBIE_BG, ACTION_RESHOW_ZOMBIE_BG, ACTION_SHOW_LAYOUT };
    // From this reached level on, the loadout is chosen in the loadout dialog.
    static constexpr int LOADOUT_LEVEL = 15;
    // Ticks between the start of the fight and the wave schedule.
    static constexpr int TICKS_BEFORE_WAVES = 600;
    // A sky sun falls once the counter, compared before it grows, has reached this.
    static constexpr int SKY_SUN_TICKS = 420;
    static constexpr int SKY_SUN_X = 250, SKY_SUN_SPREAD = 450, SKY_SUN_Y = 580;
    // Ticks pushed-back fog waits before it comes back.
    static constexpr int FOG_RETURN_TICKS = 2700;

    ~StateGamePlay() override;

    // The level state (classic or endless) that entered last; actors and the
    // end of a level reach it while state 3 or 9 runs. Cleared when that level goes.
    static StateGamePlay* getInstance() { return s_instance; }

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override { onUpdate(dt); }

    // --- the level's own operations, in the order of its slots -------------------------
    // The battle frame (StateGamePlayLoop.cpp); dt is not used: every rule counts frames.
    virtual void onUpdate(float dt);
    // The shown sun count climbs by 2 a frame toward m_scoreSun and drops at once.
    virtual void updateScoreSun();
    // Start suns, lawn strips, shovel and the item panel for the level.
    virtual void levelRequirement(engine::Widget* ui);
    // The wave schedule's frame and the win.
    virtual void updateWave();
    // Dead zombies leave their coins and raw items and go.
    virtual void updateRemoveZombie();
    // Wipes the saved endless board; nothing to do in the classic level.
    virtual void resetPlant() {}

    // What each step of the entry, the exit and the battle frame is about to do.
    virtual void onEntryStep(EntryStep) {}
    virtual void onExitStep(ExitStep) {}
    virtual void onBattleStep(BattleStep) {}

    // --- set-up (StateGamePlay.cpp) ------------------------------------------------------
    void initTutorial(engine::Widget* ui);
    void initInterface(engine::Widget* ui);
    void initVariables(engine::Widget* ui);
    void initBackground(engine::Widget* ui);
    void initAction(engine::Widget* ui);
    void initDialogs();
    void initTouch(engine::Widget* ui);
    void releaseDialogs();
    // The chosen item cards stacked from the panel's top, the panel as tall as they are.
    void stackItemCards();
    // The raw-item counters show m_raw_items_number as "x%d".
    void updateNumberRawItem() override;
    // The coin counter shows m_currentCoin.
    void setTextCoin() override;

    // --- the battle and what actors ask of it (StateGamePlayLoop.cpp) ------------------
    // A pooled plant bullet of type 0..5 for a shooter on (row, col) (BulletPool.h).
    cBullet* createBullet(int row, int col, engine::Vec2 pos, int targetY, int type);
    // A coin of that value dropped at pos (it lies 50 pixels to the left): a
    // finished coin of the pool made new, or a new one on the scene root.
    void createCoin(int value, engine::Vec2 pos) override;
    // The raw item a dead zombie of that type leaves at pos, if the draw gives one.
    void generateRawItem(int zombieType, engine::Vec2 pos);
    // The level's grave stones, drawn over the rightmost columns.
    void createGraveStone();
    // The fog over the rightmost columns, when the level has one.
    void createFog();
    // A finished light plant pushes the fog back off the lawn for a while.
    void checkMoveFog();
    // A crater on the cell (x column, y row), in its lane's node.
    void createHoleNuclear(engine::Vec2 cell) override;
    // A tomato's blast: boom(strength) on every zombie within radius cells of
    // the cell (x column, y row), in any state. Strength 0 or 1.
    void boomEnemy(engine::Vec2 cell, int radius, int strength) override;
    // The boosted frozen ball's area slow on the 3 x 3 cells around the cell:
    // the deep slow and a slowing hit of that damage on every zombie there.
    void slowZombieInLane(engine::Vec2 cell, int damage);
    // The first plant of the list on the cell, in any state; null when none
    // is, and with a log line for a cell off the board.
    cPlant* getPlant(int row, int col) const override;
    // A plant drawn at random among those neither removed nor chosen by a
    // bungee; null when there is none.
    cPlant* getAnyPlant() const override;
    // How many cars are gone (state 2).
    int getNumberCarStanding() const;

    // --- the rest of what the lawn's actors ask of their board (StateGamePlayBoard.cpp) ----
    void endLevel(int result) override;
    void showWinIfEveryCarStands() override;
    engine::Node* getCoinLabel() const override { return m_lbCurrentCoin; }
    void keepRawItemsShown(int frames) override { m_countHideLab = frames; }
    void highlightGlobalItem() override;
    bool isInTutorial() const override;
    bool isTutorialWaitingForSun() const override;
    void onTutorialSunCollected() override;
    void onTutorialSunLow() override;
    void onTutorialBucketZombie() override;
    void addZombie(cZombie* zombie) override { m_list_zombies.add(zombie); }
    // The card cool-downs of one frame (the cards are StateGamePlayCards.cpp's).
    void updateSlotBuyCountDown();
    // At the win: every pickup on the lawn flies to its counter.
    void autoMoveToEat();

    // --- the cards (StateGamePlayCards.cpp) ----------------------------------------------
    // Builds and arms the cards once the loadout is settled.
    void initIngame();
    void initButtonBuyPlant();
    void initButtonBuy(engine::Widget* ui);
    // The card or bar of a chosen slot; null for a slot that has none.
    engine::Button* getButtonBuy(int slot) const;
    engine::LoadingBar* getLoadingBuy(int slot) const;
    engine::Button* getButtonBuyItem(int slot) const;
    engine::LoadingBar* getLoadingBuyItem(int slot) const;
    // The suns in hand pay for a plant of that type.
    bool isEnoughMoney(int type) const;
    // The player may use the item (card item number 0..6): always on classic
    // level 1, otherwise while its stock is above 0.
    bool isEnoughItem(int item) override;
    // A card's look after its cool-down ended (ready) or after a purchase.
    void updateSlotBuyState(int slot, bool ready);
    void updateSlotBuyItemState(int slot, bool ready);
    // The plant cards show whether the suns in hand pay for them.
    void updateColorButtonBuy() override;
    // The gift plant's card, when chosen, shows the seeds left (m_number_hoaMai).
    void showGiftSeedCount();
    // The selection frame over a plant card (kind 0) or an item card (kind 1) at point.
    void showBuyButton(int kind, engine::Vec2 point);
    // The item panel's button: opens and closes the panel.
    void touchBtnItem(engine::Widget* sender, engine::TouchEventType type);
    // The cards' widget names, numbered from 1 by slot.
    static constexpr const char* PLANT_CARD_NAME = "btnBuy%d";
    static constexpr const char* ITEM_CARD_NAME = "btnBuyItem%d";
    // The slot among `count` whose card name (`format` with the slot's number)
    // the widget has; -1 for another widget.
    static int cardSlotNamed(const engine::Widget* widget, const char* format, int count);

    // --- before the fight (StateGamePlayPreBattle.cpp) ---------------------------------
    void callbackActionShowZombie();
    void callbackActionStartGameDirect();
    void handleDialogEquip(int code);
    void handleDialogTouchContinueClose(int code);
    void callbackActionStartGame();
    void callbackActionEndShowLayout();
    // The hammer's movements: it hides when its strike ends.
    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                         const std::string& movement);

    // --- board touches and buttons (StateGamePlayInput.cpp) ----------------------------
    // Every button of the battle layout and the tutorial panel reports here.
    virtual void touchEvent(engine::Widget* sender, engine::TouchEventType type);
    // The board's touch listener: every touch is the level's (began answers
    // true). Paused or over, a touch only ends what a drag showed.
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    // A drag taken away by the system keeps its picture and highlights until the next lift.
    void onTouchCancelled(engine::Touch& touch);
    // The cell under a touch as (column, row), or (-1, -1) off the board.
    static engine::Vec2 convertFromPointToVec(engine::Vec2 point);
    // The selected plant card, or the LIGHT item card, may be used on the cell.
    bool isCanBuildPlant(int row, int col);
    // Collects the lying coins and raw items whose touch box holds the point.
    void updateTouchEat(engine::Vec2 point);
    // Plants the selected plant card's plant on the cell and pays for it.
    void growthAPlant(int row, int col);
    // Creates the plant of that type on the cell and places it: its cell
    // marked, on its lane's node at Z_PLANT (the light plant on the game node)
    // and in the plant list; a tomato while the bomb upgrade is bought comes
    // upgraded. Null, with a log line, for a type or cell no plant can have.
    cPlant* insertPlantToGP(int type, int row, int col);
    // Starts a plant card's cool-down and repaints the plant cards.
    void buyAtSlot(int slot);
    // Opens the shop over the level, and the shop at an item's tab.
    void showCoinShop();
    void showShopItem(int item) override;
    // The drag image over the level (entry), and its end (exit).
    void initDragImage();
    void releaseDragImage();
    // The picture that follows a drag toward the lawn; kept by the level.
    engine::RefPtr<cBuyPopup> m_buyPopup;
    // Where a node stands on the screen (its position in world space).
    static engine::Vec2 worldPositionOf(const engine::Node* node);
    // Shows or hides a node that may be missing.
    static void setShown(engine::Node* node, bool shown);

  protected:
    // Plant cards may be selected: over a fight, not paused, not over, "showReady" done.
    bool canSelectCards() const;
    // A plant card's touch-down (the selection) and touch-up (its confirmation,
    // a second tap's deselection, the bomb's level-up button).
    void pressPlantCard(int slot);
    void releasePlantCard(int slot);
    void disarmShovel();
    // The column and row highlights over the cell, or hidden.
    void showPlantingHighlight(bool shown, int row, int col);
    // The lightning to the finger.
    void moveLightning(engine::Vec2 point);

  public:
    // --- items (StateGamePlayItems.cpp) -------------------------------------------------
    // The card items: the numbering of the loadout's item slots and of the item cards.
    enum CardItem {
        ITEM_LIGHT = 0,
        ITEM_CAR = 1,
        ITEM_GLOBAL = 2,
        ITEM_HAMMER = 3,
        ITEM_BOOST = 4,
        ITEM_WATER = 5,
        ITEM_TANGLE_RING = 6,
    };
    // The item cards report here.
    void touchEventItem(engine::Widget* sender, engine::TouchEventType type);
    // Spends one of the item and saves the stock.
    void usingItem(int item) override;
    // The LIGHT item: the light plant on the cell.
    void growthALightPlant(int row, int col);
    // The HAMMER item at a lifted touch: the zombie under it, else the grave
    // stone on its cell. False when neither was there.
    bool hammerAtPoint(engine::Vec2 point);
    // BOOST, WATER and TANGLE RING on the plant under the point; false (the
    // item stays selected) when no fitting plant stands there.
    bool boostPlantInPoint(engine::Vec2 point);
    bool levelPlantInPoint(engine::Vec2 point);
    bool tanglePlantInPoint(engine::Vec2 point);
    // The confirm bubble's answer: the GLOBAL item starts on a yes.
    void HandleItemUseConfirm(int code);
    // The GLOBAL item's four seconds: the timer, its circle and the lightning.
    void addTimerGlobal();
    void onFinishUsingGlobal();
    // The level-up button's answer: the bomb upgrade for its coins.
    void HandleUpBomb(int code);
    // The item cards show their stock ("+" at none; nothing on classic level 1).
    void showLabelNumberItem();
    // The coin counter counts from `from` to from + delta.
    void showAddCoinAnim(int from, int delta);
    // The level's confirm bubble is shown and the point is on its button.
    bool isConfirmBubbleTouched(engine::Vec2 point) override;
    // A popup over the lawn (the bubble, the level-up button) has its button
    // under the point: the touch is the popup's, not the board's.
    bool isLawnPopupTouched(engine::Vec2 point);
    // The bubble and the level-up button (the dialogs' set-up), and their end.
    void initItemPopups();
    void releaseItemPopups();
    // The bubble that confirms the GLOBAL item, and the bomb's level-up button.
    engine::RefPtr<cButtonConfirm> m_buttonConfirm;
    engine::RefPtr<cButtonLevelUp> m_buttonLevelUp;

    // --- the end, the pause menu and the cards of the win (StateGamePlayResults.cpp) ----
    // Opens (true) or closes (false) the pause menu with everything it pauses.
    // There is never a second menu: opening while one is open, or closing
    // when none is, does nothing.
    void showIGM(bool show);
    // The win dialog, once.
    void showWinPanel();
    void handleInfoUnlock(int code);
    void handleBackToMainMenu(int code);
    void handleResetLevel(int code);
    // The pause menu's answers: 0 resume, 1 main menu (asked first), 2 restart.
    void handleIGMTouch(int code);
    // The device's back key, in every situation of a level.
    void onKeyReleased(int keyCode);
    // The shop hands the level back when it closes, and after a purchase with coins.
    void onCloseShop(engine::Node* sender);
    void onShopConfirmedBuySuccess(engine::Node* sender);
    void handleDialogWin(int code);
    void handleDialogLose(int code);
    // The next level, and this level again, through the loading state.
    void nextLevel();
    void restartLevel();
    // The no-lives notice's answer, whatever it is: the main menu.
    void handleNoEnougnLives(int code);
    void handleDialogRating(int code);
    void handleDialogFanpage(int code);
    // The thank-you messages after the player came back from rating or the fan page.
    virtual void showThankRate();
    virtual void showThankLike();
    // A thank-you message's answer: 0 goes on to the next level.
    void handleInfoDialog(int code);
    void handleDialogNewItem(int code);
    void handleDialogNewInfo(int code);

    // --- the tutorial (cTutorial.cpp) ----------------------------------------------------
    // "btnStopTutorial" released: while a step runs and the level is not
    // paused, the tutorial closes and the item button comes out if hidden.
    void stopTutorial();

    // --- members (the other level files and the endless mode use these names) ----------
    // The four timelines of the battle layout: "showZombieBG", "closeZombieBG",
    // "reShowZombieBG", "showLayout" (ACTION_*).
    std::vector<LevelTimeline> m_gp_actions;
    // The battle layout's root widget.
    engine::Widget* m_uiGamePlay = nullptr;
    // The column and row highlights while a card is dragged.
    engine::Widget* m_slotHighLightCol = nullptr;
    engine::Widget* m_slotHighLightRow = nullptr;
    // Moved by the pre-battle timelines; the lawn and the crowd follow it.
    engine::Widget* m_imgBackGround = nullptr;
    // The lawn picture "bg_gp.png", and the strips over the rows levels 1 to 3 keep.
    engine::Sprite* m_sprBackground = nullptr;
    engine::Sprite* m_sprLand1 = nullptr;
    engine::Sprite* m_sprLand3 = nullptr;
    // The fog, made at the start of the fight on a level that has one.
    engine::RefPtr<engine::Sprite> m_sprFog;
    // Holds the lawn picture, the five lane nodes, the hammer and the warning.
    engine::Node* m_gameNode = nullptr;
    ScoreCounter* m_scoreCounter = nullptr;
    // While not 0 no sky sun falls (the endless mode runs it).
    int m_delayAutoSun = 0;
    engine::Armature* m_armHammer = nullptr;
    engine::Armature* m_armBombUpgrade = nullptr;
    // The wave schedule may run; level 1 waits for two plants.
    bool m_isWaveEnabled = false;
    // Plants the player set this level.
    int m_numberPlanted = 0;
    // The lawn's actors, driven by the battle frame, removed by its removal pass
    // (suns are in m_list_suns, bullets in m_list_plant_bullets).
    ActorList<cZombie> m_list_zombies;
    // The plants on the lawn (the light plant too), in the order they update.
    ActorList<cPlant> m_list_plants;
    ActorList<cCar> m_list_cars;
    ActorList<cGraveStone> m_list_graves;
    ActorList<cNuclearHole> m_list_holes;
    // A pool: finished coins stay in it, hidden, for the next drop.
    ActorList<cCoin> m_list_coins;
    ActorList<cRawItem> m_list_raw_items;
    // "btnItem" and "imgPanelItem": the item card panel and its button.
    engine::Button* m_btnItem = nullptr;
    engine::Widget* m_imgPanelItem = nullptr;
    // "[r]lbScores": the sun count.
    engine::Widget* m_lbScores = nullptr;
    // "pbTimeLine": the level's progress.
    engine::LoadingBar* m_pbTimeLine = nullptr;
    // One card and one cool-down bar per chosen plant and per chosen item.
    std::vector<engine::LoadingBar*> m_loadingBuy;
    std::vector<engine::LoadingBar*> m_loadingBuyItem;
    std::vector<engine::Button*> m_buttonBuy;
    std::vector<engine::Button*> m_buttonBuyItem;
    // Each plant card's cost, found once when the card is made: the cool-downs
    // recolour it every frame.
    std::vector<engine::Widget*> m_costBuy;
    // The tutorial's text.
    engine::Text* m_lbTutorial = nullptr;
    // The GLOBAL item's lightning runs, where it strikes ((0, 0): nowhere), and its looks.
    bool m_isGlobalActive = false;
    engine::Vec2 m_globalPoint;
    engine::ProgressTimer* m_timerGlobal = nullptr;
    engine::Sprite* m_sprTimerOutline = nullptr;
    engine::Armature* m_armLightning = nullptr;
    // "lbCurrentCoinGP": the coin counter, where collected coins count up.
    engine::Node* m_lbCurrentCoin = nullptr;
    // "lbNumEyes", "lbNumBrain", "lbNumHeart".
    std::vector<engine::Widget*> m_lbRawItems;
    // "imgHead", on the progress bar.
    engine::Widget* m_imgHead = nullptr;
    // The frames over the selected plant card and item card.
    engine::Widget* m_imgBuySelect = nullptr;
    engine::Widget* m_imgBuySelectItem = nullptr;
    engine::Button* m_btnShovel = nullptr;
    engine::Widget* m_panelTutorial = nullptr;
    // The level's confirm dialog, on the level at z 100001, hidden until used.
    cDialogConfirm* m_dialogConfirm = nullptr;
    // The pulsing highlight on the GLOBAL item card.
    engine::Sprite* m_sprHighlightItem = nullptr;
    bool m_isLoadoutDone = false;
    bool m_isBattleStarted = false;
    bool m_isWinShown = false;
    // A lane car has left its place this level.
    bool m_isCarUsed = false;
    int m_countBeforeWave = 0;
    // Columns the fog is pushed back by, and ticks until it returns.
    int m_fogPushed = 0;
    int m_countFogReturn = 0;
    // Frames until the raw-item counters hide again.
    int m_countHideLab = 0;
    // The pause menu while it is open.
    cDialogIGM* m_dialogIGM = nullptr;
    // The shop overlay of the level.
    engine::RefPtr<cShopManager> m_shopManager;
    engine::RefPtr<cDialogNewItem> m_dialogNewItem;
    // The level brings a new item.
    bool m_hasNewItem = false;
    engine::RefPtr<cDialogNewInfo> m_dialogNewInfo;
    // The level's information card, -1 for none.
    int m_infoIndex = -1;
    engine::RefPtr<cDialogRating> m_dialogRating;
    engine::RefPtr<cDialogWin> m_dialogWin;
    engine::RefPtr<cDialogLose> m_dialogLose;

  protected:
    // Makes this the level getInstance() returns, and the board the lawn's actors are on.
    void becomeInstance() {
        s_instance = this;
        becomeCurrentBoard();
    }
    // The lawn's actors off their parents and out of their lists (the exit's
    // removal steps, and a level put together by hand).
    void releaseLawnActors();

  private:
    static StateGamePlay* s_instance;

    // One step of the entry (false: the level cannot be built, stop here),
    // the exit and the battle frame.
    bool runEntryStep(EntryStep step);
    void runExitStep(ExitStep step);
    // Whether a battle step runs this frame, is passed over, or ends the frame.
    enum class StepGate { Run, Skip, EndFrame };
    StepGate battleStepGate(BattleStep step) const;
    void runBattleStep(BattleStep step);

    // Battle steps (StateGamePlayLoop.cpp).
    void panIntro();
    void checkInterrupt();
    void updateCars();
    void updateWaveStep();
    void dropSkySun();
    void updateRawItemPanel();
    void updateFogReturn();
    void updateZombies();
    void updateGraves();
    void removeFinishedActors();
    // The level's win, from updateWave.
    void winLevel();

    // The board's touch listener at fixed priority -1, and the key listener.
    engine::RefPtr<engine::TouchListener> m_touchListener;
    engine::KeyListener* m_keyListener = nullptr;
    // _nodeGP, held while the level runs.
    engine::RefPtr<engine::Node> m_sceneRoot;
};

// The board part of the classic and endless set-up: every cell array cleared,
// the sky-sun counter, the shovel and the lane shuffle's marks.
void resetVariableGame();
