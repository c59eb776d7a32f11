#pragma once
// A player for the tests: it plays a running classic level by touches alone,
// the way a person would, through the engine's touch dispatcher. Each frame
// it looks at the scene (the suns, coins and raw items lying or falling, the
// zombies in each lane, the plants standing, the cards and their cool-downs,
// the suns in hand) and makes a few touches:
//   - it taps every sun, coin and raw item it sees;
//   - it plants with a tap on a card and a tap on a cell: sun flowers in the
//     first columns from the first suns on, a shooter in every lane a zombie walks, more
//     shooters where the zombies' health outweighs the lane's fire, a wall in
//     front of a lane that is pressed, and a tomato bomb on a crowd or a
//     zombie about to reach the house;
//   - it uses an item when its card is ready and it has one: BOOST on the
//     shooter of the busiest lane, WATER on a shooter not yet upgraded,
//     HAMMER on the zombie nearest the house, CAR (a tap on a gone car's
//     add button) for a lane that lost its car while it has one in stock.
// It keeps a count of what it did and saw for the results table.
//
// It knows the game's rules a player learns from the screen (which rows
// level 1 and levels 2 and 3 let a plant stand on, what each plant costs), and
// nothing of the code: it never calls the level's handlers.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/MessageAlert.h"
#include "core/cDialogConfirm.h"
#include "engine/anim/armature.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cCar.h"
#include "game/actors/cCoin.h"
#include "game/actors/cGraveStone.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRawItem.h"
#include "game/actors/cSun.h"
#include "game/actors/cZombie.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/LoadoutTables.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogNewItem.h"
#include "game/states/cDialogWin.h"
#include "game/states/cTutorial.h"

