// The player's input on the battle screen: the battle layout's buttons (the
// plant cards, the shovel, the speed, the shop, the pause menu, the
// information card and the tutorial's stop) and the board's touches, which
// collect suns, coins and raw items, steer the lightning, use the items
// dragged onto the lawn and plant the selected card.
//
// The board's listener sees every touch before the widgets do (it has a fixed
// priority), and its handlers run the same steps for a tap and for a drag:
// whatever card is selected when the finger lifts over a cell is used there.

#include <cmath>
#include <string>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/LoadoutTables.h"
#include "game/actors/Pickup.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlantBomb.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cSun.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cTutorial.h"

namespace {

// Turns widget events and board touches into a selection, and the selection into an action on the
// lawn. Pressing a plant card sets the selected slot and its release settles whether it stays
// selected; onTouchEnded then hands a free cell to growthAPlant, which inserts the plant, takes
// the suns and restarts the card's cool-down. The selection variables hold slots, not types, with
// -1 for none. m_isTouchBeginSun lives from the start of a touch to its end and keeps a touch that
// began on a sun from planting. isCanBuildPlant decides for both the highlight and the planting,
// so the two agree.
constexpr const char* kTag = "StateGamePlay";
constexpr int kLightZ = 9999;       // the light plant stands on the game node, above the lanes
constexpr int kDragImageZ = 99999;  // the drag image is over everything of the level
constexpr int kShopZ = 20000;
constexpr int kShopItemTab = 3;  // the shop's tab of items bought with coins
constexpr float kSunTouchBox = 5.f;
constexpr int kBungeeTapsToKill = 10;  // the tap after this many kills a bungee
// The level-up button stands to the right of the tomato's card.
constexpr float kLevelUpOffsetX = 100.f, kLevelUpOffsetY = 40.f;
constexpr const char* kShovelLook = "selectShovel";

void play(int sound) {
    cSoundManagement::GetInstance()->playSound(sound);
}

// The sun's 100 x 100 touch box meets the small box around the finger.
bool isSunUnder(const cSun* sun, engine::Vec2 point) {
    const engine::Armature* look = sun->getArmature();
    // A sun without an armature has no place on the screen and cannot be hit.
    if (!look) return false;
    const engine::Vec2 centre = StateGamePlay::worldPositionOf(look);
    // Two boxes meet when their centres are no further apart on each axis than half the sum of
    // their sides: (100 + 5) / 2 = 52.5. A sun centred at x 200 is hit by a finger at 252, not at
    // 253.
    const float reach = (PICKUP_TOUCH_BOX + kSunTouchBox) / 2.f;
    return std::abs(centre.x - point.x) <= reach && std::abs(centre.y - point.y) <= reach;
}

// A sun that is still on the lawn (not flying to the counter, fading or gone).
bool isCollectable(const cSun* sun) {
    // A newly created sun counts too, so the player need not wait for it to land. The other states
    // are left out so that a sun already on its way is not collected a second time.
    return sun->getState() == cSun::STATE_LAWN || sun->getState() == cSun::STATE_CREATED;
}

bool isTutorialSunDropStep() {
    // During this step a touched sun is not collected by the handlers below, though the touch
    // still counts as the sun's.
    return m_level == 1 && cTutorial::getInstance()->getStep() == cTutorial::STEP_SUN_FALLS;
}

int selectedItem() {
    // Translates the selected slot to an item type. With no item selected the answer is -1, which
    // matches none of the item constants tested by the callers.
    return isBuyItemState() ? cDialogEquip::getItemTypeAtIndex(m_typeItemSelected) : -1;
}

int selectedPlant() {
    // The slot is tested before the loadout is asked, so an empty selection gives -1, a type that
    // isBuyablePlantType and isEnoughMoney turn down.
    return m_typePlantSelected >= 0 ? cDialogEquip::getPlantTypeAtIndex(m_typePlantSelected) : -1;
}

// The picture a drag of the selected card shows: the items dragged onto the
// lawn have theirs, the plants show themselves; CAR, GLOBAL and HAMMER have none.
int dragImageOfSelection() {
    // A selected item is looked at first; only -1 leaves the switch and goes on to the plants.
    // Plant types and the popup's own picture numbers are returned through the same int, which is
    // how the light item can borrow the picture of the light plant.
    switch (selectedItem()) {
        case StateGamePlay::ITEM_LIGHT:
            return PLANT_LIGHT;
        case StateGamePlay::ITEM_BOOST:
            return cBuyPopup::IMAGE_BOOST;
        case StateGamePlay::ITEM_WATER:
            return cBuyPopup::IMAGE_WATER;
        case StateGamePlay::ITEM_TANGLE_RING:
            return cBuyPopup::IMAGE_TANGLE_RING;
        case -1:
            break;
        default:
            return cBuyPopup::IMAGE_NONE;
    }
    const int type = selectedPlant();
    // The same condition as in insertPlantToGP, so the picture under the finger matches the plant
    // that will be set down.
    if (type == PLANT_TOMATO && m_isUsingBombUp) return cBuyPopup::IMAGE_TOMATO_UPGRADED;
    return isBuyablePlantType(type) ? type : cBuyPopup::IMAGE_NONE;
}

}  // namespace

