// The plant and item cards of the battle screen: built once the loadout is
// settled, coloured by the suns in hand, covered by their cool-down bars.
//
// A plant card may be used exactly when its bar is hidden: cooled down and
// affordable. A card that has cooled down but costs more than the suns in
// hand keeps its bar, at 0 percent, until the suns reach its cost.

#include <cstdio>
#include <string>

#include "core/AnimationTable.h"
#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cDialogText.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/CardTables.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"

namespace {

// Builds one card and one cool-down bar per loadout slot, then keeps bars and cost colours in step
// with the cool-down counters and the suns. Cards and bars live in parallel lists indexed by slot;
// an entry stays null where no card could be built, so lookups go through bounds-checked getters
// and are tested. initIngame must run the two builders before the calls that look up their labels.
// After that, updateSlotBuyCountDown lowers the counters and uncovers cards that may be used,
// while a purchase covers them again through updateSlotBuyState with ready false.
constexpr const char* kTag = "StateGamePlay";
constexpr const char* kFont = "publish/fonts/victoria_normal.fnt";
constexpr const char* kCost = "[r]lbMoney";
constexpr const char* kGiftCount = "lbNumberPlant";
constexpr const char* kStock = "[r]lbNumber";
constexpr const engine::Color3 kAffordable = engine::Color3::white();
constexpr const engine::Color3 kTooDear{255, 0, 0};
constexpr float kCardX = 104.f, kCardTop = 160.f, kCardStep = 60.f;
constexpr float kCostX = 60.f, kCostY = 15.f;
constexpr float kGiftCountX = 50.f, kGiftCountY = 58.f, kGiftCountScale = 0.53f;
constexpr int kBombUpgradeAnim = 35;
constexpr float kBombUpgradeY = -2.f;
constexpr float kItemCardScale = 0.6f;
constexpr float kStockX = 64.f, kStockY = 72.f;
constexpr float kItemBarRotation = 90.f;
constexpr int kItemBarZ = 2;
constexpr float kPulseSeconds = 0.5f, kPulseLow = 1.5f, kPulseHigh = 1.6f;
constexpr const char* kShowItem = "showItem";
constexpr const char* kHideItem = "hideItem";

// Widget names count from 1 while slots count from 0, so callers pass slot + 1: slot 0 with
// "pbBuy%d" gives "pbBuy1". The buffer keeps at most 31 characters, and a longer name is cut, not
// overrun.
std::string numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Gives null for a slot outside the list, -1 included, so the getters below accept the result of a
// failed search. An entry inside the list may be null as well.
template <class T>
T* at(const std::vector<T*>& list, int slot) {
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(slot)] : nullptr;
}

// The percent a cool-down bar shows: what is left of the full cool-down.
float coolDownPercent(int left, int full) {
    // Whole-number division drops the fraction: 150 left of 600 gives 25, but 1 left of 600 gives
    // 0, so a bar can look empty while its counter still runs. A full cool-down of 0 gives 0
    // instead of a division by zero.
    return full > 0 ? static_cast<float>(left * 100 / full) : 0.f;
}

void showStateOf(engine::Widget* w, bool visible) {
    if (w) w->setVisible(visible);
}

}  // namespace

// --- building the cards ------------------------------------------------------------------

