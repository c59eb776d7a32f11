#include "game/states/cDialogEquip.h"

#include <cstdio>
#include <string>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogText.h"
#include "core/cSoundManagement.h"
#include "engine/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LoadoutTables.h"

namespace {
constexpr const char* kTag = "cDialogEquip";
// Must agree with kPlants.cardName for PLANT_TYPE_GIFT: cards are numbered from 1, so type 6 is
// "btnChoose7".
constexpr const char* kGiftCard = "btnChoose7";
constexpr const char* kGiftCount = "lbNumberPlant";

// Text keys for the name and the description, and the picture file showDescription() loads.
struct Description {
    const char* name;
    const char* description;
    const char* picture;
};

// Plants by type, then items by card item.
const Description kPlantDescriptions[NUM_PLANT_TYPES] = {
    {"TXT_PLANT_NAME_FLOWER", "TXT_PLANT_DESC_FLOWER", "Big_item1.png"},
    {"TXT_PLANT_NAME_CANNON", "TXT_PLANT_DESC_CANNON", "Big_item_cannon.png"},
    {"TXT_PLANT_NAME_BAMBOO", "TXT_PLANT_DESC_BAMBOO", "Big_item5.png"},
    {"TXT_PLANT_NAME_CANNON_SLOW", "TXT_PLANT_DESC_CANNON_SLOW", "Big_item3.png"},
    {"TXT_PLANT_NAME_TOMATO", "TXT_PLANT_DESC_TOMATO", "Big_item4.png"},
    {"TXT_PLANT_NAME_CARROT", "TXT_PLANT_DESC_CARROT", "Big_item13.png"},
    {"TXT_PLANT_NAME_MAI", "TXT_PLANT_DESC_MAI", "Big_item16.png"},
};
// Rows are found by position alone, so a row must stand at the index of its card item.
const Description kItemDescriptions[NUM_CARD_ITEMS] = {
    {"TXT_NEW_ITEM_NAME_LIGHT", "TXT_NEW_ITEM_DES_LIGHT", "Big_item9.png"},
    {"TXT_NEW_ITEM_NAME_CAR", "TXT_NEW_ITEM_DES_CAR", "Big_item7.png"},
    {"TXT_NEW_ITEM_NAME_GLOBAL", "TXT_NEW_ITEM_DES_GLOBAL", "Big_item10.png"},
    {"TXT_NEW_ITEM_NAME_HAMMER", "TXT_NEW_ITEM_DES_HAMMER", "Big_item8.png"},
    {"TXT_NEW_ITEM_NAME_BOOST", "TXT_NEW_ITEM_DES_BOOST", "Big_item12.png"},
    {"TXT_NEW_ITEM_NAME_WATER", "TXT_NEW_ITEM_DES_WATER", "Big_item14.png"},
    {"TXT_NEW_ITEM_NAME_RING", "TXT_NEW_ITEM_DES_RING", "Big_item15.png"},
};

// The buffer holds 31 characters and the terminator; snprintf cuts anything longer, so a longer
// name format needs a larger buffer.
std::string numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// n - 1 when name is format with n in 1..count, else -1.
int numberedIndex(const std::string& name, const char* format, int count) {
    // Whole names are compared: "btnChoose3" gives 2 for the plant cards, while "btnChooseItem3"
    // and the slot copy "btnChoose3_chosen" match none of them.
    for (int n = 1; n <= count; ++n)
        if (name == numbered(format, n)) return n - 1;
    return -1;
}

int countChosen(const int* choices, int size) {
    int n = 0;
    for (int i = 0; i < size; ++i) n += choices[i] != -1;
    return n;
}

// Any slot number may be passed. With six slots, -1 and 6 give -1 just as an empty slot does.
int choiceAt(const int* choices, int size, int slot) {
    return slot >= 0 && slot < size ? choices[slot] : -1;
}

// Searching for -1 finds the first empty slot, which is how choose() picks its place.
int slotOf(const int* choices, int size, int value) {
    for (int i = 0; i < size; ++i)
        if (choices[i] == value) return i;
    return -1;
}

}  // namespace

// One of the two lists: where its choices live, the names of its cards (by
// value + 1) and slots (by slot + 1), and how big a card's copy sits in a slot.
struct cDialogEquip::SlotList {
    // Points at the global list itself, so a const SlotList still lets choose(), unChoose() and
    // reorder() write the choices.
    int* choices;
    int size;
    // Card values run from 0 to cards - 1; choose() refuses others.
    int cards;
    const char* cardName;
    const char* slotName;
    float cloneScale;
};

const cDialogEquip::SlotList cDialogEquip::kPlants{m_index_choose_plant, PLANT_SLOTS,   NUM_PLANT_TYPES,
                                                   "btnChoose%d",        "slotPlant%d", 1.f};