// --- the battle layout's buttons -----------------------------------------------------------

void StateGamePlay::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    // Plant cards react to both press and release, the other buttons to release alone. Cards are
    // recognised by name first, and further event types change nothing.
    if (!sender) return;
    const bool began = type == engine::TouchEventType::Began;
    const bool ended = type == engine::TouchEventType::Ended;
    if (!began && !ended) return;

    const int card = cardSlotNamed(sender, PLANT_CARD_NAME, cDialogEquip::getNumberPlantChosen());
    if (card >= 0) {
        if (began)
            pressPlantCard(card);
        else
            releasePlantCard(card);
        // The board handled this touch before the card did and may have marked it as a sun's, if a
        // sun lay over the card. Clearing the mark lets a drag from the card show its picture and
        // plant.
        m_isTouchBeginSun = false;
        return;
    }
    if (began) return;
    m_isTouchBeginSun = false;

    const std::string& name = sender->name();
    // The new-item announcement and the win dialog hold the screen.
    const bool dialogUp =
        (m_dialogNewItem && m_dialogNewItem->parent()) || (m_dialogWin && m_dialogWin->parent());
    if (name == "btnStopTutorial") {
        stopTutorial();
    } else if (name == "btn_buy") {
        // The shop stays shut while the pause menu or a dialog is up, so it cannot open on top of
        // them.
        if (m_isIGM || dialogUp) return;
        play(SOUND_CLICK);
        showCoinShop();
        TrackingManager::logEvent("", "Open Shop", TextFormat::format("Level %d", {m_level}), 0);
    } else if (name == "btnIGM") {
        if (m_isIGM || dialogUp) return;
        showIGM(true);
    } else if (name == "btnShowInfo") {
        const bool infoUp = m_dialogNewInfo && m_dialogNewInfo->parent();
        // The game is paused only after these tests. Pausing first would leave it standing still
        // with no dialog to close, for instance when m_dialogNewInfo is null.
        if (m_isIGM || infoUp || (m_dialogWin && m_dialogWin->parent()) || !m_dialogNewInfo) return;
        setGamePause(true);
        play(SOUND_CLICK);
        m_dialogNewInfo->show(m_infoIndex, this);
    } else if (name == "btnShovel") {
        play(SOUND_CLICK);
        // Shovel and plant card exclude each other: the shovel button drops the selected card, and
        // pressPlantCard puts the shovel away through disarmShovel.
        if (m_typePlantSelected != -1) {
            m_typePlantSelected = m_typePlantSelectedPress = -1;
            showBuyButton(-1, engine::Vec2());
        }
        const LevelTimeline shovel(BATTLE_LAYOUT, kShovelLook);
        // The flag still holds the state before the tap here: a shovel in hand stops the look,
        // otherwise it starts. The flag is flipped last.
        if (m_isDeletePlant)
            shovel.stop();
        else
            shovel.play();
        m_isDeletePlant = !m_isDeletePlant;
    } else if (name == "btnDeletePlants") {
        if (m_isIGM || dialogUp) return;
        play(SOUND_CLICK);
        // Despite its name, this button switches the game between speed 1 and speed 2 and swaps
        // the two looks to match. The cool-down counters drop by this speed on each pass, so cards
        // recover faster as well.
        if (m_game_speed == 1) {
            m_gp_deletePlantNormal.stop();
            m_gp_deletePlant.play();
            m_game_speed = 2;
        } else {
            m_gp_deletePlant.stop();
            m_gp_deletePlantNormal.play();
            m_game_speed = 1;
        }
    }
}