void StateGamePlay::initIngame() {
    // The two builders come first because the later calls work on the labels they create.
    // updateColorButtonBuy follows replaceNumberText so that it also finds and colours the digit
    // displays that took over the costs.
    initButtonBuy(m_uiGamePlay);
    initButtonBuyPlant();
    cUtils::replaceNumberText(m_uiGamePlay);
    showLabelNumberItem();
    levelRequirement(m_uiGamePlay);
    updateColorButtonBuy();
    // An item starts the battle on its full cool-down, not ready. The second bound keeps the index
    // inside the fixed counter array, and an item number outside the table gets 0, which counts as
    // cooled down.
    for (int i = 0; i < cDialogEquip::getNumberItemChosen() && i < CARD_COUNTDOWN_SLOTS; ++i) {
        const int item = cDialogEquip::getItemTypeAtIndex(i);
        m_time_buy_item_countdown[i] = item >= 0 && item < NUM_CARD_ITEMS ? BUY_COUNTDOWN_ITEM[item] : 0;
    }
    // Plants start on their full cool-down too. The builder left their bars at 0 percent; the
    // first updateSlotBuyCountDown that lowers a counter gives its bar the real value.
    for (int i = 0; i < cDialogEquip::getNumberPlantChosen() && i < CARD_COUNTDOWN_SLOTS; ++i) {
        const int type = cDialogEquip::getPlantTypeAtIndex(i);
        m_time_buy_plant_countdown[i] = isBuyablePlantType(type) ? BUY_COUNTDOWN_PLANT[type] : 0;
    }
}

void StateGamePlay::initButtonBuyPlant() {
    const int n = cDialogEquip::getNumberPlantChosen();
    m_loadingBuy.assign(static_cast<std::size_t>(n), nullptr);
    m_buttonBuy.assign(static_cast<std::size_t>(n), nullptr);
    m_costBuy.assign(static_cast<std::size_t>(n), nullptr);
    // The tutorial's single card stands one place lower.
    const int firstPlace = m_level == 1 && currentState == STATE_GAME_PLAY ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const int type = cDialogEquip::getPlantTypeAtIndex(i);
        auto* bar = engine::findWidgetAs<engine::LoadingBar>(m_uiGamePlay, numbered("pbBuy%d", i + 1));
        auto* card = engine::findWidgetAs<engine::Button>(m_uiGamePlay, numbered(PLANT_CARD_NAME, i + 1));
        if (!bar || !card || !isBuyablePlantType(type)) {
            engine::Log::error(kTag, "plant card %d (type %d) has no card or bar on the battle screen", i + 1,
                               type);
            continue;
        }
        m_loadingBuy[static_cast<std::size_t>(i)] = bar;
        m_buttonBuy[static_cast<std::size_t>(i)] = card;
        bar->setPercent(0.f);
        bar->setVisible(true);
        const char* icon = BUY_PLANT_ICON_LIST[type];
        card->loadNormalImage(icon, true);
        card->loadPressedImage(icon, true);
        card->loadDisabledImage(icon, true);
        card->setVisible(true);

        if (engine::Widget* old = engine::findChildWidgetByName(card, kCost)) old->removeFromParent();
        engine::TextBitmap* cost = engine::TextBitmap::create(std::to_string(MONEY_COST_PLANT[type]), kFont);
        cost->setName(kCost);
        cost->setPosition(kCostX, kCostY);
        cost->setAnchor(engine::Vec2(1.f, 0.5f));
        cost->setColor(isEnoughMoney(type) ? kAffordable : kTooDear);
        card->addChild(cost);
        m_costBuy[static_cast<std::size_t>(i)] = cost;
        if (type == PLANT_COIN_FLOWER) {
            engine::TextBitmap* count = engine::TextBitmap::create(std::to_string(m_number_hoaMai), kFont);
            count->setName(kGiftCount);
            count->setPosition(kGiftCountX, kGiftCountY);
            count->setScale(kGiftCountScale);
            count->setColor(kTooDear);
            card->addChild(count);
        }
        if (type == PLANT_TOMATO) {
            engine::ArmatureDataManager::instance().addArmatureFile(getImageFromAnim(kBombUpgradeAnim),
                                                                    getPlistFromAnim(kBombUpgradeAnim),
                                                                    getExportFromAnim(kBombUpgradeAnim));
            m_armBombUpgrade = engine::Armature::create(getAnim(kBombUpgradeAnim));
            if (!m_armBombUpgrade) m_armBombUpgrade = engine::Armature::create();
            m_armBombUpgrade->setVisible(false);
            m_armBombUpgrade->setAnchor(engine::Vec2(0.f, 0.f));
            m_armBombUpgrade->setPositionY(kBombUpgradeY);
            card->addChild(m_armBombUpgrade);
            // The effect keeps what it was built from.
            removeTextureArmature(kBombUpgradeAnim);
        }
        const engine::Vec2 place(kCardX, kCardTop - kCardStep * static_cast<float>(firstPlace + i));
        card->setPosition(place);
        bar->setPosition(place);
    }
}

