#pragma once
// A player for the tests: it plays a running classic level by touches alone,
// the way a person would, through the engine's touch dispatcher. Each frame
// it looks at the scene (the suns, coins and raw items lying or falling, the
// zombies in each lane, the plants standing, the cards and their cool-downs,
// the suns in hand) and makes a few touches:
//   - it taps every sun, coin and raw item it sees on the screen;
//   - it plants with a tap on a card and a tap on a cell: a gun for the first
//     zombie, two sun flowers a row in the first columns (none while a lane
//     whose car is gone is short of fire), a shooter in every lane a zombie
//     walks (a carrot where a balloon flies, and carrots throughout once it
//     picks its own loadout), more shooters where the zombies' health
//     outweighs the lane's fire (the more where the lane's car is gone), a
//     wall ahead of the shooters of a lane short of fire, a tomato bomb where
//     a lane will not hold or on a crowd (its price kept back for it where a
//     lane is far short of fire and it can come in time), and more shooters
//     in every row as the level goes on;
//   - it uses an item when its card is ready and it has one: BOOST on the
//     shooter of the busiest lane, WATER on a shooter not yet upgraded,
//     HAMMER on the zombie nearest the house, CAR (a tap on a gone car's
//     add button) for a lane that lost its car while it has one in stock;
//     in an endless run, which starts on 50 suns with zombies in every lane,
//     WATER goes on its sun flowers first and BOOST only on a sun flower,
//     whenever the suns in hand fall short of a shooter;
//   - after a level it taps on to the next one, or plays a lost one again;
//   - before a fight, when asked (a classic level, or each level of an
//     endless run), it buys in the shop what it wants in stock (a CAR item
//     for each lane whose car is gone, BOOST, WATER and HAMMER up to a fresh
//     save's stock), earning the coins it lacks with rewarded videos.
// It keeps a count of what it did and saw for the results table, and with
// LAWN_PLAYER_TRACE set in the environment it prints to stderr what it
// plants, each zombie as it comes, the lanes every ten seconds, each car it
// sets off and what stood on the lawn when it lost.
//
// It knows the game's rules a player learns from the screen (which rows
// level 1 and levels 2 and 3 let a plant stand on, what each plant costs), and
// nothing of the code: it never calls the level's handlers.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/BoardSize.h"
#include "core/GameStates.h"
#include "core/MessageAlert.h"
#include "core/cDialogConfirm.h"
#include "engine/anim/armature.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/LoadoutTables.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cCar.h"
#include "game/actors/cCoin.h"
#include "game/actors/cGraveStone.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRawItem.h"
#include "game/actors/cSun.h"
#include "game/actors/cZombie.h"
#include "game/meta/ShopItemTables.h"
#include "game/meta/cShopManager.h"
#include "game/meta/cTabItemShop.h"
#include "game/meta/cTabVideoCoins.h"
#include "game/states/StateEndless.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogNewItem.h"
#include "game/states/cDialogWin.h"
#include "game/states/cTutorial.h"
#include "social/LivesManager.h"
#include "touches.h"

// What a player did in one level.
struct LevelPlayResult {
    int level = 0;
    bool won = false;
    int frames = 0;  // from the level's entry to its end
    int suns = 0;    // suns collected
    int planted = 0;
    int killed = 0;  // zombies that left the lawn dead
    int carsUsed = 0;
    // The shop before the fight: coins from rewarded videos, coins spent, and
    // the packs bought (stock indices, one entry a pack).
    int videoCoins = 0;
    int coinsSpent = 0;
    std::vector<int> bought;
    bool shopFailed = false;  // the shop did not open or close, or no video came
    bool leftLevel = false;   // an endless level asked for the next one
};

class LevelPlayer {
  public:
    // The card items the player uses.
    static constexpr int ITEM_HAMMER = 3;
    static constexpr int ITEM_BOOST = 4;
    static constexpr int ITEM_WATER = 5;

    // tick runs one frame of the game.
    explicit LevelPlayer(std::function<void()> tick) : tick_(std::move(tick)) {}

    // Plays the level from where it is until it is won or lost, at most
    // `most` frames; the counts of the level's result.
    LevelPlayResult playFight(StateGamePlay* level, int most) {
        LevelPlayResult result;
        result.level = m_level;
        zombiesSeen_.clear();
        balloonsSeen_ = false;
        carsSeenRunning_.clear();
        for (int frame = 0; frame < most && !m_isGameEnd; ++frame) {
            frame_ = frame;
            if (trace() && frame % kFramesBetweenTracedLanes == 0) traceLanes(level);
            playFrame(level, result);
            tick_();
            ++result.frames;
            countCarsAndZombies(level, result);
        }
        result.won = m_isGameEnd && m_state_endgame == 2;
        if (trace() && !result.won) {
            std::fprintf(stderr, "lost f%d suns%d:", frame_, m_scoreSun);
            traceLawn(level, kEveryLane);
        }
        return result;
    }