bool StateGamePlay::canSelectCards() const {
    // Cards can be picked only in a running fight: no pause menu, no end, the ready show finished
    // and the battle started. releasePlantCard uses the same test before it offers the level-up.
    return !m_isIGM && !m_isGameEnd && !m_gp_showReady.isPlaying() && m_isBattleStarted;
}

void StateGamePlay::disarmShovel() {
    // With no shovel in hand this does nothing, so it can be called on any card selection.
    if (!m_isDeletePlant) return;
    LevelTimeline(BATTLE_LAYOUT, kShovelLook).stop();
    m_isDeletePlant = false;
}

void StateGamePlay::pressPlantCard(int slot) {
    if (!canSelectCards()) return;
    const int type = cDialogEquip::getPlantTypeAtIndex(slot);
    // Without a seed the press is dropped before anything changes, so an earlier selection stays
    // as it was.
    if (type == PLANT_COIN_FLOWER && m_number_hoaMai < 1) return;
    // The slot is selected first and given up again below if the card is cooling down or too dear.
    // Pressing such a card therefore also clears whatever plant or item was selected before.
    m_typePlantSelected = slot;
    m_typeItemSelected = m_typeItemSelectedPress = -1;
    if (m_time_buy_plant_countdown[slot] > 0 || !isEnoughMoney(type)) {
        m_typePlantSelected = m_typePlantSelectedPress = -1;
        showBuyButton(-1, engine::Vec2());
    }
    // The tutorial moves on to its second arrow when the gun plant is picked. The test for a
    // running arrow keeps a repeated press from restarting it.
    const LevelTimeline secondArrow(TUTORIAL_LAYOUT, "showArrow_2");
    if (m_typePlantSelected == slot && type == PLANT_GUN && m_level == 1 &&
        cTutorial::getInstance()->isStepPlant() && !secondArrow.isPlaying()) {
        LevelTimeline(TUTORIAL_LAYOUT, "showArrow").stop();
        m_gp_showTutorialArrow2.play();
    }
    // A refused card ends here: no frame, no sound, and the shovel stays in hand.
    if (m_typePlantSelected == -1) return;
    // The frame is placed by the bar, which stands on the same point as the card.
    showBuyButton(0, worldPositionOf(getLoadingBuy(slot)));
    disarmShovel();
    play(SOUND_GRASS_STEP);
}

void StateGamePlay::releasePlantCard(int slot) {
    // Releasing the tomato's card opens the level-up button or closes it if it is open; releasing
    // another plant's card closes it. Once an upgrade is waiting to be planted, the button is left
    // alone.
    if (m_buttonLevelUp && !m_isUsingBombUp) {
        const bool shown = m_buttonLevelUp->parent() != nullptr;
        if (cDialogEquip::getPlantTypeAtIndex(slot) != PLANT_TOMATO) {
            if (shown) m_buttonLevelUp->close();
        } else if (shown) {
            m_buttonLevelUp->close();
        } else if (canSelectCards()) {
            // Offered only over a fight: coins spent on it after the end would buy nothing.
            const engine::Vec2 at = worldPositionOf(getButtonBuy(slot));
            m_buttonLevelUp->show(this, static_cast<int>(at.x + kLevelUpOffsetX),
                                  static_cast<int>(at.y + kLevelUpOffsetY));
        }
    }
    // This makes a second tap deselect. First tap on slot 0: selected is 0, the remembered value
    // -1, so they differ and 0 is remembered. Second tap: both are 0, so the selection is cleared.
    // After a planting both are -1, and a release then changes nothing.
    if (m_typePlantSelectedPress != m_typePlantSelected) {
        m_typePlantSelectedPress = m_typePlantSelected;
    } else if (m_typePlantSelected == slot) {
        showBuyButton(-1, engine::Vec2());
        m_typePlantSelected = m_typePlantSelectedPress = -1;
    }
}