// Unlike the plant cards, item cards and their bars are created here and hung on the panel. If the
// panel is missing, both lists keep their nulls and the getters report no card for these slots.
void StateGamePlay::initButtonBuy(engine::Widget* ui) {
    const int n = cDialogEquip::getNumberItemChosen();
    m_loadingBuyItem.assign(static_cast<std::size_t>(n), nullptr);
    m_buttonBuyItem.assign(static_cast<std::size_t>(n), nullptr);
    engine::Widget* panel = engine::findWidgetByName(ui, "imgPanelItem");
    if (!panel) {
        engine::Log::error(kTag, "the battle screen has no imgPanelItem; no item cards");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int item = cDialogEquip::getItemTypeAtIndex(i);
        // The first item number outside the tables ends the loop, where the plant builder would
        // skip on; the slots from here on stay null.
        if (item < 0 || item >= NUM_CARD_ITEMS) break;
        engine::LoadingBar* bar = engine::LoadingBar::create(ITEM_CARD_COVER, true, 100.f);
        bar->setName(numbered("pbBuyItem%d", i + 1));
        bar->setRotation(kItemBarRotation);
        bar->setScale(kItemCardScale);
        // The explicit z order lifts the bar over its card, although the card is added to the
        // panel after it.
        panel->addChild(bar, kItemBarZ);

        engine::Button* card = engine::Button::create();
        card->setName(numbered(ITEM_CARD_NAME, i + 1));
        card->setScale(kItemCardScale);
        const char* icon = BUY_ITEM_ICON_LIST[item];
        card->loadNormalImage(icon, true);
        card->loadPressedImage(icon, true);
        card->loadDisabledImage(icon, true);
        // The callback holds a bare pointer to this state, so the state must outlive the card or
        // at least its touches.
        card->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchEventItem(sender, type); });
        // The label starts empty because nothing here knows the stock; initIngame calls
        // showLabelNumberItem once the cards exist.
        engine::TextBitmap* stock = engine::TextBitmap::create("", kFont);
        stock->setName(kStock);
        stock->setPosition(kStockX, kStockY);
        stock->setAnchor(engine::Vec2(0.f, 0.5f));
        card->addChild(stock);
        // The highlight swells from 1.5 to 1.6 and back, half a second each way. The action is
        // started while the sprite is hidden, so showing it takes no more than setVisible.
        if (item == 2) {
            m_sprHighlightItem = engine::Sprite::create("highlight_red.png");
            const engine::Size size = card->size();
            m_sprHighlightItem->setPosition(size.width / 2, size.height / 2);
            m_sprHighlightItem->setAnchor(engine::Vec2(0.5f, 0.5f));
            m_sprHighlightItem->setVisible(false);
            m_sprHighlightItem->run(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseLow),
                                         engine::ScaleTo::create(kPulseSeconds, kPulseHigh))));
            card->addChild(m_sprHighlightItem);
        }
        panel->addChild(card);
        m_loadingBuyItem[static_cast<std::size_t>(i)] = bar;
        m_buttonBuyItem[static_cast<std::size_t>(i)] = card;
    }
}

// --- queries ---------------------------------------------------------------------------------