    // A level from its entry to its end: with `shop`, first what it wants from
    // the shop (at the loadout, from the level that has one), then the
    // loadout, then the fight, at most `most` frames. The fight's counts,
    // with what the shop cost; `loadoutChosen` false when the loadout did
    // not come or go.
    LevelPlayResult playLevel(StateGamePlay* level, int most, bool shop, bool* loadoutChosen = nullptr) {
        LevelPlayResult bought;
        bool chosen = true;
        if (m_levelSave >= StateGamePlay::LOADOUT_LEVEL) {
            chosen = chooseLoadout(level, kMostLoadoutFrames, shop ? &bought : nullptr);
        } else if (shop && !shopForTheLevel(level, bought)) {
            bought.shopFailed = true;
        }
        if (loadoutChosen) *loadoutChosen = chosen;
        LevelPlayResult result = playFight(level, most);
        result.videoCoins = bought.videoCoins;
        result.coinsSpent = bought.coinsSpent;
        result.bought = bought.bought;
        result.shopFailed = bought.shopFailed;
        return result;
    }
    static constexpr int kMostLoadoutFrames = 600;
    // Plays an endless level from where it is until the run leaves it: the
    // next level asked for (`leftLevel`: the level is on its way out and
    // must not be used again), the end dialog up (a run below classic level
    // 16), or the level lost; at most `most` frames. `won` for the first two.
    // `eachFrame` runs before each frame, while the level may still be used.
    LevelPlayResult playEndlessLevel(StateGamePlay* level, int most,
                                     const std::function<void()>& eachFrame = nullptr) {
        LevelPlayResult result;
        result.level = m_level;
        zombiesSeen_.clear();
        balloonsSeen_ = false;
        carsSeenRunning_.clear();
        const auto* endless = dynamic_cast<const StateEndless*>(level);
        for (int frame = 0; frame < most && !m_isGameEnd; ++frame) {
            frame_ = frame;
            if (trace() && frame % kFramesBetweenTracedLanes == 0) traceLanes(level);
            playFrame(level, result);
            if (eachFrame) eachFrame();
            tick_();
            ++result.frames;
            if (curLayer != level) {
                result.won = result.leftLevel = true;
                return result;
            }
            countCarsAndZombies(level, result);
            if (endless && endless->m_dialogEndlessEnd && endless->m_dialogEndlessEnd->parent()) {
                result.won = true;
                return result;
            }
        }
        return result;
    }

    // From the loadout level on: once the loadout dialog is up, taps the six
    // fighting plants and five items (those it uses first) that are not
    // chosen yet, and "btnFighting". False when the dialog did not come or
    // did not go.
    // With `shopFirst`, it first buys what it wants in the shop, from the
    // loadout's "btnShop" (shopForTheLevel), and adds what that cost there.
    bool chooseLoadout(StateGamePlay* level, int most, LevelPlayResult* shopFirst = nullptr) {
        cDialogEquip* loadout = cDialogEquip::getInstance();
        int frame = 0;
        for (; frame < most && !loadout->parent(); ++frame) tick_();
        if (!loadout->parent()) return false;
        if (shopFirst && !shopForTheLevel(level, *shopFirst)) shopFirst->shopFailed = true;
        for (int type = PLANT_SUN_FLOWER; type <= PLANT_CARROT; ++type)
            if (cDialogEquip::getPlantIndexByType(type) == -1 && isPlantUnlocked(type))
                tapVisible(loadout, ("btnChoose" + std::to_string(type + 1)).c_str());
        for (int item : {ITEM_BOOST, ITEM_WATER, ITEM_HAMMER, 1, 2, 0, 6})
            if (cDialogEquip::getNumberItemChosen() < cDialogEquip::ITEM_SLOTS &&
                cDialogEquip::getItemIndexByType(item) == -1 && isCardItemUnlocked(item))
                tapVisible(loadout, ("btnChooseItem" + std::to_string(item + 1)).c_str());
        tapVisible(loadout, "btnFighting");
        for (; frame < most && loadout->parent(); ++frame) tick_();
        (void)level;
        return !loadout->parent();
    }

    // After a win: taps through what the win brings (the rating alert, the
    // new item's icon and its announcement, a notice) to the win dialog's
    // "btnNextLevel". True once it was pressed and the level is on its way
    // out (the level must not be used after that); false when the button
    // did not come within `most` frames.
    bool goToNextLevel(StateGamePlay* level, int most) {
        for (int frame = 0; frame < most; ++frame) {
            if (tapThroughWinScreens(level)) return true;
            tick_();
        }
        return false;
    }

    // A life for the next level, as waiting for one on the game's clock gives it.
    static void waitForALife() {
        for (int i = 0; i < LivesManager::MAX_LIVES && LivesManager::getInstance()->getLives() < 1; ++i)
            LivesManager::getInstance()->addLife();
    }

    // After a loss: taps the lose dialog's "btnRetry" once it can take a
    // touch. True once it was pressed (the level is on its way out and must
    // not be used after that); false when it did not come within `most` frames.
    bool retryLevel(StateGamePlay* level, int most) {
        for (int frame = 0; frame < most; ++frame) {
            if (MessageAlert* alert = openAlert(level)) {
                if (engine::Button* close = alert->getButton("close")) tap(centreOf(close));
            } else if (cDialogLose* lose = level->m_dialogLose.get();
                       lose && lose->parent() && lose->CanStart() && tapVisible(lose, "btnRetry")) {
                return true;
            }
            tick_();
        }
        return false;
    }

    // --- the shop -------------------------------------------------------------------------------
    // Before a fight the player buys what it wants in stock for the level, in
    // the shop over the level, by touches: a CAR item for each lane whose car
    // is gone (once the shop sells cars), and BOOST, WATER and HAMMER up to
    // what a fresh save holds (once the shop sells them). It opens the shop
    // with the loadout's "btnShop" while the loadout is up and with the level's
    // shop button otherwise, picks the item in the item tab and presses
    // "btnBuy"; when its coins fall short of the price the tab shows, it
    // watches rewarded videos in the video tab until they reach it. It closes
    // the shop with "btnClose". False when the shop did not open or close, or
    // no video came when coins were short.
    bool shopForTheLevel(StateGamePlay* level, LevelPlayResult& result) {
        std::vector<int> wants;
        for (int item : kStockedItems) {
            if (m_items_number[item] < wantedStock(item)) wants.push_back(item);
        }
        // The tutorial level lends its items, and its shop waits for nothing;
        // an endless run's first level is no tutorial.
        if (wants.empty() || (m_level == 1 && currentState != STATE_ENDLESS)) return true;
        cShopManager* shop = level->m_shopManager.get();
        if (!shop) return false;
        cDialogEquip* loadout = cDialogEquip::getInstance();
        const bool atTheLoadout = loadout && loadout->parent();
        // The level's shop button comes down with its top bar as the fight begins.
        for (int frame = 0; frame < kMostShopOpenFrames && !(shop->parent() && shop->CanStart()); ++frame) {
            if (!shop->parent()) {
                if (atTheLoadout)
                    tapVisible(loadout, "btnShop");
                else
                    tapVisible(level->m_uiGamePlay, "btn_buy");
            }
            tick_();
        }
        if (!shop->parent() || !shop->CanStart()) return false;
        bool ok = true;
        for (int item : wants) {
            while (ok && m_items_number[item] < wantedStock(item)) ok = buyAPack(shop, item, result);
        }
        tapVisible(shop, "btnClose");
        for (int frame = 0; frame < kMostShopFrames && shop->parent(); ++frame) tick_();
        return ok && !shop->parent();
    }