void StateGamePlay::showCoinShop() {
    setGamePause(true);
    m_isInShop = true;
    if (!m_shopManager) return;
    m_shopManager->setOnHiddenEvent([this](cState* shop) { onCloseShop(shop); });
    // One shop over the level, however often it is asked for.
    if (!m_shopManager->parent()) addChild(m_shopManager.get(), kShopZ);
}

void StateGamePlay::showShopItem(int item) {
    setGamePause(true);
    showCoinShop();
    // The tab is changed after showCoinShop has put the shop up. Items are addressed by their
    // stock index there, not by their type.
    if (m_shopManager) m_shopManager->changeTab(kShopItemTab, itemStockIndex(item));
}

// --- the board's touches -------------------------------------------------------------------

engine::Vec2 StateGamePlay::convertFromPointToVec(engine::Vec2 point) {
    // The cell comes back with the column in x and the row in y. The touch handlers read a
    // negative column as a point off the board.
    return cellAtTouch(point);
}

engine::Vec2 StateGamePlay::worldPositionOf(const engine::Node* node) {
    // A null node gives the origin, and a node without a parent gives its own position, so callers
    // can pass a lookup's result directly.
    if (!node) return engine::Vec2();
    const engine::Node* parent = node->parent();
    return parent ? parent->toWorldSpace(node->position()) : node->position();
}

void StateGamePlay::setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void StateGamePlay::showPlantingHighlight(bool shown, int row, int col) {
    // Row and column are read only when the highlight is to be shown, so a call that hides it may
    // pass anything.
    if (shown) {
        // Column goes into x and row into y. The column strip then moves only sideways and the row
        // strip only up or down, so that they cross at the cell.
        const engine::Vec2 centre =
            convertIndexToPos(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
        if (m_slotHighLightCol) {
            const engine::Node* parent = m_slotHighLightCol->parent();
            m_slotHighLightCol->setPositionX(parent ? parent->toNodeSpace(centre).x : centre.x);
        }
        if (m_slotHighLightRow) {
            const engine::Node* parent = m_slotHighLightRow->parent();
            m_slotHighLightRow->setPositionY(parent ? parent->toNodeSpace(centre).y : centre.y);
        }
    }
    setShown(m_slotHighLightCol, shown);
    setShown(m_slotHighLightRow, shown);
}

void StateGamePlay::moveLightning(engine::Vec2 point) {
    // The point is kept even when there is no armature to show; onTouchEnded sets it back to the
    // origin.
    m_globalPoint = point;
    if (!m_armLightning) return;
    const engine::Node* parent = m_armLightning->parent();
    m_armLightning->setPosition(parent ? parent->toNodeSpace(point) : point);
    m_armLightning->setVisible(true);
}

// A touch is offered to the lightning and zombies, then to the suns, and only after that to coins,
// raw items, the highlight and the cars. The first sun hit ends the search, so one tap takes one
// sun and nothing that lies under it. Every path returns true, a paused or finished game included.
bool StateGamePlay::onTouchBegan(engine::Touch& touch) {
    const engine::Vec2 p = touch.location;
    m_isTouchBeginSun = false;
    if (m_isGameEnd || m_isIGM) return true;
    const engine::Vec2 cell = convertFromPointToVec(p);
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);

    if (m_isGlobalActive) {
        // An armature without movements, such as an empty one, has no index 0 to play.
        if (m_armLightning && m_armLightning->animation().movementCount() > 0)
            m_armLightning->animation().playByIndex(0);
        moveLightning(p);
    }
    for (std::size_t i = 0; i < m_list_zombies.size(); ++i) {
        cZombie* zombie = m_list_zombies.at(i);
        if (!zombie->isHitTest(p)) continue;
        // A tap on a bungee is counted on the zombie itself, and the lightning does not strike it
        // here. One already dead is skipped, so further taps do not set its state again.
        if (zombie->isBungee()) {
            if (zombie->isDeadandRemove()) continue;
            if (++zombie->m_tapCount > kBungeeTapsToKill) zombie->setState(cZombie::STATE_KILLED);
        } else if (m_isGlobalActive) {
            zombie->hitLight();
        }
    }
    for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
        cSun* sun = m_list_suns.at(i);
        if (!isCollectable(sun) || !isSunUnder(sun, p)) continue;
        // The touch is marked as the sun's even in the tutorial step that forbids collecting, so
        // it cannot go on to plant a card.
        if (!isTutorialSunDropStep()) sun->setState(cSun::STATE_COLLECT);
        m_isTouchBeginSun = true;
        return true;
    }
    updateTouchEat(p);
    // The negative column of a point off the board must be ruled out before isCanBuildPlant looks
    // up the cell.
    if (col >= 0 && m_typePlantSelected != -1 && !m_gp_showReady.isPlaying() && m_isBattleStarted &&
        isCanBuildPlant(row, col))
        showPlantingHighlight(true, row, col);
    for (std::size_t i = 0; i < m_list_cars.size(); ++i) m_list_cars.at(i)->onTouchBegan(p);
    engine::Log::debug(kTag, "Move Touch");
    return true;
}

