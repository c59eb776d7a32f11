// The loadout: the cards the reached level offers, choosing and giving back
// by real taps with the slots closing up, the default loadout below level 15,
// the gift plant's rules, the answers, and the touches it takes at once but
// not while it hides.

#include <ostream>
#include <string>
#include <vector>

#include "core/SoundTables.h"
#include "engine/ui/widget_search.h"
#include "game/actors/LoadoutTables.h"
#include "game/states/cDialogEquip.h"
#include "level_dialog_env.h"

namespace {

// Copies the global slots into a vector, so that one comparison covers the whole loadout and a
// failure prints every slot. An empty slot holds -1.
std::vector<int> plants() {
    return {m_index_choose_plant, m_index_choose_plant + cDialogEquip::PLANT_SLOTS};
}
std::vector<int> items() {
    return {m_index_choose_item, m_index_choose_item + cDialogEquip::ITEM_SLOTS};
}
// Plant types count from 0 and the layout's cards from 1, so plant 3 is "btnChoose4".
std::string card(int plant) {
    return "btnChoose" + std::to_string(plant + 1);
}
// Shifted by one like the plant cards: item 2 is "btnChooseItem3".
std::string itemCard(int item) {
    return "btnChooseItem" + std::to_string(item + 1);
}
// The name of a card's copy in a slot.
std::string copyOf(const std::string& card) {
    return card + cDialogEquip::CHOSEN_COPY_SUFFIX;
}

}  // namespace

// Starts from a state where every card is offered and no slot is filled, so that a test's own taps
// decide what is chosen.
class LoadoutTest : public LevelDialogTest {
  protected:
    void SetUp() override {
        LevelDialogTest::SetUp();
        // Unlocks every card, the hammer included, which needs a level above 15. It is also past
        // the levels that get a default loadout.
        m_levelSave = 16;
        m_number_hoaMai = 3;
    }
    // The loadout over the scene, as the level opens it, answering into `answers`.
    cDialogEquip* open() {
        // The instance is shared: opening twice in one test shows the same dialog again, with what
        // it read when it was built.
        cDialogEquip* d = cDialogEquip::getInstance();
        d->show(scene, [this](int a) { answers.push_back(a); });
        return d;
    }
    // The names of the card copies in a slot.
    static std::vector<std::string> inSlot(cDialogEquip* d, const std::string& slot) {
        // Lists the slot's child widgets in their order. An empty list means that the slot holds
        // no card.
        std::vector<std::string> names;
        for (engine::Widget* w : d->getWidgetFromLayoutRoot(slot)->childWidgets()) names.push_back(w->name());
        return names;
    }
    std::vector<int> answers;
};

namespace {

// A reached level and the card indices that must be visible at it, in rising order, because the
// test collects them that way.
struct OfferCase {
    int levelSave;
    std::vector<int> plantCards;
    std::vector<int> itemCards;
};

void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << "reached level " << c.levelSave;
}

// A card shows once the reached level is above its unlock entry. At level 6, plant 3 (entry 6) is
// still hidden while plant 4 (entry 5) is there. Item card 6 is the tangle ring, whose entry is
// 14, so it is missing at 6 and present at 15.
const OfferCase kOffers[] = {
    {15, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 4, 5, 6}},  // the hammer waits for 16
    {16, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}},
    {6, {0, 1, 2, 4, 6}, {1, 4, 5}},
};

}  // namespace

class LoadoutOffer : public LoadoutTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(LoadoutOffer, ShowsTheCardsOfWhatTheReachedLevelUnlocks) {
    const OfferCase& c = GetParam();
    // Replaces the 16 from SetUp and has to come before open(), which decides what is visible.
    m_levelSave = c.levelSave;
    cDialogEquip* d = open();
    std::vector<int> plantCards, itemCards;
    for (int t = 0; t < NUM_PLANT_TYPES; ++t)
        if (isShown(d, card(t))) plantCards.push_back(t);
    for (int k = 0; k < NUM_CARD_ITEMS; ++k)
        if (isShown(d, itemCard(k))) itemCards.push_back(k);
    EXPECT_EQ(plantCards, c.plantCards);
    EXPECT_EQ(itemCards, c.itemCards);
    EXPECT_EQ(textOf(d, "lbNumberPlant"), "3") << "the gift plants in stock";
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadoutOffer, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             return "reached_" + std::to_string(info.param.levelSave);
                         });

