// The items in play: the item cards' touches, spending an item, each item's
// effect on the lawn, the GLOBAL item's four seconds of lightning with its
// confirm bubble, the bomb upgrade bought with coins through its level-up
// button, the stock numbers on the cards and the coin counter's count.
//
// An item card selects on its touch-down and confirms on its release, like a
// plant card; LIGHT, HAMMER, BOOST, WATER and TANGLE RING are then used where
// a touch lifts (StateGamePlayInput.cpp), GLOBAL through the bubble, CAR
// through a gone car's add button. A stock is never driven below zero, and
// level 1 (the tutorial) lends every item it lets the player use.

#include <string>

#include "core/AnimationTable.h"
#include "core/GameStates.h"
#include "core/MoneyCounting.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/actions.h"
#include "engine/actions/progress.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LoadoutTables.h"
#include "game/actors/PlantTables.h"
#include "game/states/CardTables.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cTutorial.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr const char* kStock = "[r]lbNumber";

// The bubble stands to the right of the GLOBAL card; its data names the item it confirms.
constexpr float kBubbleOffsetX = 95.f, kBubbleOffsetY = 20.f;
constexpr int kBubbleForGlobal = 2;
// The GLOBAL item's timer and lightning.
constexpr float kGlobalSeconds = 4.f;
constexpr float kTimerX = 480.f, kTimerY = 220.f;
constexpr const char* kTimerOutline = "timeCircle_outline.png";
constexpr const char* kTimerCircle = "timeCircle.png";
constexpr int kLightningAnim = 21;
constexpr int kLightningZ = 10000;
// The hammer strikes from above the zombie's feet.
constexpr float kHammerOffsetX = 10.f, kHammerOffsetY = 70.f;
constexpr float kCoinCountSeconds = 0.5f;

void play(int sound) {
    cSoundManagement::GetInstance()->playSound(sound);
}

bool isClassicLevelOne() {
    return m_level == 1 && currentState == STATE_GAME_PLAY;
}

void clearItemSelection() {
    m_typeItemSelected = m_typeItemSelectedPress = -1;
}

// Plants an item may not be used on: the tomato bomb goes off at once, the
// light plant strikes and goes, and the coin flower neither grows nor upgrades.
bool takesBoostOrWater(int type) {
    return type != PLANT_TOMATO && type != PLANT_COIN_FLOWER && type != PLANT_LIGHT;
}
bool takesTangleRing(int type) {
    return type != PLANT_TOMATO && type != PLANT_LIGHT;
}

}  // namespace

// --- the item cards ------------------------------------------------------------------------

void StateGamePlay::touchEventItem(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    const bool began = type == engine::TouchEventType::Began;
    if (!began && type != engine::TouchEventType::Ended) return;
    // Items are for the fight: none while paused, after the end or before the fight begins.
    if (m_isIGM || m_isGameEnd || !m_isBattleStarted) return;
    const int slot = cardSlotNamed(sender, ITEM_CARD_NAME, cDialogEquip::getNumberItemChosen());
    if (slot < 0) return;
    const int item = cDialogEquip::getItemTypeAtIndex(slot);

    if (began) {
        m_typeItemSelected = slot;
        m_typePlantSelected = m_typePlantSelectedPress = -1;
        if (m_time_buy_item_countdown[slot] > 0 || !isEnoughItem(item)) {
            clearItemSelection();
            showBuyButton(-1, engine::Vec2());
        }
        if (isBuyItemState() && m_level == 1) cTutorial::getInstance()->onItemCardSelected(item);
        if (isBuyItemState()) {
            // GLOBAL and CAR are not carried to the lawn: their release acts.
            if (item == ITEM_GLOBAL || item == ITEM_CAR)
                clearItemSelection();
            else
                showBuyButton(1, worldPositionOf(getLoadingBuyItem(slot)));
        }
        disarmShovel();
        play(SOUND_GRASS_STEP);
        return;
    }

    // One thing per release.
    if (!isEnoughItem(item)) {
        play(SOUND_CLICK);
        showShopItem(item);
    } else if (item == ITEM_GLOBAL) {
        if (m_time_buy_item_countdown[slot] <= 0 && !m_isGlobalActive && m_buttonConfirm) {
            m_buttonConfirm->setData(kBubbleForGlobal);
            const engine::Vec2 at = worldPositionOf(getButtonBuyItem(slot));
            m_buttonConfirm->show(this, static_cast<int>(at.x + kBubbleOffsetX),
                                  static_cast<int>(at.y + kBubbleOffsetY));
        }
    } else if (item == ITEM_CAR) {
        showShopItem(ITEM_CAR);
    } else if (m_typeItemSelected == slot) {
        if (m_typeItemSelectedPress == slot) {
            // A second tap puts the card down again.
            showBuyButton(-1, engine::Vec2());
            clearItemSelection();
        } else {
            m_typeItemSelectedPress = slot;
        }
    }
}