void StateGamePlay::onTouchMoved(engine::Touch& touch) {
    if (m_isGameEnd || m_isIGM || !m_isBattleStarted) return;
    const engine::Vec2 p = touch.location;
    const engine::Vec2 cell = convertFromPointToVec(p);
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);

    // Here the lightning hits whatever zombie it passes over, bungees included, once for each move
    // event over it.
    if (m_isGlobalActive) {
        moveLightning(p);
        for (std::size_t i = 0; i < m_list_zombies.size(); ++i)
            if (m_list_zombies.at(i)->isHitTest(p)) m_list_zombies.at(i)->hitLight();
    }
    // Unlike a tap, a drag does not stop at the first sun: it gathers each one that the finger
    // passes over.
    if (!isTutorialSunDropStep())
        for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
            cSun* sun = m_list_suns.at(i);
            if (isCollectable(sun) && isSunUnder(sun, p)) sun->setState(cSun::STATE_COLLECT);
        }
    updateTouchEat(p);
    // A touch that began on a sun was the sun's: it shows no card over the lawn.
    if (m_isTouchBeginSun) return;
    if (m_buyPopup) m_buyPopup->touchMove(p, dragImageOfSelection());
    // Plants and the light item need a free cell, so only they light one up; the other dragged
    // items are used on plants already standing. Over a blocked cell the same call turns the
    // highlight off.
    if (m_typePlantSelected != -1 || selectedItem() == ITEM_LIGHT)
        showPlantingHighlight(col >= 0 && isCanBuildPlant(row, col), row, col);
}

void StateGamePlay::onTouchEnded(engine::Touch& touch) {
    const engine::Vec2 p = touch.location;
    const engine::Vec2 cell = convertFromPointToVec(p);
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    const bool onBoard = col >= 0;

    // Drag picture, highlight and lightning are cleared before the pause and game-end test below.
    // Behind it they would stay on screen if the menu opened during a drag.
    if (m_buyPopup) m_buyPopup->touchEnded(p);
    showPlantingHighlight(false, 0, 0);
    if (m_isGlobalActive) {
        setShown(m_armLightning, false);
        m_globalPoint = engine::Vec2(0.f, 0.f);
    }
    // The mark is copied and cleared before the first return, so the next touch does not inherit
    // it.
    const bool beganOnSun = m_isTouchBeginSun;
    m_isTouchBeginSun = false;
    // Paused or over, a lift only ends what the drag showed; a lift on a popup
    // over the lawn is the popup's own.
    if (m_isIGM || m_isGameEnd || isLawnPopupTouched(p)) return;

    const int item = selectedItem();
    bool done = false;
    // The hammer is tried even when the touch began on a sun; the items below are not.
    if (item == ITEM_HAMMER) done = hammerAtPoint(p);
    if (!beganOnSun && !done) {
        // A lift is used up by the first thing that takes it. Once done is true, the cars, the
        // shovel and the planting are passed over.
        if (item == ITEM_BOOST)
            done = boostPlantInPoint(p);
        else if (item == ITEM_WATER)
            done = levelPlantInPoint(p);
        else if (item == ITEM_TANGLE_RING)
            done = tanglePlantInPoint(p);
    }
    if (!beganOnSun && !done)
        for (std::size_t i = 0; i < m_list_cars.size(); ++i) m_list_cars.at(i)->onTouchRelease(p);
    // Over an empty cell the shovel stays in hand for another try. With a plant there, the damage
    // is left in that cell's inbox, not dealt here.
    if (onBoard && m_isDeletePlant && !done && m_slot_plant.get(row, col)) {
        // The plant goes on its own next update; its card keeps its cool-down.
        m_lost_health_plant.set(row, col, DamageInbox::SHOVEL_DAMAGE);
        LevelTimeline(BATTLE_LAYOUT, kShovelLook).stop();
        m_isDeletePlant = false;
        done = true;
    }
    if (beganOnSun || done || !onBoard) return;
    // A selected plant goes before the light item. If the cell is refused, nothing is cleared and
    // the card stays selected for the next lift.
    if (m_typePlantSelected != -1) {
        if (isCanBuildPlant(row, col)) growthAPlant(row, col);
    } else if (item == ITEM_LIGHT && isCanBuildPlant(row, col)) {
        growthALightPlant(row, col);
    }
}