const cDialogEquip::SlotList cDialogEquip::kItems{m_index_choose_item, ITEM_SLOTS,   NUM_CARD_ITEMS,
                                                  "btnChooseItem%d",   "slotItem%d", ITEM_CLONE_SCALE};

// Holds a reference of its own, so the dialog stays alive without a parent until
// destroyInstance().
engine::RefPtr<cDialogEquip> cDialogEquip::s_instance;

// Builds the dialog on first use. A null result is not remembered, so the next call tries again.
cDialogEquip* cDialogEquip::getInstance() {
    if (!s_instance) s_instance = create();
    return s_instance.get();
}

// Lets go of the dialog only; the choice lists keep their values for the next one.
void cDialogEquip::destroyInstance() {
    s_instance.reset();
}

cDialogEquip* cDialogEquip::create() {
    return createWithInit<cDialogEquip>();
}

bool cDialogEquip::init() {
    if (!cState::init(LAYOUT)) return false;
    setDialogNumber(engine::findChildWidgetByName(getWidgetFromLayoutRoot("btnGold"), "txtTotalCoin"),
                    m_currentCoin);
    setDialogTextLayout(getWidgetFromLayoutRoot("lbDesc"), DESCRIPTION_WIDTH, engine::TextHAlign::Left,
                        engine::TextVAlign::Top);
    // Starts on plant 0, which also hides the gift plant's stock widgets.
    showDescription(false, 0);
    setDialogWidgetVisible(this, "btnFormation", false);
    // The gift plant stays out of the endless mode.
    if (currentState != STATE_GAME_PLAY) setDialogWidgetVisible(this, kGiftCard, false);
    return true;
}

// The handler is replaced even when the dialog already has a parent, so a second call redirects
// the answers without adding it twice.
void cDialogEquip::show(engine::Node* parent, Handle handler) {
    if (parent && !this->parent()) parent->addChild(this, Z_ORDER);
    m_handle = std::move(handler);
}

// --- the choice lists ------------------------------------------------------------------

void cDialogEquip::reset() {
    for (int& type : m_index_choose_plant) type = -1;
    for (int& item : m_index_choose_item) item = -1;
}

void cDialogEquip::initDefaultWithLevel() {
    // Cleared first, so slots left without an unlocked plant or item stay -1.
    reset();
    int plants = 0;
    // With only plants 0, 2 and 3 unlocked the list becomes 0, 2, 3, -1, -1, -1: locked types
    // leave no gap.
    for (int type = 0; type < PLANT_TYPE_GIFT && plants < PLANT_SLOTS; ++type)
        if (isPlantUnlocked(type)) m_index_choose_plant[plants++] = type;
    int items = 0;
    for (int item = 0; item < NUM_CARD_ITEMS && items < ITEM_SLOTS; ++item)
        if (isCardItemUnlocked(item)) m_index_choose_item[items++] = item;
}

int cDialogEquip::getNumberPlantChosen() {
    return countChosen(m_index_choose_plant, PLANT_SLOTS);
}

int cDialogEquip::getNumberItemChosen() {
    return countChosen(m_index_choose_item, ITEM_SLOTS);
}

bool cDialogEquip::isLoadoutComplete() {
    return getNumberPlantChosen() == PLANT_SLOTS && getNumberItemChosen() == ITEM_SLOTS;
}

int cDialogEquip::getPlantTypeAtIndex(int slot) {
    return choiceAt(m_index_choose_plant, PLANT_SLOTS, slot);
}

int cDialogEquip::getItemTypeAtIndex(int slot) {
    return choiceAt(m_index_choose_item, ITEM_SLOTS, slot);
}

int cDialogEquip::getPlantIndexByType(int type) {
    return slotOf(m_index_choose_plant, PLANT_SLOTS, type);
}

int cDialogEquip::getItemIndexByType(int item) {
    return slotOf(m_index_choose_item, ITEM_SLOTS, item);
}

// --- choosing --------------------------------------------------------------------------

engine::Widget* cDialogEquip::card(const SlotList& list, int value) {
    return getWidgetFromLayoutRoot(numbered(list.cardName, value + 1));
}

engine::Widget* cDialogEquip::slot(const SlotList& list, int slotIndex) {
    return getWidgetFromLayoutRoot(numbered(list.slotName, slotIndex + 1));
}