    // How many of the item (by stock index) the player wants before a fight;
    // none of what the shop does not sell yet.
    static int wantedStock(int item) {
        if (isShopItemLocked(item)) return 0;
        if (item == kStockCar) {
            int gone = 0;
            for (int lane = 0; lane < NUM_LANES; ++lane) gone += getSlotCar(lane) ? 0 : 1;
            return gone;
        }
        return NUM_ITEM_DEFAULT[item];
    }

    // One touch on whatever the end of a won level shows; true when it was "btnNextLevel".
    static bool tapThroughWinScreens(StateGamePlay* level) {
        if (MessageAlert* alert = openAlert(level)) {
            if (engine::Button* close = alert->getButton("close")) tap(centreOf(close));
            return false;
        }
        if (level->m_dialogConfirm && level->m_dialogConfirm->parent() &&
            level->m_dialogConfirm->isVisible()) {
            for (const char* name : {"btnClose", "btnYes"})
                if (tapVisible(level->m_dialogConfirm, name)) return false;
        }
        if (cDialogNewItem* announcement = level->m_dialogNewItem.get()) {
            engine::Button* icon = announcement->itemIcon();
            if (icon && icon->parent() && icon->opacity() == 255) {
                tap(centreOf(icon));
                return false;
            }
            if (announcement->parent() && announcement->CanStart()) {
                tapVisible(announcement, "btnOK");
                return false;
            }
        }
        cDialogWin* win = level->m_dialogWin.get();
        if (win && win->parent() && win->CanStart()) return tapVisible(win, "btnNextLevel");
        return false;
    }

    // One frame's touches.
    void playFrame(StateGamePlay* level, LevelPlayResult& result) {
        if (m_isIGM || m_isGameEnd) return;
        collectPickups(level, result);
        if (!level->m_isBattleStarted || isPlaying(StateGamePlay::BATTLE_LAYOUT, "showReady")) return;
        if (cTutorial::getInstance()->getStep() == 0) return;  // nothing may be planted yet
        const std::vector<Lane> lane = lanes(level);
        for (const Lane& l : lane) balloonsSeen_ = balloonsSeen_ || l.flying;
        if (useItems(level, lane)) return;
        plant(level, lane, result);
    }

    // --- touches -------------------------------------------------------------------------------
    static engine::Vec2 cellPoint(int row, int col) {
        return cellCentre(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    }
    static bool isPlaying(const char* layout, const char* timeline) {
        return engine::TimelineManager::instance().isPlaying(layout, timeline);
    }

    // A pickup a person can reach: on the screen (a coin dropped by a zombie
    // killed at the lawn's far edge may lie past it), and not under the pause
    // button at its top right corner.
    static bool isReachable(StateGamePlay* level, engine::Vec2 p) {
        if (p.x < 0.f || p.x >= DESIGN_WIDTH || p.y < 0.f || p.y >= DESIGN_HEIGHT) return false;
        engine::Widget* pause = engine::findWidgetByName(level->m_uiGamePlay, "btnIGM");
        return !pause || !pause->isVisible() || !pause->worldContentRect().contains(p);
    }

  private:
    // --- the shop's touches --------------------------------------------------------------------
    // The items the player keeps (stock indices): CAR, HAMMER, BOOST, WATER.
    static constexpr int kStockCar = 1;
    static constexpr int kStockedItems[] = {kStockCar, 3, 5, 6};
    static constexpr int kMostShopFrames = 120;
    static constexpr int kMostShopOpenFrames = 900;
    // A rewarded video's answer comes within this many frames, or not at all.
    static constexpr int kMostVideoFrames = 240;

    // One pack of the item: selected in the item tab, paid for with coins,
    // earned with videos first when they fall short.
    bool buyAPack(cShopManager* shop, int item, LevelPlayResult& result) {
        if (!shop->itemTab()->isVisible()) tapVisible(shop, "btnTab_4");
        tapVisible(shop->itemTab(), ("item" + std::to_string(item)).c_str());
        const int price = numberShown(
            engine::findWidgetByName(engine::findWidgetByName(shop->itemTab(), "[s]PRICE"), "txtPrice"));
        if (price <= 0) return false;
        while (m_currentCoin < price) {
            if (!watchAVideo(shop, result)) return false;
            tapVisible(shop, "btnTab_4");
        }
        const int before = m_items_number[item];
        if (!tapVisible(shop->itemTab(), "btnBuy") || m_items_number[item] <= before) return false;
        result.coinsSpent += price;
        result.bought.push_back(item);
        return true;
    }

    // One video in the video tab; true once its coins came.
    bool watchAVideo(cShopManager* shop, LevelPlayResult& result) {
        if (!shop->videoTab()->isVisible()) tapVisible(shop, "btnTab_2");
        const int before = m_currentCoin;
        if (!tapVisible(shop->videoTab(), "btnPackage_video_1")) return false;
        for (int frame = 0; frame < kMostVideoFrames && m_currentCoin == before; ++frame) {
            if (shop->notice() && shop->notice()->parent()) return false;  // no video today
            tick_();
        }
        if (m_currentCoin <= before) return false;
        result.videoCoins += m_currentCoin - before;
        return true;
    }

    static int numberShown(engine::Widget* text) {
        std::string shown;
        if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(text)) shown = bitmap->string();
        if (auto* ttf = dynamic_cast<engine::Text*>(text)) shown = ttf->string();
        return shown.empty() ? 0 : std::atoi(shown.c_str());
    }