void StateGamePlay::onTouchCancelled(engine::Touch&) {}

bool StateGamePlay::isCanBuildPlant(int row, int col) {
    // Row and column must already lie on the board, which callers ensure by testing the column.
    // Without a selected plant or item there is nothing to build.
    if (m_typePlantSelected == -1 && !isBuyItemState()) return false;
    if (cTutorial::getInstance()->getStep() == 0) return false;
    // A selected item is paid from the stock, a plant with suns; only the one that applies is
    // tested.
    if (isBuyItemState() ? !isEnoughItem(selectedItem()) : !isEnoughMoney(selectedPlant())) return false;
    if (m_slot_plant.get(row, col) || m_slot_nuclear.get(row, col)) return false;
    if (currentState == STATE_GAME_PLAY) {
        // In the main game level 1 opens row 2 alone, and levels 2 and 3 close the two outermost
        // lanes. Other game states have no such limit.
        if (m_level == 1 && row != 2) return false;
        if ((m_level == 2 || m_level == 3) && (row == 0 || row == NUM_LANES - 1)) return false;
    }
    // Gravestones are kept in their own list and not in the slot grids, so the cell has to be
    // compared with each of them.
    for (std::size_t i = 0; i < m_list_graves.size(); ++i) {
        const cGraveStone* grave = m_list_graves.at(i);
        if (grave->getRow() == row && grave->getCol() == col) return false;
    }
    return true;
}

void StateGamePlay::updateTouchEat(engine::Vec2 point) {
    // Called at the start of a touch and on each move, so coins and raw items can be swept up in
    // one drag. Those no longer lying are skipped and cannot be taken twice.
    for (std::size_t i = 0; i < m_list_coins.size(); ++i) {
        cCoin* coin = m_list_coins.at(i);
        if (coin->getState() == cCoin::STATE_LYING) coin->touchIt(point);
    }
    for (std::size_t i = 0; i < m_list_raw_items.size(); ++i) {
        cRawItem* raw = m_list_raw_items.at(i);
        if (raw->getState() == cRawItem::STATE_LYING) raw->touchIt(point);
    }
}

// --- planting ------------------------------------------------------------------------------

