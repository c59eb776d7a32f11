#pragma once
// The player's fingers on a running level. A level is entered through the
// loading state as every level is (level_test_env.h), and every touch goes
// through the engine's dispatcher, so the level's board listener and the
// widgets both see it, in the order the game gives them. Points come from the
// scene: a card's centre, a sun's or a zombie's picture, a cell's centre on
// its lane, never numbers of the test's own.

#include <memory>
#include <string>
#include <vector>

#include "../level/level_test_env.h"
#include "core/cNumberText.h"
#include "engine/anim/armature.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "game/actors/cCoin.h"
#include "game/actors/cRawItem.h"
#include "game/actors/cSun.h"
#include "game/states/CardTables.h"

class InputTest : public LevelTest {
  protected:
    // The level in its fight, once "showReady" is over and the cards take touches.
    StateGamePlay* fight(int level, int levelSave) { return readyForTouches(enterLevel(level, levelSave)); }
    // Level 16 on a save that has every card, with this loadout chosen on the loadout dialog.
    StateGamePlay* fightWithLoadout(const std::vector<int>& plantTypes, const std::vector<int>& cardItems) {
        StateGamePlay* running = enterLevel(16, 20);
        if (running) chooseLoadout(plantTypes, cardItems);
        return readyForTouches(running);
    }
    // The fight begun, "showReady" over and the item panel open.
    StateGamePlay* readyForTouches(StateGamePlay* running) {
        if (!running) return nullptr;
        startBattle(running);
        tickUntil([] { return !m_gp_showReady.isPlaying(); }, 200);
        openItemPanel(running);
        return running;
    }
    // The item cards' panel slid in, as the player opens it with its button.
    void openItemPanel(StateGamePlay* level) {
        if (m_isShowingBtnItem || !level->m_btnItem || !level->m_btnItem->isVisible()) return;
        tap(centreOf(level->m_btnItem));
        tickUntil([] { return !isPlaying("showItem"); }, 60);
    }
    // Level 16 with every plant in slot = type, and LIGHT, GLOBAL, HAMMER,
    // BOOST and TANGLE RING; suns to spare and every card ready.
    StateGamePlay* fightWithEveryPlant() {
        StateGamePlay* level = fightWithLoadout({0, 1, 2, 3, 4, 5}, {0, 2, 3, 4, 6});
        m_scoreSun = 1000;
        coolDownCards();
        return level;
    }
    // Every card cooled down, as after a long wait, and the frame that tells the cards.
    void coolDownCards() {
        for (int i = 0; i < CARD_COUNTDOWN_SLOTS; ++i)
            m_time_buy_plant_countdown[i] = m_time_buy_item_countdown[i] = 0;
        tick();
    }

    // --- one finger ----------------------------------------------------------------------
    static engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }
    void press(engine::Vec2 p) { events().dispatchTouch(engine::TouchPhase::Began, 0, p); }
    void move(engine::Vec2 p) { events().dispatchTouch(engine::TouchPhase::Moved, 0, p); }
    void lift(engine::Vec2 p) { events().dispatchTouch(engine::TouchPhase::Ended, 0, p); }
    // Down at `from`, a few moves on the way, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        lift(to);
    }

    // --- points of the scene ---------------------------------------------------------------
    // The centre of a cell, where its plant stands, on the screen.
    static engine::Vec2 cellPoint(int col, int row) {
        const engine::Vec2 lawn =
            convertIndexToPos(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
        cRowBatchNode* lane = laneNode(row);
        return lane ? lane->toWorldSpace(lawn) : lawn;
    }
    // Where a picture (a sun's, a coin's, a zombie's) is drawn on the screen.
    static engine::Vec2 pictureOf(const engine::Node* picture) {
        const engine::Rect box = picture->boundingBox();
        const engine::Vec2 mid(box.midX(), box.midY());
        return picture->parent() ? picture->parent()->toWorldSpace(mid) : mid;
    }
    static engine::Vec2 anchorOf(const engine::Node* node) {
        return node->parent() ? node->parent()->toWorldSpace(node->position()) : node->position();
    }
    // Just left of the lawn, beside the first column: a point on no cell.
    static engine::Vec2 offTheLawn(int row) {
        return cellPoint(0, row) -
               engine::Vec2(convertIndexToPos(engine::Vec2(1, 0)).x - convertIndexToPos(engine::Vec2(0, 0)).x,
                            0.f);
    }
    engine::Vec2 plantCard(StateGamePlay* level, int slot) { return centreOf(level->getButtonBuy(slot)); }
    engine::Vec2 itemCard(StateGamePlay* level, int slot) { return centreOf(level->getButtonBuyItem(slot)); }

    // --- the lawn's pickups, put where the level puts them -----------------------------------
    cSun* addSun(StateGamePlay*, engine::Vec2 at) {
        cSun* sun = cSun::create(static_cast<int>(at.x), static_cast<int>(at.y), cSun::TYPE_FROM_PLANT);
        m_batchNodeAnimSun->addChild(sun, Z_SUN);
        m_list_suns.add(sun);
        sun->setState(cSun::STATE_LAWN);
        return sun;
    }
    // A sun lying still on its landing place.
    cSun* addLyingSun(StateGamePlay* level, engine::Vec2 at) {
        cSun* sun = addSun(level, at);
        tick(static_cast<int>(cSun::JUMP_SECONDS * 60.f) + 10);
        return sun;
    }
    cCoin* lastCoin(StateGamePlay* level) {
        return level->m_list_coins.size() ? level->m_list_coins.at(level->m_list_coins.size() - 1) : nullptr;
    }
    cRawItem* addRawItem(StateGamePlay* level, int type, engine::Vec2 at) {
        cRawItem* item = cRawItem::create(type, static_cast<int>(at.x), static_cast<int>(at.y));
        _nodeGP->addChild(item, Z_RAW_ITEM);
        level->m_list_raw_items.add(item);
        return item;
    }

    // What a "[r]" text shows through its digit display.
    static std::string digitsOf(engine::Widget* text) {
        auto* digits = text ? dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG)) : nullptr;
        return digits ? digits->getText() : "<no digits>";
    }
    static int stockOf(int cardItem) { return m_items_number[itemStockIndex(cardItem)]; }
    // What the store holds for the item's stock; -1 when it holds nothing.
    static int savedStockOf(int cardItem) {
        return engine::KeyValueStore::instance().getInt(
            "itemNumber" + std::to_string(itemStockIndex(cardItem)), -1);
    }
};