void StateGamePlay::usingItem(int item) {
    const int stock = itemStockIndex(item);
    if (stock < 0) {
        engine::Log::error(kTag, "usingItem: item %d is outside 0..%d", item, NUM_CARD_ITEMS - 1);
        return;
    }
    const int slot = cDialogEquip::getItemIndexByType(item);
    if (slot >= 0 && slot < CARD_COUNTDOWN_SLOTS) {
        m_time_buy_item_countdown[slot] = BUY_COUNTDOWN_ITEM[item];
        if (engine::LoadingBar* bar = getLoadingBuyItem(slot)) {
            bar->setPercent(100.f);
            bar->setVisible(true);
        }
    }
    // The tutorial level lends every item it lets the player use (isEnoughItem
    // holds there whatever the stock), so it takes none; elsewhere one is
    // spent, and a stock already at none stays there.
    if (!isClassicLevelOne()) {
        if (m_items_number[stock] > 0)
            m_items_number[stock] -= 1;
        else
            engine::Log::error(kTag, "usingItem: %s used with none in stock; the stock stays 0",
                               ITEM_NAME[stock]);
    }
    if (m_level == 1) cTutorial::getInstance()->onItemUsed(item);
    showLabelNumberItem();
    RMS_Save(RMS_ITEMS);
    TrackingManager::logEvent("", "Item Using", ITEM_NAME[stock], 0);
    TrackingManager::logEvent("", "Using Item at LV", TextFormat::format("Level %d", {m_level}), 0);
}

void StateGamePlay::showLabelNumberItem() {
    for (int slot = 0; slot < static_cast<int>(m_buttonBuyItem.size()); ++slot) {
        engine::Button* card = getButtonBuyItem(slot);
        engine::Widget* label = card ? engine::findChildWidgetByName(card, kStock) : nullptr;
        if (!label || !label->childByTag(cUtils::NUMBER_TEXT_TAG)) continue;
        const int stock = itemStockIndex(cDialogEquip::getItemTypeAtIndex(slot));
        const int count = stock >= 0 ? m_items_number[stock] : 0;
        cUtils::setNumberText(label, isClassicLevelOne() ? "" : count != 0 ? std::to_string(count) : "+");
    }
}

// --- the items dragged onto the lawn ---------------------------------------------------------

void StateGamePlay::growthALightPlant(int row, int col) {
    if (!insertPlantToGP(PLANT_LIGHT, row, col)) return;
    usingItem(ITEM_LIGHT);
    clearItemSelection();
    setShown(m_imgBuySelect, false);
    setShown(m_imgBuySelectItem, false);
    play(SOUND_FERTILIZER);
    m_numberPlanted += 1;
}

bool StateGamePlay::hammerAtPoint(engine::Vec2 point) {
    for (std::size_t i = 0; i < m_list_zombies.size(); ++i) {
        cZombie* zombie = m_list_zombies.at(i);
        if (zombie->isDeadandRemove() || !zombie->isHitTest(point)) continue;
        zombie->hitHammer();
        play(SOUND_GRAVESTONE_BREAK);
        setShown(m_imgBuySelectItem, false);
        clearItemSelection();
        usingItem(ITEM_HAMMER);
        if (m_armHammer) {
            const engine::Vec2 body = worldPositionOf(zombie->getBody());
            const engine::Node* parent = m_armHammer->parent();
            const engine::Vec2 at = body + engine::Vec2(kHammerOffsetX, kHammerOffsetY);
            m_armHammer->setPosition(parent ? parent->toNodeSpace(at) : at);
            m_armHammer->setVisible(true);
            if (m_armHammer->animation().movementCount() > 0) m_armHammer->animation().playByIndex(0);
        }
        return true;
    }
    const engine::Vec2 cell = convertFromPointToVec(point);
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    if (col < 0) return false;
    for (std::size_t i = 0; i < m_list_graves.size(); ++i) {
        cGraveStone* grave = m_list_graves.at(i);
        if (grave->getRow() != row || grave->getCol() != col) continue;
        grave->setRemove();
        play(SOUND_GRAVESTONE_BREAK);
        setShown(m_imgBuySelectItem, false);
        clearItemSelection();
        usingItem(ITEM_HAMMER);
        return true;
    }
    return false;
}