// The slot must hold a choice and no copy yet. Nothing is removed here, and a choice of -1 would
// look for a card numbered 0.
void cDialogEquip::putCardInSlot(const SlotList& list, int slotIndex) {
    engine::Widget* from = card(list, list.choices[slotIndex]);
    engine::Widget* into = slot(list, slotIndex);
    if (!from || !into) return;
    engine::Widget* copy = from->clone();
    // Named apart, so that looking a card up by its name finds the card.
    copy->setName(from->name() + CHOSEN_COPY_SUFFIX);
    copy->setAnchor(engine::Vec2(0.5f, 0.5f));
    // Together with the middle anchor this centres the copy: in a slot of 80 by 100 it sits at 40,
    // 50.
    copy->setPosition(engine::Vec2(into->size().width / 2, into->size().height / 2));
    // The copy must not take the touch, because it is the release of the slot beneath that gives
    // the choice back.
    copy->setTouchEnabled(false);
    copy->setScale(list.cloneScale);
    // reorder() hides the card before it is copied, so the copy is shown explicitly.
    copy->setVisible(true);
    into->addChild(copy);
}

bool cDialogEquip::choose(const SlotList& list, engine::Widget* chosenCard, int value) {
    // The list is packed at the front, so the first empty slot follows the last choice: 4, 1, -1
    // takes slot 2.
    const int free = slotOf(list.choices, list.size, -1);
    if (free < 0 || value < 0 || value >= list.cards) return false;
    list.choices[free] = value;
    putCardInSlot(list, free);
    if (chosenCard) chosenCard->setVisible(false);
    return true;
}

bool cDialogEquip::unChoose(const SlotList& list, engine::Widget* chosenSlot, int slotIndex) {
    // Read before the entry is cleared, because the value names the card to show again. An empty
    // slot or one outside the list ends here with nothing changed.
    const int value = choiceAt(list.choices, list.size, slotIndex);
    if (value == -1) return false;
    if (engine::Widget* back = card(list, value)) back->setVisible(true);
    list.choices[slotIndex] = -1;
    // Callers may pass a null widget; the slot is then looked up by its number.
    if (!chosenSlot) chosenSlot = slot(list, slotIndex);
    if (chosenSlot) chosenSlot->removeAllChildren();
    reorder(list);
    return true;
}

// The first pass closes gaps and empties the slot widgets, the second fills them from the list.
// For 3, -1, 5, 2 the 5 moves to slot 1 and the 2 to slot 2, giving 3, 5, 2, -1. On a packed list
// the choices stay as they are and only the widgets are redrawn.
void cDialogEquip::reorder(const SlotList& list) {
    for (int i = 0; i < list.size; ++i) {
        if (list.choices[i] == -1) {
            for (int j = i + 1; j < list.size; ++j) {
                if (list.choices[j] == -1) continue;
                list.choices[i] = list.choices[j];
                list.choices[j] = -1;
                // Taking just the nearest later choice keeps the order in which they were chosen.
                break;
            }
        }
        if (engine::Widget* into = slot(list, i)) into->removeAllChildren();
    }
    for (int i = 0; i < list.size; ++i) {
        if (list.choices[i] == -1) continue;
        // A fresh dialog still shows the cards of choices carried over, so they are hidden here as
        // well as in choose().
        if (engine::Widget* chosen = card(list, list.choices[i])) chosen->setVisible(false);
        putCardInSlot(list, i);
    }
}

void cDialogEquip::choosePlant(engine::Widget* chosenCard, int type) {
    // The stock is only checked here, not reduced; with none left the card stays where it is.
    if (type == PLANT_TYPE_GIFT && m_number_hoaMai < 1) return;
    if (choose(kPlants, chosenCard, type)) showDescription(false, type);
}

void cDialogEquip::unChoosePlant(engine::Widget* chosenSlot, int slotIndex) {
    unChoose(kPlants, chosenSlot, slotIndex);
}

void cDialogEquip::chooseItem(engine::Widget* chosenCard, int item) {
    if (!choose(kItems, chosenCard, item)) return;
    // ITEM_NAME goes by stock index, so the card item is converted before the lookup.
    TrackingManager::logEvent("", "Choose Equip Item", ITEM_NAME[itemStockIndex(item)], 0);
    showDescription(true, item);
}

void cDialogEquip::unChooseItem(engine::Widget* chosenSlot, int slotIndex) {
    // Read first, since unChoose() clears the entry and moves later items up. For an empty slot
    // this is -1, but unChoose() then returns false and the name table is not touched.
    const int item = getItemTypeAtIndex(slotIndex);
    if (unChoose(kItems, chosenSlot, slotIndex))
        TrackingManager::logEvent("", "UnChoose Equip Item", ITEM_NAME[itemStockIndex(item)], 0);
}

void cDialogEquip::reorderPlant() {
    reorder(kPlants);
}

void cDialogEquip::reorderItem() {
    reorder(kItems);
}

