#pragma once
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "game/actors/ActorList.h"
#include "game/actors/cCar.h"
#include "game/actors/cCoin.h"
#include "game/actors/cGraveStone.h"
#include "game/actors/cNuclearHole.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRawItem.h"
#include "game/actors/cZombie.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"

class cBullet;

// The classic level (state 3), also the base of the endless level. Its set-up,
// loop and dialogs come with level play; it already keeps its result dialogs,
// the lists of the lawn's actors and the services those actors call, and
// hands back the preparations of the loading state when it exits.
class StateGamePlay : public engine::Layer {
  public:
    ~StateGamePlay() override;

    // The level state (classic or endless) that entered last; actors and the
    // end of a level reach it while state 3 or 9 runs.
    static StateGamePlay* getInstance() { return s_instance; }

    void onEnter() override;
    void onExit() override;

    // Wipes the saved endless board; nothing to do in the classic level.
    virtual void resetPlant() {}

    // The shop overlay opened over the level, if any.
    engine::RefPtr<cShopManager> m_shopManager;
    // Made at the level's first entry and kept for its life.
    engine::RefPtr<cDialogWin> m_dialogWin;
    engine::RefPtr<cDialogLose> m_dialogLose;

    // The thank-you messages after the player came back from rating or the fan page.
    virtual void showThankRate() {}
    virtual void showThankLike() {}

    // --- the lawn's actors ---------------------------------------------------------------
    // The level's lists; the level's frame update drives them and its removal
    // pass takes finished ones away (suns are in m_list_suns).
    // The plants on the lawn (the light plant too), in the order they update.
    ActorList<cPlant> m_list_plants;
    // The zombies on the lawn.
    ActorList<cZombie> m_list_zombies;
    ActorList<cCar> m_list_cars;
    ActorList<cGraveStone> m_list_graves;
    ActorList<cNuclearHole> m_list_holes;
    // A pool: finished coins stay in it, hidden, for the next drop.
    ActorList<cCoin> m_list_coins;
    ActorList<cRawItem> m_list_raw_items;
    // Frames until the raw-item counters hide again.
    int m_countHideLab = 0;
    // The win dialog has been shown.
    bool m_isWinShown = false;
    // "lbCurrentCoinGP": the coin counter, where collected coins count up.
    engine::Node* m_lbCurrentCoin = nullptr;

    // --- what the actors ask of the level ---------------------------------------------------
    // A coin of that value dropped at pos (it lies 50 pixels to the left): a
    // finished coin of the pool made new, or a new one on the scene root.
    void createCoin(int value, engine::Vec2 pos);
    // The raw item a dead zombie of that type leaves at pos, if the draw gives one.
    void generateRawItem(int zombieType, engine::Vec2 pos);
    // A crater on the cell (x column, y row), in its lane's node.
    void createHoleNuclear(engine::Vec2 cell);
    // How many cars are gone (state 2).
    int getNumberCarStanding() const;
    // The cell under a touch as (column, row), or (-1, -1) off the board.
    static engine::Vec2 convertFromPointToVec(engine::Vec2 point);

    // A pooled plant bullet of type 0..5 for a shooter on (row, col) (BulletPool.h).
    cBullet* createBullet(int row, int col, engine::Vec2 pos, int targetY, int type);
    // A tomato's blast: boom(strength) on every zombie within radius cells of
    // the cell (x column, y row), in any state. Strength 0 or 1.
    void boomEnemy(engine::Vec2 cell, int radius, int strength);
    // The boosted frozen ball's area slow on the 3 x 3 cells around the cell:
    // the deep slow and a slowing hit of that damage on every zombie there.
    void slowZombieInLane(engine::Vec2 cell, int damage);
    // The first plant of the list on the cell, in any state; null when none
    // is, and with a log line for a cell off the board.
    cPlant* getPlant(int row, int col) const;
    // A plant drawn at random among those neither removed nor chosen by a
    // bungee; null when there is none.
    cPlant* getAnyPlant() const;

    // Services whose level side comes with level play; the bodies here are the
    // least the actors need.
    // The plant cards show whether the suns in hand pay for them.
    virtual void updateColorButtonBuy() {}
    // The raw-item counters show m_raw_items_number.
    virtual void updateNumberRawItem() {}
    // The coin counter shows m_currentCoin.
    virtual void setTextCoin() {}
    // The player may use the item (card item number 0..6): always on classic
    // level 1, otherwise while its stock is above 0.
    virtual bool isEnoughItem(int item);
    // Spends one of the item and saves the stock.
    virtual void usingItem(int item);
    // Opens the shop at the item.
    virtual void showShopItem(int item);
    // The level's confirm bubble is shown and the point is on its button.
    virtual bool isConfirmBubbleTouched(engine::Vec2 point);

    // --- what the zombies reach of the level (the level's set-up fills it in) ------------
    // The red highlight of the GLOBAL item card; a zombie near the house shows it.
    engine::Node* m_sprHighlightItem = nullptr;

  private:
    static StateGamePlay* s_instance;
};

// The board part of the classic and endless set-up: every cell array cleared,
// and the wave schedule's lane shuffle started afresh.
void resetVariableGame();

// --- what the wave schedule reaches of the level (the level's set-up fills it in) ---------
// The warning image shown at a flag wave; null outside a level.
extern engine::Node* sprTextWarning;
