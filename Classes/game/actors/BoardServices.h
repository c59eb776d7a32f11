#pragma once
// What the lawn's actors ask of the screen that owns their board, and the one
// way an actor reaches that screen: no actor names one. The classic level
// (StateGamePlay, and the endless level through it) and the zombie puzzle
// (StateMinigameZombie) implement it; so does the actor suites' fake level,
// through the classic level.
//
// A board owner becomes the current board when it starts running its board
// (becomeCurrentBoard) and stops being it when it lets the board go
// (leaveBoard) or is destroyed; the current board is the one that became it
// last. A service a board's actors never ask for keeps its default here:
// nothing done, nothing found. Bullets are not asked of a board: the
// shooters of every board take them from the pool (BulletPool.h).

#include "engine/geometry.h"

namespace engine {
class Node;
}
class cPlant;
class cZombie;

class BoardServices {
  public:
    // The board the actors are on, or null while none runs.
    static BoardServices* current();

    BoardServices(const BoardServices&) = delete;
    BoardServices& operator=(const BoardServices&) = delete;

    // --- the end of the game ----------------------------------------------------------------
    // A zombie has crossed the lawn: 1 the level is lost, 2 it is won (a
    // level ends once, whatever comes after).
    virtual void endLevel(int /*result*/) {}
    // A lane car is back in its place after a win: the win dialog, once every
    // car stands, unless it has been shown or the level's new item comes first.
    virtual void showWinIfEveryCarStands() {}

    // --- coins, raw items and items ----------------------------------------------------------
    // The counter collected coins count up on; null when there is none.
    virtual engine::Node* getCoinLabel() const { return nullptr; }
    // The coin counter shows the coins in hand again.
    virtual void setTextCoin() {}
    // A coin of that value dropped at pos.
    virtual void createCoin(int /*value*/, engine::Vec2 /*pos*/) {}
    // The raw-item counters show the stocks again, and stay on screen that many frames.
    virtual void updateNumberRawItem() {}
    virtual void keepRawItemsShown(int /*frames*/) {}
    // The plant cards show whether the suns in hand pay for them.
    virtual void updateColorButtonBuy() {}
    // Whether the item (card item number 0..6) may be used; its shop; its use.
    virtual bool isEnoughItem(int /*item*/) { return false; }
    virtual void showShopItem(int /*item*/) {}
    virtual void usingItem(int /*item*/) {}
    // The touch at point is the confirm bubble's, not the lawn's.
    virtual bool isConfirmBubbleTouched(engine::Vec2 /*point*/) { return false; }
    // A zombie is close enough for the GLOBAL item: its card lights up.
    virtual void highlightGlobalItem() {}

    // --- the tutorial's events ---------------------------------------------------------------
    virtual bool isInTutorial() const { return false; }
    // The tutorial waits for a sun to be touched (a sun lying then stays).
    virtual bool isTutorialWaitingForSun() const { return false; }
    // A sun was collected; a falling sun is low enough to be touched; the
    // bucket-helmet zombie is on the lawn.
    virtual void onTutorialSunCollected() {}
    virtual void onTutorialSunLow() {}
    virtual void onTutorialBucketZombie() {}

    // --- the board's plants and zombies ------------------------------------------------------
    // The plant on the cell, or null.
    virtual cPlant* getPlant(int /*row*/, int /*col*/) const { return nullptr; }
    // A plant a plant-stealing bungee may take, or null.
    virtual cPlant* getAnyPlant() const { return nullptr; }
    // A zombie set down on the lawn (by a bungee) joins the board's zombies.
    virtual void addZombie(cZombie* /*zombie*/) {}
    // A crater on the cell (x column, y row).
    virtual void createHoleNuclear(engine::Vec2 /*cell*/) {}
    // A bomb's blast: boom(strength) on every zombie within radius of at, in
    // the board's own measure: cells around the cell (x column, y row) on the
    // lawn, pixels around the bomb's position on the puzzle's board.
    virtual void boomEnemy(engine::Vec2 /*at*/, int /*radius*/, int /*strength*/) {}

    // --- the puzzle's brains -----------------------------------------------------------------
    // One brain for the player, released at point (a brain flower bitten).
    virtual void GenBrain(engine::Vec2 /*point*/) {}
    // The big brain of the lane still has health left.
    virtual bool IsBigBrainExist(int /*lane*/) const { return false; }
    // The big brain of the lane dies at once.
    virtual void KillBigBrain(int /*lane*/) {}
    // The zombies of the lane that were eating its big brain go.
    virtual void SetZombieGoOut(int /*lane*/) {}

  protected:
    BoardServices() = default;
    // A board that is gone is never the current one.
    virtual ~BoardServices();
    // From now on the actors are on this board.
    void becomeCurrentBoard();
    // The actors are on no board, unless another has become the current one.
    void leaveBoard();
};