// What a player did in one level.
struct LevelPlayResult {
    int level = 0;
    bool won = false;
    int frames = 0;  // from the level's entry to its end
    int suns = 0;    // suns collected
    int planted = 0;
    int killed = 0;  // zombies that left the lawn dead
    int carsUsed = 0;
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
        carsSeenRunning_.clear();
        for (int frame = 0; frame < most && !m_isGameEnd; ++frame) {
            playFrame(level, result);
            tick_();
            ++result.frames;
            countCarsAndZombies(level, result);
        }
        result.won = m_isGameEnd && m_state_endgame == 2;
        return result;
    }

    // From the loadout level on: once the loadout dialog is up, taps the six
    // fighting plants and five items (those it uses first) that are not
    // chosen yet, and "btnFighting". False when the dialog did not come or
    // did not go.
    bool chooseLoadout(StateGamePlay* level, int most) {
        cDialogEquip* loadout = cDialogEquip::getInstance();
        int frame = 0;
        for (; frame < most && !loadout->parent(); ++frame) tick_();
        if (!loadout->parent()) return false;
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
        collectPickups(result);
        if (!level->m_isBattleStarted || isPlaying(StateGamePlay::BATTLE_LAYOUT, "showReady")) return;
        if (cTutorial::getInstance()->getStep() == 0) return;  // nothing may be planted yet
        if (useItems(level)) return;
        plant(level, result);
    }

    // --- touches -------------------------------------------------------------------------------
    static void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::instance().eventDispatcher().dispatchTouch(phase, 0, p);
    }
    static void tap(engine::Vec2 p) {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }
    // The world point at the middle of a widget or node.
    static engine::Vec2 centreOf(const engine::Node* w) {
        return w->toWorldSpace(engine::Vec2(w->contentSize().width / 2, w->contentSize().height / 2));
    }
    static engine::Vec2 cellPoint(int row, int col) {
        return cellCentre(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    }
    static bool isPlaying(const char* layout, const char* timeline) {
        return engine::TimelineManager::instance().isPlaying(layout, timeline);
    }

  private:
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
        int shooters = 0, flowers = 0, walls = 0, carrots = 0;
        int frontShooter = -1;  // the column of the shooter nearest the zombies
    };

    static bool isShooter(int type) {
        return type == PLANT_GUN || type == PLANT_FROZEN_GUN || type == PLANT_CARROT;
    }
    static bool isAliveZombie(const cZombie* z) { return !z->isDeadandRemove() && z->m_health > 0; }
    // Rows a plant may stand on, as the lawn shows them.
    static std::vector<int> plantableRows() {
        if (m_level == 1) return {2};
        if (m_level == 2 || m_level == 3) return {1, 2, 3};
        return {0, 1, 2, 3, 4};
    }

    std::vector<Lane> lanes(StateGamePlay* level) const {
        std::vector<Lane> out(NUM_LANES);
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
            const cZombie* z = level->m_list_zombies.at(i);
            if (!isAliveZombie(z) || !isLaneOnBoard(z->GetRowId()) || z->m_posX > 880.f) continue;
            Lane& lane = out[static_cast<std::size_t>(z->GetRowId())];
            lane.zombies += 1;
            lane.health += z->m_health;
            lane.nearest = std::min(lane.nearest, z->m_posX);
            lane.flying = lane.flying || z->isFlyingBalloon();
        }
        for (std::size_t i = 0; i < level->m_list_plants.size(); ++i) {
            const cPlant* p = level->m_list_plants.at(i);
            if (p->isRemoved() || !isLaneOnBoard(p->m_row)) continue;
            Lane& lane = out[static_cast<std::size_t>(p->m_row)];
            lane.shooters += isShooter(p->m_type);
            if (isShooter(p->m_type)) lane.frontShooter = std::max(lane.frontShooter, p->m_col);
            lane.carrots += p->m_type == PLANT_CARROT;
            lane.flowers += p->m_type == PLANT_SUN_FLOWER;
            lane.walls += p->m_type == PLANT_WALL;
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
    void collectPickups(LevelPlayResult& result) {
        for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
            cSun* sun = m_list_suns.at(i);
            if (sun->getState() != cSun::STATE_LAWN || !sun->getArmature()) continue;
            tap(sun->getArmature()->position());
            if (sun->getState() == cSun::STATE_COLLECT) result.suns += 1;
        }
        // Coins and raw items lying on the lawn.
        for (std::size_t i = 0; i < StateGamePlay::getInstance()->m_list_coins.size(); ++i) {
            cCoin* coin = StateGamePlay::getInstance()->m_list_coins.at(i);
            if (coin->getState() == 0 && coin->isVisible() && coin->getArmature())
                tap(coin->getArmature()->position());
        }
        for (std::size_t i = 0; i < StateGamePlay::getInstance()->m_list_raw_items.size(); ++i) {
            cRawItem* item = StateGamePlay::getInstance()->m_list_raw_items.at(i);
            if (item->getState() == 0 && item->getArmature()) tap(item->getArmature()->position());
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

    // Shooters a lane needs: enough shots to wear its zombies down before the
    // nearest walks into the second column, with a margin.
    static int shootersNeeded(const Lane& l) {
        if (l.zombies == 0) return 0;
        constexpr float kPixelsASecond = 0.31f * 60.f;         // a walking zombie's pace
        constexpr float kDamageASecond = 20.f * 60.f / 108.f;  // one gun
        const float seconds = std::max(4.f, (l.nearest - 288.f) / kPixelsASecond);
        const float guns = 1.4f * static_cast<float>(l.health) / (kDamageASecond * seconds);
        return std::max(1, static_cast<int>(guns + 0.999f));
    }

    void plant(StateGamePlay* level, LevelPlayResult& result) {
        lastSuns_ = m_scoreSun;
        const std::vector<Lane> lane = lanes(level);
        const std::vector<int> rows = plantableRows();
        auto at = [&](int r) -> const Lane& { return lane[static_cast<std::size_t>(r)]; };
        std::vector<int> byDanger = rows;
        std::sort(byDanger.begin(), byDanger.end(),
                  [&](int a, int b) { return at(a).nearest < at(b).nearest; });

        // 1. A tomato bomb on a zombie about to reach the house, or on a crowd.
        if (plantCardReady(level, PLANT_TOMATO)) {
            for (int r : byDanger) {
                const Lane& l = at(r);
                const bool close = l.zombies > 0 && l.nearest < 330.f && l.shooters < shootersNeeded(l) + 1;
                const bool crowd = l.health >= 900 && l.nearest < 600.f;
                if (!close && !crowd) continue;
                const int col = std::max(0, std::min(NUM_COLUMNS - 1, columnAtX(l.nearest + 20.f)));
                for (int c : {col, col + 1, col - 1})
                    if (isCellFree(level, r, c) && plantAt(level, PLANT_TOMATO, r, c, result)) return;
            }
        }
        // 2. A shooter in every lane a zombie walks; the suns are kept for it meanwhile.
        // A lane whose zombie is already at the house is the car's.
        int shooters = 0;
        for (int r : byDanger) {
            const Lane& l = at(r);
            shooters += l.shooters;
            if (l.zombies == 0 || l.shooters > 0 || l.nearest < 330.f) continue;
            plantShooter(level, r, l, result);
            return;
        }
        // A wall (cheap, and it holds a zombie for half a minute) ahead of the
        // shooters of every lane a zombie walks, the nearest first.
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (l.zombies > 0 && l.shooters > 0 && l.walls == 0 && plantWall(level, r, l, result)) return;
        }
        // 3. A sun flower in each row where no zombie is near, from the first
        // suns on: the suns to come pay for everything after.
        if (plantFlowers(level, rows, lane, 1, result)) return;
        // 4. Where a lane's fire falls short of its zombies: a shooter, the
        // suns kept for it; a wall to hold them meanwhile.
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (shootersNeeded(l) <= l.shooters || l.nearest > 720.f) continue;
            if (plantShooter(level, r, l, result) != 0) return;
            if (l.walls == 0 && plantWall(level, r, l, result)) return;
            return;
        }
        // 5. Any lane short of fire.
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (shootersNeeded(l) > l.shooters && plantShooter(level, r, l, result) != 0) return;
        }
        // 6. Suns to spare: a second sun flower a row, a shooter in every row,
        // then more fire everywhere.
        if (plantFlowers(level, rows, lane, 2, result)) return;
        const int spare = m_scoreSun >= 250 ? 5 : 1;
        for (int r : byDanger) {
            const Lane& l = at(r);
            if (l.shooters < spare && plantShooter(level, r, l, result) != 0) return;
        }
    }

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

    // A shooter for the lane: a carrot where a balloon flies, a frozen gun as
    // a second shooter, a gun otherwise; 1 planted, 0 none could be.
    int plantShooter(StateGamePlay* level, int row, const Lane& l, LevelPlayResult& result) {
        std::vector<int> types;
        if (l.flying && l.carrots == 0) types.push_back(PLANT_CARROT);
        if (l.shooters >= 1) types.push_back(PLANT_FROZEN_GUN);
        types.push_back(PLANT_GUN);
        types.push_back(PLANT_CARROT);
        types.push_back(PLANT_FROZEN_GUN);
        for (int type : types) {
            if (!plantCardReady(level, type)) continue;
            const int col = freeColumn(level, row, m_level == 1 ? 0 : 1, 6);
            // Not where the zombie would eat it at once.
            if (col < 0 || cellPoint(row, col).x + 90.f > l.nearest) return 0;
            return plantAt(level, type, row, col, result) ? 1 : 0;
        }
        return 0;
    }

    // --- items ---------------------------------------------------------------------------------
    bool useItems(StateGamePlay* level) {
        const std::vector<Lane> lane = lanes(level);
        // CAR: a new car for a lane whose car is gone, while there is stock.
        if (level->isEnoughItem(cCar::CAR_ITEM) && m_level > 1) {
            for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
                const cCar* car = level->m_list_cars.at(i);
                engine::Button* add = car->getAddButton();
                if (car->isRemoved() && add && add->parent() && add->isVisible()) {
                    tap(centreOf(add));
                    if (!car->isRemoved()) return true;
                }
            }
        }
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
            if (car->isMoving() && carsSeenRunning_.insert(car).second) result.carsUsed += 1;
        }
        // Zombies leave the list only once dead.
        std::set<const cZombie*> now;
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
            now.insert(level->m_list_zombies.at(i));
        for (const cZombie* z : zombiesSeen_) result.killed += now.count(z) == 0;
        zombiesSeen_.swap(now);
    }

    std::function<void()> tick_;
    int lastSuns_ = 0;
    std::set<const cZombie*> zombiesSeen_;
    std::set<const cCar*> carsSeenRunning_;
};