namespace {

// A reached level and the complete slot arrays expected for it, with -1 in the slots left empty.
struct DefaultCase {
    int levelSave;
    std::vector<int> plants;
    std::vector<int> items;
};

void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << "reached level " << c.levelSave;
}

// Unlocked types are taken in rising order until the slots are full. At level 2, plants 0 and 1
// are in, while plant 6 is unlocked too but left out as the gift plant. Item 1 has entry 2, so it
// joins at level 3. At level 14 the light (entry 10) is in, and items 0, 1, 2, 4 and 5 fill all
// five slots.
const DefaultCase kDefaults[] = {
    {1, {1, -1, -1, -1, -1, -1}, {4, 5, -1, -1, -1}},
    {2, {0, 1, -1, -1, -1, -1}, {4, 5, -1, -1, -1}},
    {3, {0, 1, -1, -1, -1, -1}, {1, 4, 5, -1, -1}},
    {10, {0, 1, 2, 3, 4, 5}, {1, 2, 4, 5, -1}},  // the light needs 11
    {14, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 4, 5}},   // full before the tangle ring is looked at
};

}  // namespace

TEST_F(LoadoutTest, BelowLevelFifteenTheDefaultLoadoutTakesWhatIsUnlockedButNeverTheGiftPlant) {
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(::testing::PrintToString(c));
        m_levelSave = c.levelSave;
        // Puts the gift plant in the last slot. If the defaults were written just over the slots
        // they need, this 6 would survive in the rows with fewer plants.
        m_index_choose_plant[5] = 6;  // what a previous level left is replaced
        // Static and called without opening the dialog: it writes the global slot arrays alone.
        cDialogEquip::initDefaultWithLevel();
        EXPECT_EQ(plants(), c.plants);
        EXPECT_EQ(items(), c.items);
    }
}

TEST_F(LoadoutTest, GivingBackAPlantClosesTheGapAndReturnsItsCard) {
    cDialogEquip* d = open();
    // The slots fill in the order of the taps, not by plant type.
    for (int plant : {3, 0, 5}) tapOn(d, card(plant));
    EXPECT_EQ(plants(), (std::vector<int>{3, 0, 5, -1, -1, -1}));
    EXPECT_FALSE(isShown(d, card(0)));
    EXPECT_EQ(textOf(d, "lbNameDesc"), text("TXT_PLANT_NAME_CARROT")) << "the last chosen is described";

    // The second slot holds plant 0. Taking it out moves plant 5 from the third slot to the
    // second, in the array and on the screen alike, so both are checked.
    tapOn(d, "slotPlant2");
    EXPECT_EQ(plants(), (std::vector<int>{3, 5, -1, -1, -1, -1}));
    EXPECT_EQ(inSlot(d, "slotPlant1"), std::vector<std::string>{copyOf(card(3))});
    EXPECT_EQ(inSlot(d, "slotPlant2"), std::vector<std::string>{copyOf(card(5))});
    EXPECT_TRUE(inSlot(d, "slotPlant3").empty());
    EXPECT_TRUE(isShown(d, card(0)));
    EXPECT_FALSE(isShown(d, card(3)));
    EXPECT_FALSE(isShown(d, card(5)));
    EXPECT_EQ(textOf(d, "lbNameDesc"), text("TXT_PLANT_NAME_CARROT")) << "giving back leaves the description";
}

