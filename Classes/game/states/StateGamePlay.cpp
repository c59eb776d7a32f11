#include "game/states/StateGamePlay.h"

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "engine/log.h"
#include "game/actors/BulletPool.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/ZombieArea.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/LoadoutTables.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr int kFirstFreeTutorialItem = 4;  // BOOST, WATER and TANGLE RING
constexpr float kDropOffsetX = 50.f;

bool isTutorialLevel() {
    return m_level == 1 && currentState == STATE_GAME_PLAY;
}

}  // namespace

StateGamePlay* StateGamePlay::s_instance = nullptr;

StateGamePlay::~StateGamePlay() {
    // Never left pointing at a level that is gone.
    if (s_instance == this) s_instance = nullptr;
}

void StateGamePlay::onEnter() {
    engine::Layer::onEnter();
    s_instance = this;
    if (!m_dialogWin) m_dialogWin = cDialogWin::create();
    if (!m_dialogLose) m_dialogLose = cDialogLose::create();
}

void StateGamePlay::onExit() {
    engine::Layer::onExit();
    releasePooledBullets();
    m_list_plants.clear();
    m_list_zombies.clear();
    m_list_graves.clear();
    m_list_holes.clear();
    m_list_cars.clear();
    m_list_coins.clear();
    m_list_raw_items.clear();
    releaseLaneNodes();
    // The sun layer and the preview crowd were made for this level by the loading state.
    releaseLevelPreloads();
}

void StateGamePlay::createCoin(int value, engine::Vec2 pos) {
    const int x = static_cast<int>(pos.x - kDropOffsetX), y = static_cast<int>(pos.y);
    if (cCoin* coin = m_list_coins.findFirst([](cCoin* c) { return c->isFinished(); })) {
        coin->reset(value, x, y);
        return;
    }
    if (!_nodeGP) {
        engine::Log::error(kTag, "createCoin: no level scene to drop a coin of %d on", value);
        return;
    }
    cCoin* coin = cCoin::create(value, x, y);
    _nodeGP->addChild(coin, Z_COIN);
    m_list_coins.add(coin);
}

void StateGamePlay::generateRawItem(int zombieType, engine::Vec2 pos) {
    const int type = cRawItem::drawType(zombieType);
    if (type < 0) return;
    if (!_nodeGP) {
        engine::Log::error(kTag, "generateRawItem: no level scene to drop a raw item on");
        return;
    }
    cRawItem* item = cRawItem::create(type, static_cast<int>(pos.x - kDropOffsetX), static_cast<int>(pos.y));
    _nodeGP->addChild(item, Z_RAW_ITEM);
    m_list_raw_items.add(item);
}

void StateGamePlay::createHoleNuclear(engine::Vec2 cell) {
    const int row = static_cast<int>(cell.y);
    if (isLaneOnBoard(row) && !laneNode(row)) {
        engine::Log::error(kTag, "createHoleNuclear: lane %d has no node", row);
        return;
    }
    cNuclearHole* hole = cNuclearHole::create(cell);
    if (!hole) return;
    laneNode(row)->addChild(hole, Z_NUCLEAR_HOLE);
    m_list_holes.add(hole);
}

int StateGamePlay::getNumberCarStanding() const {
    return m_list_cars.count([](cCar* car) { return car->isRemoved(); });
}

engine::Vec2 StateGamePlay::convertFromPointToVec(engine::Vec2 point) {
    return cellAtTouch(point);
}

cBullet* StateGamePlay::createBullet(int row, int col, engine::Vec2 pos, int targetY, int type) {
    return createPooledBullet(row, col, pos, targetY, type);
}

void StateGamePlay::boomEnemy(engine::Vec2 cell, int radius, int strength) {
    if (strength < 0 || strength > 1) {
        engine::Log::error(kTag, "boomEnemy: strength %d is outside 0..1; no blast", strength);
        return;
    }
    boomZombiesInCells(m_list_zombies, cell, radius, strength);
}

void StateGamePlay::slowZombieInLane(engine::Vec2 cell, int damage) {
    slowZombiesAround(m_list_zombies, cell, damage);
}

cPlant* StateGamePlay::getPlant(int row, int col) const {
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "getPlant: (row %d, column %d) is off the board", row, col);
        return nullptr;
    }
    return m_list_plants.findFirst([row, col](cPlant* p) { return p->m_row == row && p->m_col == col; });
}

cPlant* StateGamePlay::getAnyPlant() const {
    std::vector<int> free;
    for (std::size_t i = 0; i < m_list_plants.size(); ++i) {
        const cPlant* plant = m_list_plants.at(i);
        if (!plant->isRemoved() && !plant->m_isBungeeTarget) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return nullptr;
    cPlant* plant = m_list_plants.at(static_cast<std::size_t>(getRandomFromListIndex(free)));
    return plant && !plant->isRemoved() && !plant->m_isBungeeTarget ? plant : nullptr;
}

bool StateGamePlay::isEnoughItem(int item) {
    const int stock = itemStockIndex(item);
    if (stock < 0) {
        engine::Log::error(kTag, "isEnoughItem: item %d is outside 0..%d", item, NUM_CARD_ITEMS - 1);
        return false;
    }
    return isTutorialLevel() || m_items_number[stock] > 0;
}

void StateGamePlay::usingItem(int item) {
    const int stock = itemStockIndex(item);
    if (stock < 0) {
        engine::Log::error(kTag, "usingItem: item %d is outside 0..%d", item, NUM_CARD_ITEMS - 1);
        return;
    }
    // The tutorial level gives BOOST, WATER and TANGLE RING for free, and lets
    // the others be used with none in stock: the stock never goes below 0.
    if ((item < kFirstFreeTutorialItem || !isTutorialLevel()) && m_items_number[stock] > 0)
        m_items_number[stock] -= 1;
    RMS_Save(RMS_ITEMS);
}

void StateGamePlay::showShopItem(int item) {
    engine::Log::debug(kTag, "showShopItem(%d): the shop is not built yet", item);
}

bool StateGamePlay::isConfirmBubbleTouched(engine::Vec2) {
    return false;
}

void resetVariableGame() {
    resetBoardCells();
    resetLaneDraw();
}

// --- what the wave schedule reaches of the level ---------------------------------------------
engine::Node* sprTextWarning = nullptr;