void StateGamePlay::growthAPlant(int row, int col) {
    // Neither the suns nor the cell are checked again here: call this only after isCanBuildPlant
    // has agreed to the same cell.
    const int slot = m_typePlantSelected;
    const int type = selectedPlant();
    if (!isBuyablePlantType(type)) {
        engine::Log::error(kTag, "growthAPlant: card %d holds no plant (type %d)", slot, type);
        return;
    }
    TrackingManager::logEvent("", "Growth", PLANT_NAME[type], 0);
    if (type == PLANT_COIN_FLOWER) {
        // A gift plant costs a seed; with none left the card plants nothing and stays selected.
        if (m_number_hoaMai < 1) return;
        m_number_hoaMai -= 1;
        showGiftSeedCount();
        RMS_Save(RMS_ITEMS);
    }
    // Suns and cool-down are charged only once the plant exists, so a failed insertion costs
    // neither.
    if (!insertPlantToGP(type, row, col)) return;
    m_scoreSun -= MONEY_COST_PLANT[type];
    m_isSubmitScore = true;
    // Must follow the subtraction: it compares the cards with the suns that are left.
    buyAtSlot(slot);
    // One selection plants once; the next plant needs a new press on a card.
    m_typePlantSelected = m_typePlantSelectedPress = -1;
    m_typeItemSelected = m_typeItemSelectedPress = -1;
    setShown(m_imgBuySelect, false);
    setShown(m_imgBuySelectItem, false);
    play(SOUND_FERTILIZER);
    m_numberPlanted += 1;

    cTutorial* tutorial = cTutorial::getInstance();
    if (m_level == 1 && tutorial->isStepPlant()) {
        // The tutorial's first sun falls at once, as the sky drops one.
        m_frameAutoSun = SKY_SUN_TICKS;
        dropSkySun();
        tutorial->setStep(cTutorial::STEP_SUN_FALLS);
    } else if (m_level == 1 && tutorial->isStepPlant2()) {
        // Leaves the counter one short of TICKS_BEFORE_WAVES, so the second tutorial plant cuts
        // the wait before the waves.
        m_countBeforeWave = TICKS_BEFORE_WAVES - 1;
        tutorial->setStep(cTutorial::STEP_WAVES_COME);
    }
    // Level 1's waves wait for the second plant.
    if (m_level == 1 && m_numberPlanted > 1) m_isWaveEnabled = true;
}

cPlant* StateGamePlay::insertPlantToGP(int type, int row, int col) {
    // On null, returned for a cell off the board or a plant that could not be created, neither the
    // grid nor the plant list has changed.
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "insertPlantToGP: (row %d, column %d) is off the board", row, col);
        return nullptr;
    }
    const bool upgradedBomb = type == PLANT_TOMATO && m_isUsingBombUp;
    cPlant* plant = upgradedBomb ? cPlantBomb::create(row, col, true) : createGPPlant(type, row, col);
    if (!plant) return nullptr;
    // The upgrade serves one tomato. It is used up only after the plant was created, so a failed
    // creation leaves it for the next try.
    if (upgradedBomb) {
        setShown(m_armBombUpgrade, false);
        m_isUsingBombUp = false;
        plant->levelUp();
    }
    // From here on isCanBuildPlant refuses the cell and the shovel finds something to dig up.
    m_slot_plant.set(row, col, true);
    // The light plant stands over the lanes on the game node, so it is not drawn in its row's
    // order like the others.
    if (type == PLANT_LIGHT) {
        if (m_gameNode) m_gameNode->addChild(plant, kLightZ);
    } else if (cRowBatchNode* lane = laneNode(row)) {
        lane->addChild(plant, Z_PLANT);
    }
    m_list_plants.add(plant);
    return plant;
}

void StateGamePlay::buyAtSlot(int slot) {
    const int type = cDialogEquip::getPlantTypeAtIndex(slot);
    // The slot indexes the fixed counter array and the type the cool-down table, so both are
    // checked before anything is written.
    if (slot < 0 || slot >= CARD_COUNTDOWN_SLOTS || !isBuyablePlantType(type)) return;
    m_time_buy_plant_countdown[slot] = BUY_COUNTDOWN_PLANT[type];
    if (engine::LoadingBar* bar = getLoadingBuy(slot)) {
        // The counter was just set to its full time, which is 100 percent; the next countdown pass
        // takes over from there.
        bar->setPercent(100.f);
        bar->setVisible(true);
    }
    // The spent suns may have put other cards out of reach. Passing false lets each of them turn
    // red and get its bar back, even if it had cooled down.
    for (int i = 0; i < cDialogEquip::getNumberPlantChosen(); ++i) updateSlotBuyState(i, false);
}

// --- the drag image ------------------------------------------------------------------------

void StateGamePlay::initDragImage() {
    // If creation fails the pointer stays null, and the touch handlers simply work without a
    // picture.
    m_buyPopup = cBuyPopup::create();
    if (m_buyPopup) addChild(m_buyPopup.get(), kDragImageZ);
}

void StateGamePlay::releaseDragImage() {
    // The popup leaves the scene before the pointer is reset, while it can still be reached
    // through it. Touches that come later find null and skip the picture.
    if (m_buyPopup) m_buyPopup->removeFromParent();
    m_buyPopup.reset();
}