int StateGamePlay::cardSlotNamed(const engine::Widget* widget, const char* format, int count) {
    // Turns a widget's name back into its slot: the name made with number 3 gives slot 2. The
    // answer -1 covers both a null widget and a foreign name, and touchEvent relies on it to go on
    // to the other buttons.
    if (!widget) return -1;
    for (int slot = 0; slot < count; ++slot)
        if (widget->name() == numbered(format, slot + 1)) return slot;
    return -1;
}

engine::Button* StateGamePlay::getButtonBuy(int slot) const {
    return at(m_buttonBuy, slot);
}

engine::LoadingBar* StateGamePlay::getLoadingBuy(int slot) const {
    return at(m_loadingBuy, slot);
}

engine::Button* StateGamePlay::getButtonBuyItem(int slot) const {
    return at(m_buttonBuyItem, slot);
}

engine::LoadingBar* StateGamePlay::getLoadingBuyItem(int slot) const {
    return at(m_loadingBuyItem, slot);
}

// Suns equal to the cost are enough. A type that cannot be bought, -1 included, answers false
// before the cost table is read, so callers may pass the type of an empty selection.
bool StateGamePlay::isEnoughMoney(int type) const {
    return isBuyablePlantType(type) && m_scoreSun >= MONEY_COST_PLANT[type];
}

bool StateGamePlay::isEnoughItem(int item) {
    const int stock = itemStockIndex(item);
    if (stock < 0) {
        engine::Log::error(kTag, "isEnoughItem: item %d is outside 0..%d", item, NUM_CARD_ITEMS - 1);
        return false;
    }
    // In the tutorial level items may be used with a stock of 0; everywhere else at least one must
    // be left.
    return (m_level == 1 && currentState == STATE_GAME_PLAY) || m_items_number[stock] > 0;
}

// --- looks ---------------------------------------------------------------------------------

void StateGamePlay::updateSlotBuyState(int slot, bool ready) {
    engine::Button* card = getButtonBuy(slot);
    engine::LoadingBar* bar = getLoadingBuy(slot);
    if (!card || !bar) return;
    const bool affordable = isEnoughMoney(cDialogEquip::getPlantTypeAtIndex(slot));
    if (engine::Widget* cost = at(m_costBuy, slot)) {
        // Every frame for every ready card: a colour the cost shows already is
        // not handed down its display again.
        const engine::Color3 colour = affordable ? kAffordable : kTooDear;
        if (cost->color() != colour) cost->setColor(colour);
        if (cost->childByTag(cUtils::NUMBER_TEXT_TAG)) cUtils::setNumberColor(cost, colour);
    }
    if (ready && bar->isVisible() && affordable && card->isVisible()) bar->setVisible(false);
    if (!ready && !bar->isVisible() && !affordable && card->isVisible()) bar->setVisible(true);
}

void StateGamePlay::updateSlotBuyItemState(int slot, bool ready) {
    // Items have no price in suns, so the end of the cool-down alone lifts the bar. The stock is
    // tested by isEnoughItem when the item is used.
    engine::Button* card = getButtonBuyItem(slot);
    engine::LoadingBar* bar = getLoadingBuyItem(slot);
    if (ready && card && bar && bar->isVisible() && card->isVisible()) bar->setVisible(false);
}

void StateGamePlay::updateColorButtonBuy() {
    for (int slot = 0; slot < static_cast<int>(m_buttonBuy.size()); ++slot) {
        engine::Widget* cost = at(m_costBuy, slot);
        if (!cost) continue;
        const int type = cDialogEquip::getPlantTypeAtIndex(slot);
        const engine::Color3 colour = isEnoughMoney(type) ? kAffordable : kTooDear;
        cost->setColor(colour);
        // The digit display the cost became shows the cost in the same colour.
        if (cost->childByTag(cUtils::NUMBER_TEXT_TAG) && isBuyablePlantType(type)) {
            cUtils::setNumberText(cost, std::to_string(MONEY_COST_PLANT[type]));
            cUtils::setNumberColor(cost, colour);
        }
    }
}