namespace {

// The first plant of the list on the cell under the point that `fits`; null
// off the board or when none does.
template <class Fits>
cPlant* plantUnder(const ActorList<cPlant>& plants, engine::Vec2 point, Fits fits) {
    const engine::Vec2 cell = StateGamePlay::convertFromPointToVec(point);
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    if (col < 0) return nullptr;
    for (std::size_t i = 0; i < plants.size(); ++i) {
        cPlant* plant = plants.at(i);
        if (plant->m_row == row && plant->m_col == col && fits(plant)) return plant;
    }
    return nullptr;
}

// The sound of a plant's boost, or -1.
int boostSoundOf(int type) {
    switch (type) {
        case PLANT_SUN_FLOWER:
            return SOUND_POWER_UP;
        case PLANT_WALL:
            return SOUND_POWER_ARMOR;
        case PLANT_FROZEN_GUN:
            return SOUND_POWER_FROZEN;
        default:
            return -1;
    }
}

}  // namespace

bool StateGamePlay::boostPlantInPoint(engine::Vec2 point) {
    cPlant* plant = plantUnder(m_list_plants, point, [](cPlant* p) { return takesBoostOrWater(p->m_type); });
    if (!plant) return false;
    plant->startBoost();
    usingItem(ITEM_BOOST);
    TrackingManager::logEvent("", "Boost Plant", PLANT_NAME[plant->m_type], 0);
    setShown(m_imgBuySelectItem, false);
    clearItemSelection();
    const int sound = boostSoundOf(plant->m_type);
    if (sound >= 0) play(sound);
    return true;
}

bool StateGamePlay::levelPlantInPoint(engine::Vec2 point) {
    cPlant* plant = plantUnder(
        m_list_plants, point, [](cPlant* p) { return takesBoostOrWater(p->m_type) && p->m_plantLevel == 1; });
    if (!plant) return false;
    plant->levelUp();
    usingItem(ITEM_WATER);
    setShown(m_imgBuySelectItem, false);
    clearItemSelection();
    return true;
}

bool StateGamePlay::tanglePlantInPoint(engine::Vec2 point) {
    cPlant* plant = plantUnder(m_list_plants, point,
                               [](cPlant* p) { return takesTangleRing(p->m_type) && !p->isHaveTangle(); });
    if (!plant) return false;
    plant->addTangleToLayer();
    usingItem(ITEM_TANGLE_RING);
    setShown(m_imgBuySelectItem, false);
    clearItemSelection();
    m_slot_tangle.set(plant->m_row, plant->m_col, true);
    return true;
}

// --- GLOBAL: the confirm bubble and four seconds of lightning ----------------------------------

void StateGamePlay::HandleItemUseConfirm(int code) {
    play(SOUND_CLICK);
    if (code != cButtonConfirm::ANSWER_CONFIRM || !m_buttonConfirm ||
        m_buttonConfirm->getData() != kBubbleForGlobal)
        return;
    // A yes that comes too late buys nothing: the level is over, the lightning
    // already runs, or the stock is gone.
    if (m_isGameEnd || m_isGlobalActive || !isEnoughItem(ITEM_GLOBAL)) return;
    play(SOUND_BOLT_FINGER);
    addTimerGlobal();
    setShown(m_imgBuySelectItem, false);
    usingItem(ITEM_GLOBAL);
}