    static MessageAlert* openAlert(StateGamePlay* level) {
        engine::Scene* scene = MessageAlert::findScene(level);
        if (!scene) return nullptr;
        for (engine::Node* child : scene->children()) {
            auto* alert = dynamic_cast<MessageAlert*>(child);
            if (alert && !alert->isHiding()) return alert;
        }
        for (engine::Node* child : level->children()) {
            auto* alert = dynamic_cast<MessageAlert*>(child);
            if (alert && !alert->isHiding()) return alert;
        }
        return nullptr;
    }
    static bool tapVisible(engine::Node* root, const char* name) {
        engine::Widget* w = engine::findWidgetByName(root, name);
        if (!w || !w->isVisible()) return false;
        tap(centreOf(w));
        return true;
    }

    // --- what is on the lawn --------------------------------------------------------------------
    struct Lane {
        int zombies = 0;
        int health = 0;        // of the zombies on the lawn
        float nearest = 9e9f;  // x of the zombie nearest the house
        bool flying = false;   // a balloon still flying: only the carrot's shots reach it
        int airHealth = 0;     // of the balloons still flying
        bool hopper = false;   // a hopping zombie, which walls do not hold
        int shooters = 0, flowers = 0, walls = 0, carrots = 0;
        int frontShooter = -1;     // the column of the shooter nearest the zombies
        int rearShooter = 99;      // and of the one nearest the house
        int frontPlant = -1;       // the column of the plant a walking zombie meets first
        float groundNeed = 0;      // guns the lane's zombies on foot call for
        float airNeed = 0;         // carrots its flying balloons call for
        float fire = 0;            // what its shooters fire, in guns
        float secondsLeft = 9e9f;  // before its nearest zombie passes the plants
        bool carGone = false;
    };

    static bool isShooter(int type) {
        return type == PLANT_GUN || type == PLANT_FROZEN_GUN || type == PLANT_CARROT;
    }
    static bool isAliveZombie(const cZombie* z) { return !z->isDeadandRemove() && z->m_health > 0; }
    // Rows a plant may stand on, as the lawn shows them.
    static std::vector<int> plantableRows() {
        // The endless lawn has all five rows from its first level on.
        if (currentState == STATE_ENDLESS) return {0, 1, 2, 3, 4};
        if (m_level == 1) return {2};
        if (m_level == 2 || m_level == 3) return {1, 2, 3};
        return {0, 1, 2, 3, 4};
    }

    // What the player has learnt of the pace, watching the lawn: a gun wears
    // 20 health off every 1.8 s (a frozen gun's slow counts for more, a
    // carrot's shot twice); a walking zombie covers about 18.6 px a second,
    // stops at the first plant and chews through it, a wall holding it about
    // half a minute and any other plant about 3 s; a hopping zombie hops over
    // plants at 11 px a second; a flying balloon drifts at 15.6 px a second
    // and only carrots reach it. The house starts at x 200.
    static constexpr float kGunDamageASecond = 20.f * 60.f / 108.f;
    static constexpr float kWalkPixelsASecond = 18.6f;
    static constexpr float kHopPixelsASecond = 11.f;
    static constexpr float kFlyPixelsASecond = 15.6f;
    static constexpr float kHouseX = 200.f;
    static constexpr float kWallHoldSeconds = 30.f;
    static constexpr float kPlantHoldSeconds = 3.f;
    static constexpr float kFireMargin = 1.4f;
    static constexpr float kFireMarginWithoutACar = 1.5f;  // times the margin, where the lane's car is gone
    // Zombies right of this have not come on the lawn yet.
    static constexpr float kLawnEndX = 880.f;

