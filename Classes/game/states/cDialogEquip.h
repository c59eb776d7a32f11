#pragma once

#include "core/cDialogBase.h"
#include "engine/ref.h"

namespace engine {
class Node;
}

// The loadout, chosen before a level once the player has reached level 15:
// six plant slots and five item slots, filled from the cards of the unlocked
// plants and items. A card's release takes its plant or item into the first
// free slot; a slot's release gives it back and the slots close up. The
// choices live in m_index_choose_plant and m_index_choose_item (types and card
// items, packed at the front, -1 empty) and carry over to the next level.
//
// Unlike the other dialogs it takes touches at once, during its show
// timeline, and it never closes itself: its screen answers "btnShopCoin" 1,
// "btnShop" 2, "btnFighting" 3 and "btnPause" 4, and hides it when the fight
// begins. While it hides it takes no touch, so a second "btnFighting" cannot
// start the fight twice.
//
// One dialog serves one level: the level's exit lets it go, and the next level
// builds a fresh one.
class cDialogEquip : public cDialogBase {
  public:
    enum Answer { ANSWER_SHOP_COIN = 1, ANSWER_SHOP = 2, ANSWER_FIGHTING = 3, ANSWER_PAUSE = 4 };
    static constexpr const char* LAYOUT = "dlgEquip.ExportJson";
    static constexpr int Z_ORDER = 10000;
    static constexpr int PLANT_SLOTS = 6;
    static constexpr int ITEM_SLOTS = 5;
    static constexpr float ITEM_CLONE_SCALE = 0.7f;
    static constexpr float DESCRIPTION_WIDTH = 300.f;
    // A chosen card's copy in its slot is named after the card with this ending.
    static constexpr const char* CHOSEN_COPY_SUFFIX = "_chosen";

    static cDialogEquip* getInstance();
    static void destroyInstance();
    static cDialogEquip* create();
    bool init() override;

    // Adds the dialog to parent at Z_ORDER unless it has a parent, then keeps handler.
    void show(engine::Node* parent, Handle handler);

    // --- the choice lists (globals; these need no dialog) --------------------------
    // Every entry of both lists becomes -1.
    static void reset();
    // The loadout of a level below 15: the unlocked plants 0..5 (never the
    // gift plant) and the first five unlocked items, in order.
    static void initDefaultWithLevel();
    static int getNumberPlantChosen();
    static int getNumberItemChosen();
    // Six plants and five items: what "btnFighting" needs to start the fight.
    static bool isLoadoutComplete();
    // The plant type or card item of a slot; -1 for an empty slot or one outside the list.
    static int getPlantTypeAtIndex(int slot);
    static int getItemTypeAtIndex(int slot);
    // The first slot holding type or card item, or -1.
    static int getPlantIndexByType(int type);
    static int getItemIndexByType(int item);

    // --- the dialog ----------------------------------------------------------------
    void choosePlant(engine::Widget* card, int type);
    void unChoosePlant(engine::Widget* slot, int slotIndex);
    void chooseItem(engine::Widget* card, int item);
    void unChooseItem(engine::Widget* slot, int slotIndex);
    // Closes the gaps of a list and puts a copy of each chosen card in its slot.
    void reorderPlant();
    void reorderItem();
    // Name, description and picture of plant index (isItem false) or card item index.
    void showDescription(bool isItem, int index);
    // The gift plant's card (and its copy, when chosen) shows the gift plants in stock.
    void refeshHoaMaiNumber();
    // Gives back a chosen gift plant and hides its card (the endless mode has none).
    void removeHoaMaiIfExist();

    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    struct SlotList;
    static const SlotList kPlants;
    static const SlotList kItems;

    bool choose(const SlotList& list, engine::Widget* card, int value);
    bool unChoose(const SlotList& list, engine::Widget* slot, int slotIndex);
    void reorder(const SlotList& list);
    void putCardInSlot(const SlotList& list, int slotIndex);
    engine::Widget* card(const SlotList& list, int value);
    engine::Widget* slot(const SlotList& list, int slotIndex);
    void showGiftCount();

    static engine::RefPtr<cDialogEquip> s_instance;
};