TEST_F(LoadoutTest, ACardsCopyInItsSlotTakesNoTouchSoTheSlotGetsIt) {
    cDialogEquip* d = open();
    tapOn(d, itemCard(2));
    engine::Widget* copy = d->getWidgetFromLayoutRoot("slotItem1")->childWidgets().at(0);
    EXPECT_FALSE(copy->isTouchEnabled());
    EXPECT_FLOAT_EQ(copy->scale(), cDialogEquip::ITEM_CLONE_SCALE);
    EXPECT_TRUE(copy->isVisible());
    // Aims at the copy, not at the slot. If the copy took touches, it would swallow the tap and
    // the item could not be given back.
    tap(centreOf(copy));
    EXPECT_EQ(items(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_TRUE(isShown(d, itemCard(2)));
}

TEST_F(LoadoutTest, WhatCannotBeChosenChangesNothingButStillClicks) {
    cDialogEquip* d = open();
    // Set after the dialog has opened: the stock counts at the moment of the tap, so the card may
    // be visible and still refuse.
    m_number_hoaMai = 0;
    // Drops the calls recorded so far, so that the two clicks counted below belong to the two taps
    // that follow.
    recorder()->clearCalls();
    tapOn(d, card(6));
    EXPECT_EQ(plants(), (std::vector<int>(6, -1))) << "no gift plant without one in stock";
    tapOn(d, "slotPlant4");  // an empty slot
    EXPECT_EQ(clicks(), 2);

    for (int plant = 0; plant < 6; ++plant) tapOn(d, card(plant));
    for (int item : {0, 1, 2, 3, 4}) tapOn(d, itemCard(item));
    // Stock is back, so the refusal of the gift plant can now come just from the lack of a free
    // slot.
    m_number_hoaMai = 3;
    tapOn(d, card(6));
    tapOn(d, itemCard(5));
    EXPECT_EQ(plants(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "all six slots are taken";
    EXPECT_EQ(items(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(isShown(d, card(6)));
    EXPECT_TRUE(cDialogEquip::isLoadoutComplete());
}

TEST_F(LoadoutTest, ChoicesCarriedOverFromTheLastLevelComeBackPacked) {
    // Holes on purpose: plants 2 and 4 must move up to the first two slots. The item left in the
    // last slot moves to the first in the same way.
    const int carried[] = {-1, 2, -1, 4, -1, -1};
    for (int i = 0; i < 6; ++i) m_index_choose_plant[i] = carried[i];
    m_index_choose_item[4] = 6;
    cDialogEquip* d = open();
    EXPECT_EQ(plants(), (std::vector<int>{2, 4, -1, -1, -1, -1}));
    EXPECT_EQ(items(), (std::vector<int>{6, -1, -1, -1, -1}));
    EXPECT_EQ(inSlot(d, "slotPlant2"), std::vector<std::string>{copyOf(card(4))});
    EXPECT_EQ(inSlot(d, "slotItem1"), std::vector<std::string>{copyOf(itemCard(6))});
    EXPECT_FALSE(isShown(d, card(2)));
    EXPECT_EQ(cDialogEquip::getPlantIndexByType(4), 1);
    EXPECT_EQ(cDialogEquip::getPlantTypeAtIndex(1), 4);
    // Index 6 is one past the last plant slot. Lookups outside the slots return -1, the same value
    // as an empty slot.
    EXPECT_EQ(cDialogEquip::getPlantTypeAtIndex(6), -1);
    EXPECT_EQ(cDialogEquip::getItemTypeAtIndex(-1), -1);
}

TEST_F(LoadoutTest, ItsButtonsAnswerAtOnceAndTheDialogStays) {
    cDialogEquip* d = open();
    tick(kShowTicks / 2);
    // Guards the point of the test: with the show timeline already over, the taps below would
    // prove nothing about early touches.
    ASSERT_TRUE(d->isPlayingAnim("show")) << "the loadout is still coming in";
    // Tapped in the order of their answer codes: coin shop 1, shop 2, fight 3, pause 4.
    for (const char* button : {"btnShopCoin", "btnShop", "btnFighting", "btnPause"}) tapOn(d, button);
    tapOn(d, card(1));
    EXPECT_EQ(answers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(plants()[0], 1) << "cards too take touches during the show timeline";
    EXPECT_EQ(d->parent(), scene);
    EXPECT_EQ(clicks(), 1) << "only the card clicks; the level's handler plays the buttons' click";
}

// The level hides the loadout when the fight begins; a second press while it
// hides must not begin the fight again (the cards would be set up twice).
TEST_F(LoadoutTest, APressWhileTheLoadoutHidesAnswersNothing) {
    cDialogEquip* d = cDialogEquip::getInstance();
    int fights = 0;
    // Stands in for the level's handler. The fight button answers even when the loadout is
    // incomplete, so the handler has to ask isLoadoutComplete() before it starts the fight and
    // hides the dialog.
    d->show(scene, [&](int a) {
        if (a == cDialogEquip::ANSWER_FIGHTING && cDialogEquip::isLoadoutComplete()) {
            ++fights;
            d->Hide();
        }
    });
    showFully();
    for (int plant = 0; plant < 6; ++plant) tapOn(d, card(plant));
    // Six plants but four items, one short of the five slots, so the first press must not begin
    // the fight.
    for (int item = 0; item < 4; ++item) tapOn(d, itemCard(item));
    tapOn(d, "btnFighting");
    EXPECT_EQ(fights, 0) << "four items are too few";
    tapOn(d, itemCard(4));
    tapOn(d, "btnFighting");
    // One frame with the hide under way. The press and the slot tap that follow fall inside the
    // hide timeline and must both be ignored.
    tick();
    tapOn(d, "btnFighting");
    tapOn(d, "slotPlant1");
    EXPECT_EQ(fights, 1);
    EXPECT_EQ(plants()[0], 0) << "nor does a slot give its plant back";
    hideFully();
    EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(LoadoutTest, TheGiftPlantIsDescribedWithItsCountAndCanBeTakenOut) {
    cDialogEquip* d = open();
    // Puts the gift plant in the middle, slot 2, so that taking it out later has a gap to close.
    for (int plant : {0, 6, 2}) tapOn(d, card(plant));
    // The first argument tells an item (true) from a plant (false); the second is the index within
    // that kind.
    d->showDescription(false, 6);
    EXPECT_TRUE(isShown(d, "[s]MOUNT"));
    EXPECT_EQ(textOf(d, "lbNumber"), "3");
    d->showDescription(true, 3);
    EXPECT_TRUE(isShown(d, "lbNumber")) << "an item leaves the count as it was";
    EXPECT_EQ(textOf(d, "lbNameDesc"), text("TXT_NEW_ITEM_NAME_HAMMER"));
    d->showDescription(false, 1);
    EXPECT_FALSE(isShown(d, "[s]MOUNT"));
    EXPECT_FALSE(isShown(d, "lbNumber"));

    m_number_hoaMai = 7;
    // The stock appears twice, on the card and on its copy in the slot. Changing the global does
    // not redraw either, so this call has to update both.
    d->refeshHoaMaiNumber();
    engine::Widget* giftCard = d->getWidgetFromLayoutRoot(card(6));
    engine::Widget* giftCopy =
        engine::findChildWidgetByName(d->getWidgetFromLayoutRoot("slotPlant2"), copyOf(card(6)));
    ASSERT_NE(giftCopy, nullptr);
    for (engine::Widget* shown : {giftCard, giftCopy})
        EXPECT_EQ(textOf(shown, "lbNumberPlant"), "7") << shown->name();

    // Takes the gift plant out and closes the gap, but its card stays hidden, whereas a plant
    // given back by a tap gets its card back.
    d->removeHoaMaiIfExist();
    EXPECT_EQ(plants(), (std::vector<int>{0, 2, -1, -1, -1, -1}));
    EXPECT_FALSE(isShown(d, card(6)));
}

TEST_F(LoadoutTest, OutsideTheClassicLevelTheGiftPlantIsNotOffered) {
    // Set before opening, as the offer depends on the game state. Plant 5 is checked as well, to
    // show that the other cards stay.
    currentState = STATE_ENDLESS;
    cDialogEquip* d = open();
    EXPECT_FALSE(isShown(d, card(6)));
    EXPECT_TRUE(isShown(d, card(5)));
}

TEST_F(LoadoutTest, TheCoinBalanceIsTheOneOfTheMomentTheDialogWasBuilt) {
    m_currentCoin = 1500;
    cDialogEquip* d = open();
    m_currentCoin = 900;
    // A second show() of the same instance does not read the balance again, so the label keeps
    // 1500 although 900 is left.
    cDialogEquip::getInstance()->show(scene, nullptr);
    EXPECT_EQ(textOf(d, "txtTotalCoin"), "1500");
    EXPECT_FALSE(isShown(d, "btnFormation"));

    // The next level builds a fresh one.
    cDialogEquip::destroyInstance();
    EXPECT_EQ(d->parent(), scene) << "the screen holding it keeps it until it goes";
    // The scene held the old dialog after the shared instance was dropped. This lets it go, so d
    // must not be used any more; the next getInstance() builds a new dialog that reads 900.
    d->removeFromParent();
    EXPECT_EQ(textOf(cDialogEquip::getInstance(), "txtTotalCoin"), "900");
}
