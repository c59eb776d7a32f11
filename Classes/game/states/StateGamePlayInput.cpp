// The player's input on the battle screen: the board's touches, planting and
// the battle layout's buttons. What stands here is what the rest of the
// level needs today: the listener's handlers take every touch and do nothing
// with it yet, the buttons report here, and planting a plant by type is whole.

#include "engine/log.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/StateGamePlay.h"

namespace {
constexpr const char* kTag = "StateGamePlay";
constexpr int kLightZ = 9999;  // the light plant stands on the game node, above the lanes
}  // namespace

void StateGamePlay::touchEvent(engine::Widget*, engine::TouchEventType) {}

bool StateGamePlay::onTouchBegan(engine::Touch&) {
    // The level takes every touch, so that its moves and its lift follow.
    return true;
}

void StateGamePlay::onTouchMoved(engine::Touch&) {}

void StateGamePlay::onTouchEnded(engine::Touch&) {}

void StateGamePlay::onTouchCancelled(engine::Touch&) {}

engine::Vec2 StateGamePlay::convertFromPointToVec(engine::Vec2 point) {
    return cellAtTouch(point);
}

cPlant* StateGamePlay::insertPlantToGP(int type, int row, int col) {
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "insertPlantToGP: (row %d, column %d) is off the board", row, col);
        return nullptr;
    }
    cPlant* plant = createGPPlant(type, row, col);
    if (!plant) return nullptr;
    m_slot_plant.set(row, col, true);
    if (type == PLANT_LIGHT) {
        if (m_gameNode) m_gameNode->addChild(plant, kLightZ);
    } else if (cRowBatchNode* lane = laneNode(row)) {
        lane->addChild(plant, Z_PLANT);
    }
    m_list_plants.add(plant);
    return plant;
}

void StateGamePlay::showCoinShop() {
    engine::Log::debug(kTag, "showCoinShop: the shop over the level comes with the battle buttons");
}

void StateGamePlay::showShopItem(int item) {
    engine::Log::debug(kTag, "showShopItem(%d): the shop over the level comes with the battle buttons", item);
}