void StateGamePlay::addTimerGlobal() {
    if (!m_gameNode) return;
    engine::TextureCache& textures = engine::TextureCache::instance();
    m_sprTimerOutline = engine::Sprite::create(kTimerOutline);
    m_sprTimerOutline->setPosition(kTimerX, kTimerY);
    m_sprTimerOutline->setVisible(true);
    m_gameNode->addChild(m_sprTimerOutline);

    m_armLightning = createLawnArmature(kLightningAnim);
    m_armLightning->setVisible(false);
    m_gameNode->addChild(m_armLightning, kLightningZ);

    m_timerGlobal = engine::ProgressTimer::create(engine::Sprite::create(kTimerCircle));
    m_timerGlobal->setType(engine::ProgressTimer::Type::Radial);
    m_timerGlobal->setPosition(kTimerX, kTimerY);
    m_timerGlobal->setVisible(true);
    m_timerGlobal->setPercentage(100.f);
    m_gameNode->addChild(m_timerGlobal);
    // Seconds of real time: neither the speed button nor the frame rate changes them.
    m_timerGlobal->run(engine::Sequence::create(engine::ProgressTo::create(kGlobalSeconds, 0.f),
                                                engine::CallFunc::create([this] { onFinishUsingGlobal(); })));
    // The two sprites keep their pictures; the cache need not.
    textures.remove(kTimerOutline);
    textures.remove(kTimerCircle);
    m_isGlobalActive = true;
}

void StateGamePlay::onFinishUsingGlobal() {
    cSoundManagement::GetInstance()->stopSound(SOUND_BOLT_FINGER);
    m_isGlobalActive = false;
    m_globalPoint = engine::Vec2(0.f, 0.f);
    // Called by the timer's own action: the actions keep the timer alive to their end.
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_timerGlobal), static_cast<engine::Node*>(m_sprTimerOutline),
          static_cast<engine::Node*>(m_armLightning)})
        if (node) node->removeFromParent();
    m_timerGlobal = nullptr;
    m_sprTimerOutline = nullptr;
    m_armLightning = nullptr;
}

// --- the bomb upgrade ------------------------------------------------------------------------

void StateGamePlay::HandleUpBomb(int code) {
    play(SOUND_CLICK);
    if (code != cButtonLevelUp::ANSWER_BUY || m_isUsingBombUp) return;
    const int price = PRICE_LEVEL_UP[PLANT_TOMATO];
    if (m_currentCoin < price) {
        showCoinShop();
        return;
    }
    if (m_armBombUpgrade) {
        m_armBombUpgrade->setVisible(true);
        if (m_armBombUpgrade->animation().movementCount() > 0) m_armBombUpgrade->animation().playByIndex(0);
    }
    m_isUsingBombUp = true;
    if (m_buttonLevelUp && m_buttonLevelUp->parent() && !m_buttonLevelUp->isPlayingAnim("hide"))
        m_buttonLevelUp->close();
    showAddCoinAnim(m_currentCoin, -price);
    m_currentCoin -= price;
    RMS_Save(RMS_COIN);
    // The upgraded tomato is ready at once.
    const int slot = cDialogEquip::getPlantIndexByType(PLANT_TOMATO);
    if (slot >= 0 && slot < CARD_COUNTDOWN_SLOTS) {
        m_time_buy_plant_countdown[slot] = 0;
        if (engine::LoadingBar* bar = getLoadingBuy(slot)) {
            bar->setPercent(0.f);
            bar->setVisible(true);
        }
        updateSlotBuyState(slot, true);
    }
}

void StateGamePlay::showAddCoinAnim(int from, int delta) {
    if (m_lbCurrentCoin) m_lbCurrentCoin->run(MoneyCounting::create(kCoinCountSeconds, from, from + delta));
}

// --- the popups over the lawn ------------------------------------------------------------------

bool StateGamePlay::isConfirmBubbleTouched(engine::Vec2 point) {
    return m_buttonConfirm && m_buttonConfirm->isButtonTouched(point);
}

bool StateGamePlay::isLawnPopupTouched(engine::Vec2 point) {
    return isConfirmBubbleTouched(point) || (m_buttonLevelUp && m_buttonLevelUp->isButtonTouched(point));
}

void StateGamePlay::initItemPopups() {
    m_buttonConfirm = cButtonConfirm::create();
    if (m_buttonConfirm) m_buttonConfirm->setHandle([this](int code) { HandleItemUseConfirm(code); });
    m_buttonLevelUp = cButtonLevelUp::create();
    if (m_buttonLevelUp) m_buttonLevelUp->setHandle([this](int code) { HandleUpBomb(code); });
}

void StateGamePlay::releaseItemPopups() {
    for (cDialogBase* popup :
         {static_cast<cDialogBase*>(m_buttonConfirm.get()), static_cast<cDialogBase*>(m_buttonLevelUp.get())})
        if (popup) popup->removeFromParent();
    m_buttonConfirm.reset();
    m_buttonLevelUp.reset();
}