void StateGamePlay::showGiftSeedCount() {
    // Does nothing when the plant has no card or the card has no count label.
    engine::Button* card = getButtonBuy(cDialogEquip::getPlantIndexByType(PLANT_COIN_FLOWER));
    if (engine::Widget* count = card ? engine::findChildWidgetByName(card, kGiftCount) : nullptr)
        setDialogNumber(count, m_number_hoaMai);
}

void StateGamePlay::showBuyButton(int kind, engine::Vec2 point) {
    // Both frames are hidden first, so at most one is ever shown. Kind 0 picks the plant frame and
    // 1 the item frame; any other value, such as -1, just clears the selection. The point is in
    // world space and is converted for the frame's parent.
    showStateOf(m_imgBuySelect, false);
    showStateOf(m_imgBuySelectItem, false);
    engine::Widget* frame = kind == 0 ? m_imgBuySelect : kind == 1 ? m_imgBuySelectItem : nullptr;
    if (!frame) return;
    engine::Node* parent = frame->parent();
    frame->setPosition(parent ? parent->toNodeSpace(point) : point);
    frame->setVisible(true);
}

void StateGamePlay::touchBtnItem(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    const LevelTimeline show(BATTLE_LAYOUT, kShowItem), hide(BATTLE_LAYOUT, kHideItem);
    // A tap is ignored while the opposite slide is still running, so the flag, the arrow's turn
    // and the timeline cannot drift apart.
    if (m_isShowingBtnItem && !show.isPlaying()) {
        hide.play();
        m_isShowingBtnItem = false;
        if (m_btnItem) m_btnItem->setRotation(0.f);
    } else if (!m_isShowingBtnItem && !hide.isPlaying()) {
        show.play();
        m_isShowingBtnItem = true;
        if (m_btnItem) m_btnItem->setRotation(180.f);
    }
}

// --- cool-downs ----------------------------------------------------------------------------

void StateGamePlay::updateSlotBuyCountDown() {
    // One list of cards: while a card's counter is above 0 it counts down and
    // its bar shows what is left; once it is 0 the card is told it is ready.
    auto coolDown = [](int* left, int slots, auto fullOf, auto barOf, auto ready) {
        for (int i = 0; i < slots && i < CARD_COUNTDOWN_SLOTS; ++i) {
            // The ready call is repeated on every pass, not made once at the end of the cool-down,
            // because the suns for a cooled-down card may arrive much later.
            if (left[i] <= 0) {
                ready(i);
                continue;
            }
            // At speed 2 a cool-down takes half as many passes. The counter can overshoot, as 1 -
            // 2 = -1, which is why the test above is for 0 or less. The card is released on the
            // pass after the one that used up its counter.
            left[i] -= m_game_speed;
            if (engine::LoadingBar* bar = barOf(i)) bar->setPercent(coolDownPercent(left[i], fullOf(i)));
        }
    };
    // For an unknown type the full time is 0, which coolDownPercent turns into an empty bar.
    coolDown(
        m_time_buy_plant_countdown, cDialogEquip::getNumberPlantChosen(),
        [](int slot) {
            const int type = cDialogEquip::getPlantTypeAtIndex(slot);
            return isBuyablePlantType(type) ? BUY_COUNTDOWN_PLANT[type] : 0;
        },
        [this](int slot) { return getLoadingBuy(slot); },
        [this](int slot) { updateSlotBuyState(slot, true); });
    // Items share the routine and differ in their table and in what ready does: no suns are asked
    // for.
    coolDown(
        m_time_buy_item_countdown, cDialogEquip::getNumberItemChosen(),
        [](int slot) {
            const int item = cDialogEquip::getItemTypeAtIndex(slot);
            return item >= 0 && item < NUM_CARD_ITEMS ? BUY_COUNTDOWN_ITEM[item] : 0;
        },
        [this](int slot) { return getLoadingBuyItem(slot); },
        [this](int slot) { updateSlotBuyItemState(slot, true); });
}