void cDialogEquip::showDescription(bool isItem, int index) {
    const int count = isItem ? NUM_CARD_ITEMS : NUM_PLANT_TYPES;
    // Both tables are indexed directly below, so a wrong index has to stop here.
    if (index < 0 || index >= count) {
        engine::Log::error(kTag, "showDescription: %s %d is outside 0..%d", isItem ? "item" : "plant", index,
                           count - 1);
        return;
    }
    const Description& d = isItem ? kItemDescriptions[index] : kPlantDescriptions[index];
    setDialogTextKey(getWidgetFromLayoutRoot("lbNameDesc"), d.name);
    setDialogTextKey(getWidgetFromLayoutRoot("lbDesc"), d.description);
    if (auto* picture = getWidgetAs<engine::ImageView>("lbImageDesc")) picture->loadTexture(d.picture);
    if (isItem) return;
    const bool gift = index == PLANT_TYPE_GIFT;
    setDialogWidgetVisible(this, "[s]MOUNT", gift);
    setDialogWidgetVisible(this, "lbNumber", gift);
    if (gift) setDialogNumber(getWidgetFromLayoutRoot("lbNumber"), m_number_hoaMai);
}

// A copy in a slot has its own count label, so the card's and the copy's are written separately.
void cDialogEquip::showGiftCount() {
    setDialogNumber(engine::findChildWidgetByName(getWidgetFromLayoutRoot(kGiftCard), kGiftCount),
                    m_number_hoaMai);
    // The copy in its slot, when the gift plant is chosen, counts the same.
    const int chosen = getPlantIndexByType(PLANT_TYPE_GIFT);
    if (chosen < 0) return;
    const std::string copyName = std::string(kGiftCard) + CHOSEN_COPY_SUFFIX;
    if (engine::Widget* copy = engine::findChildWidgetByName(slot(kPlants, chosen), copyName))
        setDialogNumber(engine::findChildWidgetByName(copy, kGiftCount), m_number_hoaMai);
}

void cDialogEquip::refeshHoaMaiNumber() {
    if (isPlantUnlocked(PLANT_TYPE_GIFT)) showGiftCount();
}

void cDialogEquip::removeHoaMaiIfExist() {
    const int gift = getPlantIndexByType(PLANT_TYPE_GIFT);
    if (gift != -1) unChoosePlant(slot(kPlants, gift), gift);
    // Has to come last: giving the plant back makes its card visible again.
    setDialogWidgetVisible(this, kGiftCard, false);
}

// --- the dialog --------------------------------------------------------------------------

void cDialogEquip::onEnter() {
    cState::onEnter();
    // Unlocked cards are not made visible here, so a gift card that init() hid stays hidden.
    for (int type = 0; type < NUM_PLANT_TYPES; ++type) {
        if (!isPlantUnlocked(type))
            setDialogWidgetVisible(this, numbered(kPlants.cardName, type + 1).c_str(), false);
        else if (type == PLANT_TYPE_GIFT)
            showGiftCount();
    }
    for (int item = 0; item < NUM_CARD_ITEMS; ++item)
        if (!isCardItemUnlocked(item))
            setDialogWidgetVisible(this, numbered(kItems.cardName, item + 1).c_str(), false);
    // Redraws the choices carried over from an earlier dialog into this one's slots and hides
    // their cards.
    reorderPlant();
    reorderItem();
}

void cDialogEquip::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    // Not gated by the show timeline: the loadout takes touches at once. Once
    // it hides, its answers have been given.
    if (type != engine::TouchEventType::Ended || !sender || isPlayingAnim(getHideAnim().c_str())) return;
    const int code = answerOf(sender, {{"btnShop", ANSWER_SHOP},
                                       {"btnShopCoin", ANSWER_SHOP_COIN},
                                       {"btnFighting", ANSWER_FIGHTING},
                                       {"btnPause", ANSWER_PAUSE}});
    if (code >= 0) {
        answer(code);
        return;
    }
    const std::string& name = sender->name();
    if (const int plant = numberedIndex(name, kPlants.cardName, kPlants.cards); plant >= 0) {
        playClickSound();
        choosePlant(sender, plant);
    } else if (const int slotIndex = numberedIndex(name, kPlants.slotName, kPlants.size); slotIndex >= 0) {
        playClickSound();
        unChoosePlant(sender, slotIndex);
    } else if (const int item = numberedIndex(name, kItems.cardName, kItems.cards); item >= 0) {
        playClickSound();
        chooseItem(sender, item);
    } else if (const int itemSlot = numberedIndex(name, kItems.slotName, kItems.size); itemSlot >= 0) {
        playClickSound();
        unChooseItem(sender, itemSlot);
    }
}