    // What the player reads of the lanes: the zombies on the lawn, the plants
    // standing, and from them how much fire each lane wants: enough, with a
    // margin, to wear down each group of its nearest zombies before they are
    // through.
    static std::vector<Lane> lanes(StateGamePlay* level) {
        std::vector<Lane> out(NUM_LANES);
        for (std::size_t i = 0; i < level->m_list_plants.size(); ++i) {
            const cPlant* p = level->m_list_plants.at(i);
            if (p->isRemoved() || !isLaneOnBoard(p->m_row)) continue;
            Lane& lane = out[static_cast<std::size_t>(p->m_row)];
            if (isShooter(p->m_type)) {
                lane.shooters += 1;
                lane.frontShooter = std::max(lane.frontShooter, p->m_col);
                lane.rearShooter = std::min(lane.rearShooter, p->m_col);
                lane.fire += p->m_type == PLANT_CARROT ? 2.f : p->m_type == PLANT_FROZEN_GUN ? 1.6f : 1.f;
            }
            if (p->m_type != PLANT_TOMATO && p->m_type != PLANT_LIGHT)
                lane.frontPlant = std::max(lane.frontPlant, p->m_col);
            lane.carrots += p->m_type == PLANT_CARROT;
            lane.flowers += p->m_type == PLANT_SUN_FLOWER;
            lane.walls += p->m_type == PLANT_WALL;
        }
        struct Seen {
            float seconds;
            int health;
        };
        std::vector<std::vector<Seen>> ground(NUM_LANES), air(NUM_LANES);
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
            const cZombie* z = level->m_list_zombies.at(i);
            if (!isAliveZombie(z) || !isLaneOnBoard(z->GetRowId()) || z->m_posX > kLawnEndX) continue;
            const std::size_t r = static_cast<std::size_t>(z->GetRowId());
            Lane& lane = out[r];
            lane.zombies += 1;
            lane.health += z->m_health;
            lane.nearest = std::min(lane.nearest, z->m_posX);
            if (z->isFlyingBalloon()) {
                lane.flying = true;
                lane.airHealth += z->m_health;
                air[r].push_back({std::max(2.f, (z->m_posX - kHouseX) / kFlyPixelsASecond), z->m_health});
                continue;
            }
            float seconds;
            if (z->m_type == ZOMBIE_HOPPING) {
                lane.hopper = true;
                seconds = (z->m_posX - kHouseX) / kHopPixelsASecond;
            } else {
                const float plantX =
                    lane.frontPlant >= 0 ? cellPoint(z->GetRowId(), lane.frontPlant).x : kHouseX;
                const float hold = lane.walls > 0
                                       ? kWallHoldSeconds
                                       : kPlantHoldSeconds * static_cast<float>(lane.shooters + lane.flowers);
                seconds = std::max(0.f, z->m_posX - plantX) / kWalkPixelsASecond + hold;
            }
            // Shooters ahead of it (a hopper may be past them) do not reach it.
            if (lane.rearShooter < 99 && cellPoint(z->GetRowId(), lane.rearShooter).x > z->m_posX)
                seconds = 0.5f;
            ground[r].push_back({std::max(2.f, seconds), z->m_health});
            lane.secondsLeft = std::min(lane.secondsLeft, seconds);
        }
        auto need = [](std::vector<Seen>& seen, float perSecond) {
            std::sort(seen.begin(), seen.end(),
                      [](const Seen& a, const Seen& b) { return a.seconds < b.seconds; });
            float most = 0, health = 0;
            for (const Seen& s : seen) {
                health += static_cast<float>(s.health);
                most = std::max(most, kFireMargin * health / (perSecond * s.seconds));
            }
            return most;
        };
        // A lane whose car is gone has nothing left behind its plants.
        for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
            const cCar* car = level->m_list_cars.at(i);
            if (i < out.size() && !car->isStand()) out[i].carGone = true;
        }
        for (std::size_t r = 0; r < out.size(); ++r) {
            out[r].groundNeed =
                need(ground[r], kGunDamageASecond) * (out[r].carGone ? kFireMarginWithoutACar : 1.f);
            out[r].airNeed = need(air[r], 2.f * kGunDamageASecond);
        }
        return out;
    }

    static bool isCellFree(StateGamePlay* level, int row, int col) {
        if (!isCellOnBoard(row, col) || m_slot_plant.get(row, col) || m_slot_nuclear.get(row, col))
            return false;
        for (std::size_t i = 0; i < level->m_list_graves.size(); ++i) {
            const cGraveStone* g = level->m_list_graves.at(i);
            if (g->getRow() == row && g->getCol() == col) return false;
        }
        return true;
    }

    // --- pickups --------------------------------------------------------------------------------
    static void collectPickups(StateGamePlay* level, LevelPlayResult& result) {
        for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
            cSun* sun = m_list_suns.at(i);
            if (sun->getState() != cSun::STATE_LAWN || !sun->getArmature()) continue;
            tap(sun->getArmature()->position());
            if (sun->getState() == cSun::STATE_COLLECT) result.suns += 1;
        }
        // Coins and raw items lying on the lawn.
        for (std::size_t i = 0; i < level->m_list_coins.size(); ++i) {
            cCoin* coin = level->m_list_coins.at(i);
            if (coin->getState() == 0 && coin->isVisible() && coin->getArmature() &&
                isReachable(level, coin->getArmature()->position()))
                tap(coin->getArmature()->position());
        }
        for (std::size_t i = 0; i < level->m_list_raw_items.size(); ++i) {
            cRawItem* item = level->m_list_raw_items.at(i);
            if (item->getState() == 0 && item->getArmature() &&
                isReachable(level, item->getArmature()->position()))
                tap(item->getArmature()->position());
        }
    }

    // --- cards ------------------------------------------------------------------------------------
    static bool plantCardReady(StateGamePlay* level, int type) {
        const int slot = cDialogEquip::getPlantIndexByType(type);
        return slot >= 0 && level->getButtonBuy(slot) && m_time_buy_plant_countdown[slot] <= 0 &&
               m_scoreSun >= MONEY_COST_PLANT[type];
    }
    static bool itemCardReady(StateGamePlay* level, int item) {
        const int slot = cDialogEquip::getItemIndexByType(item);
        return slot >= 0 && level->getButtonBuyItem(slot) && level->getButtonBuyItem(slot)->isVisible() &&
               m_time_buy_item_countdown[slot] <= 0 && level->isEnoughItem(item);
    }

    // A tap on the card, a tap on the cell; whether a plant stands there after.
    bool plantAt(StateGamePlay* level, int type, int row, int col, LevelPlayResult& result) {
        const int slot = cDialogEquip::getPlantIndexByType(type);
        tap(centreOf(level->getButtonBuy(slot)));
        tap(cellPoint(row, col));
        const bool planted = m_slot_plant.get(row, col) || (type == PLANT_TOMATO && m_scoreSun < lastSuns_);
        if (m_typePlantSelected != -1) tap(centreOf(level->getButtonBuy(slot)));  // a second tap lets go
        if (planted) result.planted += 1;
        if (planted && trace())
            std::fprintf(stderr, "plant f%d type%d r%d c%d suns%d\n", frame_, type, row, col, m_scoreSun);
        lastSuns_ = m_scoreSun;
        return planted;
    }

    // The first free cell of the row from column `from` toward `to`.
    static int freeColumn(StateGamePlay* level, int row, int from, int to) {
        const int stepBy = from <= to ? 1 : -1;
        for (int col = from; col != to + stepBy; col += stepBy)
            if (isCellFree(level, row, col)) return col;
        return -1;
    }

    // Whether the lane's fire falls short of its zombies on foot.
    static bool isShortOfFire(const Lane& l) { return l.groundNeed > l.fire + 0.01f; }
    // Whether it is short by more than a shooter or two can mend in time.
    static bool isFarShortOfFire(const Lane& l) { return l.groundNeed > l.fire + 2.f; }
    // Whether its flying balloons want another carrot.
    static bool wantsCarrot(const Lane& l) { return l.flying && l.airNeed > static_cast<float>(l.carrots); }

    void plant(StateGamePlay* level, const std::vector<Lane>& lane, LevelPlayResult& result) {
        lastSuns_ = m_scoreSun;
        const std::vector<int> rows = plantableRows();
        auto at = [&](int r) -> const Lane& { return lane[static_cast<std::size_t>(r)]; };
        std::vector<int> byDanger = rows;
        std::sort(byDanger.begin(), byDanger.end(),
                  [&](int a, int b) { return at(a).secondsLeft < at(b).secondsLeft; });
        const bool carrots = hasCard(PLANT_CARROT);

        // 0. An endless run starts on 50 suns with zombies coming to every
        // lane at once: a sun flower in every row first, while no zombie is near.
        if (currentState == STATE_ENDLESS) {
            int flowers = 0;
            float nearest = 9e9f;
            for (int r : rows) {
                flowers += at(r).flowers;
                nearest = std::min(nearest, at(r).nearest);
            }
            if (flowers < static_cast<int>(rows.size()) && nearest > kEndlessOpeningZombieX &&
                plantFlowers(level, rows, lane, 1, result))
                return;
        }
        // 1. A tomato bomb where the lane's fire will not stop its zombies in
        // time, or on a crowd.
        if (plantCardReady(level, PLANT_TOMATO)) {
            for (int r : byDanger) {
                const Lane& l = at(r);
                if (l.health == l.airHealth) continue;  // nothing but balloons overhead
                const bool losing = isShortOfFire(l) && l.secondsLeft < 12.f;
                const bool crowd = (l.health >= 900 || isFarShortOfFire(l)) && l.nearest < 600.f;
                if (!losing && !crowd) continue;
                const int col = std::max(0, std::min(NUM_COLUMNS - 1, columnAtX(l.nearest + 20.f)));
                for (int c : {col, col + 1, col - 1})
                    if (isCellFree(level, r, c) && plantAt(level, PLANT_TOMATO, r, c, result)) return;
            }
        }
        // Suns kept for the bomb where a lane is far short of fire, while its
        // card and the suns for it will be there before the zombies are through.
        if (hasCard(PLANT_TOMATO) && m_scoreSun < MONEY_COST_PLANT[PLANT_TOMATO]) {
            const int slot = cDialogEquip::getPlantIndexByType(PLANT_TOMATO);
            const float secondsToPay =
                static_cast<float>(MONEY_COST_PLANT[PLANT_TOMATO] - m_scoreSun) / sunsASecond(lane);
            for (int r : byDanger)
                if (isFarShortOfFire(at(r)) && at(r).health > at(r).airHealth &&
                    m_time_buy_plant_countdown[slot] < kBombWaitFrames && secondsToPay < at(r).secondsLeft)
                    return;
        }
        // 2. A shooter in every lane a zombie walks (a carrot where a balloon
        // flies); the suns are kept for it meanwhile.
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (carrots && wantsCarrot(l) && l.carrots == 0) {
                if (plantShooterOf(level, r, l, {PLANT_CARROT}, result) != NO_CELL) return;
            }
            if (l.health > l.airHealth && l.shooters == 0) {
                if (plantShooter(level, r, l, result) != NO_CELL) return;
            }
        }
        // A wall (cheap, and it holds a zombie for half a minute) ahead of the
        // shooters of every lane whose fire falls short of the zombies walking
        // it, the nearest first.
        // Not while a row has no shooter: its zombie comes first.
        int bare = 0;
        for (int r : rows) bare += at(r).shooters == 0;
        const bool gunKeptBack =
            bare > 0 && m_scoreSun < MONEY_COST_PLANT[PLANT_GUN] + MONEY_COST_PLANT[PLANT_WALL];
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (gunKeptBack) break;
            if (l.health > l.airHealth && l.shooters > 0 && l.walls == 0 && isShortOfFire(l) &&
                plantWall(level, r, l, result))
                return;
        }
        // 3. Two sun flowers in each row where no zombie is near: the suns
        // to come pay for everything after. Until the first shooter stands, a
        // gun's price is kept back for the first zombie; while a row has
        // none, half a gun's, so that the zombie that comes to it next finds
        // a gun planted in time.
        const bool keepForAGun =
            m_scoreSun < MONEY_COST_PLANT[PLANT_SUN_FLOWER] + (bare == static_cast<int>(rows.size())
                                                                   ? MONEY_COST_PLANT[PLANT_GUN]
                                                               : bare > 0 ? MONEY_COST_PLANT[PLANT_GUN] / 2
                                                                          : 0);
        // None while a lane with nothing behind its plants is short of fire: its shooter comes first.
        bool carlessLanesHold = true;
        for (int r : rows) carlessLanesHold = carlessLanesHold && !(at(r).carGone && isShortOfFire(at(r)));
        if (!keepForAGun && carlessLanesHold && plantFlowers(level, rows, lane, 2, result)) return;
        // 4. Where a lane's fire falls short of its zombies: a wall to hold
        // them, then a shooter, the suns kept for it.
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (carrots && wantsCarrot(l) && plantShooterOf(level, r, l, {PLANT_CARROT}, result) != NO_CELL)
                return;
            if (!isShortOfFire(l)) continue;
            if (l.walls == 0 && !l.hopper && plantWall(level, r, l, result)) return;
            const int planted = plantShooter(level, r, l, result);
            if (planted != NO_CELL) return;
        }
        // 5. Suns to spare: the fire of every row grows with the level: one shooter a row at
        // first, one more every minute; the row with the fewest first.
        const int target = std::min(5, 1 + frame_ / kFramesAShooter);
        std::vector<int> byFire = rows;
        std::stable_sort(byFire.begin(), byFire.end(),
                         [&](int a, int b) { return at(a).shooters < at(b).shooters; });
        for (int r : byFire) {
            const Lane& l = at(r);
            if (l.shooters >= target) break;
            // Once balloons have come, a row without a carrot gets one first
            // (the rows after wait this frame when no cell of it can take
            // one now); while none is paid for, it gets another shooter.
            if (balloonsSeen_ && carrots && l.carrots == 0 &&
                plantShooterOf(level, r, l, {PLANT_CARROT}, result) != 0)
                return;
            if (plantShooter(level, r, l, result) == 1) return;
        }
    }
    static constexpr int kFramesAShooter = 3600;
    // An endless run's opening flowers wait while a zombie is nearer the house than this.
    static constexpr float kEndlessOpeningZombieX = 600.f;
    // Suns a second: a sky sun every 7 s, and about one a second from each sun flower.
    static float sunsASecond(const std::vector<Lane>& lane) {
        float flowers = 0;
        for (const Lane& l : lane) flowers += static_cast<float>(l.flowers);
        return 25.f / 7.f + flowers;
    }
    static constexpr int kBombWaitFrames = 600;

    static bool hasCard(int type) { return cDialogEquip::getPlantIndexByType(type) >= 0; }

    // A wall ahead of the lane's shooters, in front of its nearest zombie.
    bool plantWall(StateGamePlay* level, int row, const Lane& l, LevelPlayResult& result) {
        if (!plantCardReady(level, PLANT_WALL) || l.nearest > 760.f) return false;
        const int col = std::min(7, columnAtX(l.nearest) - 1);
        if (col <= l.frontShooter || !isCellFree(level, row, col)) return false;
        return plantAt(level, PLANT_WALL, row, col, result);
    }

    // Sun flowers up to `perRow` in the rows where no zombie is near.
    bool plantFlowers(StateGamePlay* level, const std::vector<int>& rows, const std::vector<Lane>& lane,
                      int perRow, LevelPlayResult& result) {
        if (!plantCardReady(level, PLANT_SUN_FLOWER)) return false;
        for (int r : rows) {
            const Lane& l = lane[static_cast<std::size_t>(r)];
            if (l.flowers >= perRow || l.nearest < 500.f) continue;
            const int col = freeColumn(level, r, 0, 1);
            if (col >= 0 && plantAt(level, PLANT_SUN_FLOWER, r, col, result)) return true;
        }
        return false;
    }

    // A shooter for the lane: a frozen gun as a second shooter, a gun
    // otherwise, a carrot when neither is ready; 1 planted, 0 none is ready
    // or paid for yet, NO_CELL no cell of the row can take one now.
    static constexpr int NO_CELL = -1;
    static constexpr float kSecondsToWaitForACarrot = 15.f;
    int plantShooter(StateGamePlay* level, int row, const Lane& l, LevelPlayResult& result) {
        // The carrot fires twice a gun's worth for half as much again, and
        // reaches balloons. Once balloons have come, for a lane's second
        // shooter on, and in every lane from the level where the player picks
        // its own loadout, it waits for a carrot while the carrot's card is
        // ready and the lane has the time. Before that level, a lane's first
        // shooter waiting for a carrot lost more lanes than it saved; so it
        // does in an endless run, whose zombies come to every lane at once
        // while it has only 50 suns.
        const bool buildsOnCarrots =
            l.shooters >= 1 || balloonsSeen_ ||
            (m_levelSave >= StateGamePlay::LOADOUT_LEVEL && currentState != STATE_ENDLESS);
        if (hasCard(PLANT_CARROT) && buildsOnCarrots && l.secondsLeft > kSecondsToWaitForACarrot &&
            m_time_buy_plant_countdown[cDialogEquip::getPlantIndexByType(PLANT_CARROT)] <= 0)
            return plantShooterOf(level, row, l, {PLANT_CARROT}, result);
        if (l.shooters >= 1)
            return plantShooterOf(level, row, l, {PLANT_FROZEN_GUN, PLANT_GUN, PLANT_CARROT}, result);
        return plantShooterOf(level, row, l, {PLANT_GUN, PLANT_FROZEN_GUN, PLANT_CARROT}, result);
    }
    // The first of `types` that is ready, in the rearmost free cell behind
    // the lane's nearest zombie.
    int plantShooterOf(StateGamePlay* level, int row, const Lane& l, std::initializer_list<int> types,
                       LevelPlayResult& result) {
        const int col = freeColumn(level, row, 0, 6);
        // Not where the zombie would eat it at once.
        if (col < 0 || cellPoint(row, col).x + 70.f > l.nearest) return NO_CELL;
        for (int type : types) {
            if (!plantCardReady(level, type)) continue;
            return plantAt(level, type, row, col, result) ? 1 : 0;
        }
        return 0;
    }

    // --- items ---------------------------------------------------------------------------------
    bool useItems(StateGamePlay* level, const std::vector<Lane>& lane) {
        // CAR: a new car for a lane whose car is gone, while there is stock.
        if (level->isEnoughItem(cCar::CAR_ITEM) && (m_level > 1 || currentState == STATE_ENDLESS)) {
            for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
                const cCar* car = level->m_list_cars.at(i);
                engine::Button* add = car->getAddButton();
                if (car->isRemoved() && add && add->parent() && add->isVisible()) {
                    tap(centreOf(add));
                    if (!car->isRemoved()) return true;
                }
            }
        }
        if (currentState == STATE_ENDLESS && useItemsOnFlowers(level)) return true;
        int busiest = -1;
        for (int r = 0; r < NUM_LANES; ++r)
            if (lane[static_cast<std::size_t>(r)].zombies > 0 &&
                (busiest < 0 ||
                 lane[static_cast<std::size_t>(r)].health > lane[static_cast<std::size_t>(busiest)].health))
                busiest = r;
        if (busiest < 0) return false;
        const int step = cTutorial::getInstance()->getStep();
        const bool tutorialWaitsForBoost = step >= cTutorial::STEP_SELECT_BOOST &&
                                           step != cTutorial::STEP_SELECT_WATER &&
                                           step != cTutorial::STEP_USE_WATER;
        // BOOST, WATER: on a shooter of the busiest lane (any shooter for WATER's first level).
        for (int item : {ITEM_BOOST, ITEM_WATER}) {
            if (!itemCardReady(level, item)) continue;
            if (item == ITEM_BOOST && currentState == STATE_ENDLESS) continue;  // kept for the flowers
            if (step >= 0 && step < cTutorial::STEP_CLOSED) {
                if (item == ITEM_BOOST && !tutorialWaitsForBoost) continue;
                if (item == ITEM_WATER && step != cTutorial::STEP_SELECT_WATER &&
                    step != cTutorial::STEP_USE_WATER)
                    continue;
            }
            const cPlant* target = nullptr;
            for (std::size_t i = 0; i < level->m_list_plants.size() && !target; ++i) {
                const cPlant* p = level->m_list_plants.at(i);
                if (p->isRemoved() || !isShooter(p->m_type)) continue;
                if (item == ITEM_WATER && p->m_plantLevel != 1) continue;
                if (item == ITEM_BOOST && p->m_row != busiest) continue;
                target = p;
            }
            if (!target) continue;
            useItemOn(level, item, cellPoint(target->m_row, target->m_col));
            return true;
        }
        // HAMMER: the zombie nearest the house, once it is on the lawn's left half.
        if (itemCardReady(level, ITEM_HAMMER)) {
            const cZombie* nearest = nullptr;
            for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
                const cZombie* z = level->m_list_zombies.at(i);
                if (isAliveZombie(z) && z->getBody() && z->m_posX < 520.f &&
                    (!nearest || z->m_posX < nearest->m_posX))
                    nearest = z;
            }
            if (nearest) {
                const engine::Rect box = nearest->getBody()->boundingBox();
                useItemOn(level, ITEM_HAMMER, engine::Vec2(box.midX(), box.midY()));
                return true;
            }
        }
        return false;
    }

    // An endless run starts on 50 suns and its zombies fill every lane at
    // once: WATER goes on the sun flowers first (an upgraded one gives twice
    // the suns), and BOOST on a sun flower (the upgraded first) pours out a
    // batch of suns whenever those in hand fall short of a shooter.
    bool useItemsOnFlowers(StateGamePlay* level) {
        for (int item : {ITEM_WATER, ITEM_BOOST}) {
            if (!itemCardReady(level, item)) continue;
            if (item == ITEM_BOOST && m_scoreSun >= MONEY_COST_PLANT[PLANT_GUN]) continue;
            const cPlant* target = nullptr;
            for (std::size_t i = 0; i < level->m_list_plants.size(); ++i) {
                const cPlant* p = level->m_list_plants.at(i);
                if (p->isRemoved() || p->m_type != PLANT_SUN_FLOWER || p->m_isBoosting) continue;
                if (item == ITEM_WATER && p->isUpgraded()) continue;
                if (!target || (p->isUpgraded() && !target->isUpgraded())) target = p;
            }
            if (!target) continue;
            useItemOn(level, item, cellPoint(target->m_row, target->m_col));
            return true;
        }
        return false;
    }

    void useItemOn(StateGamePlay* level, int item, engine::Vec2 point) {
        const int slot = cDialogEquip::getItemIndexByType(item);
        engine::Button* card = level->getButtonBuyItem(slot);
        tap(centreOf(card));
        tap(point);
        if (m_typeItemSelected != -1) tap(centreOf(card));  // a second tap lets go
    }

    // --- counts -------------------------------------------------------------------------------------
    void countCarsAndZombies(StateGamePlay* level, LevelPlayResult& result) {
        for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
            const cCar* car = level->m_list_cars.at(i);
            if (car->isMoving() && carsSeenRunning_.insert(car).second) {
                result.carsUsed += 1;
                if (trace()) {
                    std::fprintf(stderr, "car f%d lane%zu suns%d:", frame_, i, m_scoreSun);
                    traceLawn(level, static_cast<int>(i));
                }
            }
        }
        // Zombies leave the list only once dead.
        std::set<const cZombie*> now;
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
            now.insert(level->m_list_zombies.at(i));
        for (const cZombie* z : zombiesSeen_) result.killed += now.count(z) == 0;
        if (trace())
            for (const cZombie* z : now)
                if (!zombiesSeen_.count(z))
                    std::fprintf(stderr, "zombie f%d t%d lane%d x%.0f\n", frame_, z->m_type, z->GetRowId(),
                                 z->m_posX);
        zombiesSeen_.swap(now);
    }

    // --- the trace ------------------------------------------------------------------------------------
    static constexpr int kFramesBetweenTracedLanes = 600;
    static constexpr int kEveryLane = -1;
    static bool trace() {
        static const bool on = std::getenv("LAWN_PLAYER_TRACE") != nullptr;
        return on;
    }
    // One line: the lanes as the player reads them.
    void traceLanes(StateGamePlay* level) const {
        std::fprintf(stderr, "f%d suns%d igm%d lanes:", frame_, m_scoreSun, m_isIGM ? 1 : 0);
        for (const Lane& l : lanes(level))
            std::fprintf(stderr, " [z%d h%d x%.0f s%d w%d f%d]", l.zombies, l.health,
                         l.nearest > 9e8f ? -1.f : l.nearest, l.shooters, l.walls, l.flowers);
        std::fprintf(stderr, "\n");
    }
    // The rest of a line: the live zombies and the plants of a lane (or of
    // every lane): type/health/lane/x (F: flying), and type@lane,column.
    static void traceLawn(StateGamePlay* level, int lane) {
        for (std::size_t k = 0; k < level->m_list_zombies.size(); ++k) {
            const cZombie* z = level->m_list_zombies.at(k);
            if (isAliveZombie(z) && (lane == kEveryLane || z->GetRowId() == lane))
                std::fprintf(stderr, " t%d/h%d/l%d/x%.0f%s", z->m_type, z->m_health, z->GetRowId(), z->m_posX,
                             z->isFlyingBalloon() ? "F" : "");
        }
        std::fprintf(stderr, " plants:");
        for (std::size_t k = 0; k < level->m_list_plants.size(); ++k) {
            const cPlant* p = level->m_list_plants.at(k);
            if (!p->isRemoved() && (lane == kEveryLane || p->m_row == lane))
                std::fprintf(stderr, " %d@%d,%d", p->m_type, p->m_row, p->m_col);
        }
        std::fprintf(stderr, "\n");
    }
    std::function<void()> tick_;
    int frame_ = 0;
    bool balloonsSeen_ = false;  // in this level
    int lastSuns_ = 0;
    std::set<const cZombie*> zombiesSeen_;
    std::set<const cCar*> carsSeenRunning_;
};
