// Every item by touch, with and without stock: LIGHT, CAR (a gone car's add
// button), GLOBAL (the bubble, its four seconds, its pause), HAMMER, BOOST,
// WATER and TANGLE RING. A use spends one and saves the stock at once; none in
// stock opens the shop at that item instead; a release does one thing; cards
// take no touch while paused, after the end or before the fight; and level 1
// lends what it shows as free.

#include <functional>
#include <ostream>
#include <string>

#include "engine/progress_timer.h"
#include "game/actors/cCar.h"
#include "game/actors/cGraveStone.h"
#include "game/states/LevelEnd.h"
#include "input_test_env.h"

namespace {

// Slot and plant type are the same number in this loadout.
const std::vector<int> kAllPlants = {0, 1, 2, 3, 4, 5};
// Two loadouts between them hold every item; the slot of each item below.
const std::vector<int> kLoadoutA = {0, 2, 3, 4, 6};  // LIGHT, GLOBAL, HAMMER, BOOST, TANGLE RING
// The position in the list is the slot on the panel, so one item can sit in different slots:
// GLOBAL, type 2, is in slot 1 of the first loadout and slot 3 of this one.
const std::vector<int> kLoadoutB = {1, 5, 0, 2, 3};  // CAR, WATER, LIGHT, GLOBAL, HAMMER

// Turns an item type into its slot, which is what the cards and the cool-down array are indexed
// by.
int slotIn(const std::vector<int>& loadout, int item) {
    for (std::size_t i = 0; i < loadout.size(); ++i)
        if (loadout[i] == item) return static_cast<int>(i);
    // For an item the loadout does not hold. The tests pair each item with a loadout that has it,
    // so -1 is not passed on as a slot.
    return -1;
}

}  // namespace

class Items : public InputTest {
  protected:
    StateGamePlay* fightWith(const std::vector<int>& loadout, int stock) {
        // Set before the level is entered, so the cards come up with this stock on them: a number,
        // or "+" for none.
        for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = stock;
        StateGamePlay* level = fightWithLoadout(kAllPlants, loadout);
        // Suns to spare and no cool-down, so a card that refuses a touch does so for the reason
        // under test. fightWithLoadout() leaves both to its caller.
        m_scoreSun = 1000;
        coolDownCards();
        return level;
    }
    engine::Vec2 card(StateGamePlay* level, const std::vector<int>& loadout, int item) {
        return itemCard(level, slotIn(loadout, item));
    }
    // The bubble's button, once its "show" has played.
    engine::Vec2 bubbleButton(StateGamePlay* level) {
        cButtonConfirm* bubble = level->m_buttonConfirm.get();
        // The bubble takes no yes during its entrance. The wait ends after 60 frames at most, and
        // the button is located afterwards, when it stands in its final place.
        tickUntil([bubble] { return bubble->CanStart(); }, 60);
        return centreOf(engine::findWidgetByName(bubble, "btnConfirm"));
    }
    // GLOBAL's card, then yes in the bubble.
    void startLightning(StateGamePlay* level, const std::vector<int>& loadout) {
        tap(card(level, loadout, StateGamePlay::ITEM_GLOBAL));
        // A failed assertion leaves this helper but not the test that called it, so callers check
        // m_isGlobalActive themselves.
        ASSERT_EQ(level->m_buttonConfirm->parent(), level) << "the bubble is up";
        tap(bubbleButton(level));
    }
    // Makes a lane's car count as used up. The car's state and the lane's flag are separate and
    // have to agree, and the tick lets the game react before the add button is tapped.
    cCar* goneCar(StateGamePlay* level, int lane) {
        cCar* car = level->m_list_cars.at(static_cast<std::size_t>(lane));
        car->setState(cCar::STATE_GONE);
        setSlotCar(lane, false);
        tick();
        return car;
    }
};

// --- each item, used with stock ----------------------------------------------------------------

struct UseCase {
    const char* name;
    int item;
    // Which of the two loadouts to bring. HAMMER is in both and is tested with the first.
    bool loadoutA;
};
// GoogleTest finds this by the argument's type and prints the name in failure messages in place of
// the raw bytes of the struct.
void PrintTo(const UseCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemUse : public Items, public ::testing::WithParamInterface<UseCase> {
  protected:
    // Uses the item the way the player does; true when its effect shows.
    bool use(StateGamePlay* level, const std::vector<int>& loadout, int item) {
        const engine::Vec2 cardAt = card(level, loadout, item);
        switch (item) {
            // The item becomes a plant of its own. The lawn starts empty, so it has to be the
            // single plant in the list, and column 3, row 1 is read back as (1, 3).
            case StateGamePlay::ITEM_LIGHT: {
                drag(cardAt, cellPoint(3, 1));
                return m_slot_plant.get(1, 3) && level->m_list_plants.size() == 1 &&
                       level->m_list_plants.at(0)->isLight();
            }
            // The card plays no part: a car is bought back with the button on its lane. The car's
            // state and the lane's flag must both return.
            case StateGamePlay::ITEM_CAR: {
                cCar* car = goneCar(level, 2);
                tap(centreOf(car->getAddButton()));
                return car->getState() == cCar::STATE_STAND && getSlotCar(2);
            }
            case StateGamePlay::ITEM_GLOBAL:
                startLightning(level, loadout);
                return level->m_isGlobalActive && level->m_timerGlobal != nullptr;
            case StateGamePlay::ITEM_HAMMER: {
                FakeZombie* zombie = addZombie(level, 0, 2, cellPoint(5, 2).x);
                zombie->m_shieldLost = true;  // a zombie without a helmet: the hammer kills it
                // One frame for the zombie to settle before its picture is used as a target.
                tick();
                tap(cardAt);
                tap(pictureOf(zombie->getBody()));
                return zombie->m_state == cZombie::STATE_KILLED && level->m_armHammer->isVisible();
            }
            case StateGamePlay::ITEM_BOOST: {
                cPlant* gun = level->insertPlantToGP(PLANT_GUN, 1, 2);
                drag(cardAt, cellPoint(2, 1));
                // A boost may be waiting, running or already counted when this is read, so a sign
                // of any of the three will do.
                return gun->m_isBoosting || gun->m_boostDelay > 0 || gun->m_boostCount > 0;
            }
            // Selects with one tap and uses with another, where BOOST and TANGLE RING are dragged,
            // so both ways of carrying an item are covered.
            case StateGamePlay::ITEM_WATER: {
                cPlant* gun = level->insertPlantToGP(PLANT_GUN, 1, 2);
                tap(cardAt);
                tap(cellPoint(2, 1));
                return gun->m_plantLevel == 2;
            }
            case StateGamePlay::ITEM_TANGLE_RING: {
                cPlant* gun = level->insertPlantToGP(PLANT_GUN, 1, 2);
                drag(cardAt, cellPoint(2, 1));
                // The ring is noted both on the plant and in the grid of the lawn, and the two
                // must agree.
                return gun->isHaveTangle() && m_slot_tangle.get(1, 2);
            }
            // An item type without a case of its own fails the test, since the caller expects
            // true.
            default:
                return false;
        }
    }
};

TEST_P(ItemUse, WithStockTakesEffectSpendsOneAndSavesTheStock) {
    const UseCase& c = GetParam();
    const std::vector<int>& loadout = c.loadoutA ? kLoadoutA : kLoadoutB;
    StateGamePlay* level = fightWith(loadout, 3);
    ASSERT_NE(level, nullptr);
    // use() has to come first: everything below reads what that one use left behind, starting from
    // a stock of 3.
    EXPECT_TRUE(use(level, loadout, c.item));
    EXPECT_EQ(stockOf(c.item), 2);
    EXPECT_EQ(savedStockOf(c.item), 2) << "saved when spent";
    // Still the full value, as no frame has counted it down since the use. It holds for CAR too,
    // although its use goes through the lane's button and not the card.
    EXPECT_EQ(m_time_buy_item_countdown[slotIn(loadout, c.item)], BUY_COUNTDOWN_ITEM[c.item]);
    EXPECT_EQ(m_typeItemSelected, -1) << "a use puts the card down";
    EXPECT_FALSE(m_isInShop);
    // The stock and the label are kept apart, so the label is read through its digit display to
    // see that it was refreshed.
    engine::Widget* label =
        engine::findChildWidgetByName(level->getButtonBuyItem(slotIn(loadout, c.item)), "[r]lbNumber");
    EXPECT_EQ(digitsOf(label), "2") << "the card shows the new stock";
}

TEST_P(ItemUse, WithoutStockTheCardOpensTheShopAndSpendsNothing) {
    const UseCase& c = GetParam();
    const std::vector<int>& loadout = c.loadoutA ? kLoadoutA : kLoadoutB;
    StateGamePlay* level = fightWith(loadout, 0);
    ASSERT_NE(level, nullptr);
    engine::Widget* label =
        engine::findChildWidgetByName(level->getButtonBuyItem(slotIn(loadout, c.item)), "[r]lbNumber");
    EXPECT_EQ(digitsOf(label), "+");
    recorder().clearCalls();
    if (c.item == StateGamePlay::ITEM_CAR) {
        tap(centreOf(goneCar(level, 2)->getAddButton()));
    } else {
        tap(card(level, loadout, c.item));
        EXPECT_EQ(played(SOUND_CLICK), 2) << "the card's click, and the shop's as it selects the item";
    }
    EXPECT_TRUE(m_isInShop);
    EXPECT_TRUE(m_isIGM);
    EXPECT_EQ(childCount(level, level->m_shopManager.get()), 1) << "one shop, once";
    EXPECT_EQ(level->m_buttonConfirm->parent(), nullptr) << "and nothing else";
    EXPECT_EQ(m_typeItemSelected, -1);
    EXPECT_EQ(stockOf(c.item), 0) << "never below none";
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ItemUse,
                         ::testing::Values(UseCase{"Light", StateGamePlay::ITEM_LIGHT, true},
                                           UseCase{"Car", StateGamePlay::ITEM_CAR, false},
                                           UseCase{"Global", StateGamePlay::ITEM_GLOBAL, true},
                                           UseCase{"Hammer", StateGamePlay::ITEM_HAMMER, true},
                                           UseCase{"Boost", StateGamePlay::ITEM_BOOST, true},
                                           UseCase{"Water", StateGamePlay::ITEM_WATER, false},
                                           UseCase{"TangleRing", StateGamePlay::ITEM_TANGLE_RING, true}),
                         [](const ::testing::TestParamInfo<UseCase>& info) {
                             // Makes the case's name the end of the test's name, as in
                             // ".../Light". GoogleTest accepts letters, digits and underscores
                             // there, so the names have no spaces.
                             return std::string(info.param.name);
                         });

// --- where an item does nothing -------------------------------------------------------------------

TEST_F(Items, AnItemOverACellWithoutAFittingPlantDoesNothingAndStaysSelected) {
    StateGamePlay* level = fightWith(kLoadoutB, 3);
    // Row first, then column: the tomato stands at cellPoint(3, 1) and the gun at cellPoint(3, 3),
    // two of the points tapped below.
    level->insertPlantToGP(PLANT_TOMATO, 1, 3);
    level->insertPlantToGP(PLANT_GUN, 3, 3);
    // The gun went in second and so has index 1. Raising it here leaves water nothing to do on it.
    level->m_list_plants.at(1)->levelUp();
    const int water = slotIn(kLoadoutB, StateGamePlay::ITEM_WATER);
    tap(itemCard(level, water));
    // An empty cell, the tomato, the raised gun and a point beside the lawn. The selection is
    // checked after each tap, so one refusal that dropped the card would show at once.
    for (const engine::Vec2& at : {cellPoint(5, 1), cellPoint(3, 1), cellPoint(3, 3), offTheLawn(1)}) {
        tap(at);
        EXPECT_EQ(m_typeItemSelected, water);
    }
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_WATER), 3)
        << "no water on an empty cell, a tomato or an upgraded gun";
    tap(itemCard(level, water));
    EXPECT_EQ(m_typeItemSelected, -1) << "a second tap on the card puts it down";
}

TEST_F(Items, ASecondTangleRingOnTheSamePlantDoesNothing) {
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    level->insertPlantToGP(PLANT_WALL, 2, 2);
    const int ring = slotIn(kLoadoutA, StateGamePlay::ITEM_TANGLE_RING);
    drag(itemCard(level, ring), cellPoint(2, 2));
    // Without this the second drag could fail because the card is cooling down, and the check on
    // the plant would not be reached.
    coolDownCards();
    drag(itemCard(level, ring), cellPoint(2, 2));
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_TANGLE_RING), 2);
    // Still selected, which shows that the card was picked up and that it was the plant that
    // turned the ring away.
    EXPECT_EQ(m_typeItemSelected, ring);
}

TEST_F(Items, TheHammerBreaksAGraveStoneWhenNoZombieIsUnderIt) {
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    // The test needs a grave the level has put up itself, and stops here if there is none.
    ASSERT_GT(level->m_list_graves.size(), 0u);
    cGraveStone* grave = level->m_list_graves.at(0);
    tap(card(level, kLoadoutA, StateGamePlay::ITEM_HAMMER));
    // No zombie was added, so the stone is what the hammer meets on this cell.
    tap(cellPoint(grave->getCol(), grave->getRow()));
    EXPECT_TRUE(grave->isRemoving());
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_HAMMER), 2);
}

// --- the cards' touches --------------------------------------------------------------------------

enum class Blocked { Paused, Over, BeforeTheFight };
void PrintTo(Blocked b, std::ostream* out) {
    *out << (b == Blocked::Paused ? "Paused" : b == Blocked::Over ? "Over" : "BeforeTheFight");
}
class ItemCardsBlocked : public Items, public ::testing::WithParamInterface<Blocked> {};

// Tries one card that opens a bubble and one that is carried to the lawn, as the two answer a
// touch in different ways.
TEST_P(ItemCardsBlocked, TakeNoTouch) {
    StateGamePlay* level = nullptr;
    // fightWith() would start the battle, so the level is entered by hand and left standing after
    // the loadout is chosen.
    if (GetParam() == Blocked::BeforeTheFight) {
        // The level and the save are read from these globals, so they are set before the state
        // changes.
        m_level = 16;
        m_levelSave = 20;
        setGameStateWithLoading(STATE_GAME_PLAY);
        // Loading is spread over frames. If the level is not running after 400 of them, the
        // assertion below ends the test.
        tickUntil([] { return runningLevel() != nullptr; }, 400);
        level = runningLevel();
        ASSERT_NE(level, nullptr);
        chooseLoadout(kAllPlants, kLoadoutA);
        ASSERT_FALSE(level->m_isBattleStarted);
        // Cool-down and stock are put in order here as well, so neither can be the reason a card
        // refuses the touch.
        for (int i = 0; i < CARD_COUNTDOWN_SLOTS; ++i) m_time_buy_item_countdown[i] = 0;
        for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = 3;
    } else {
        level = fightWith(kLoadoutA, 3);
        // Blocked after the cards are ready, so the pause or the end is the one thing that differs
        // from a level where they work.
        if (GetParam() == Blocked::Paused) setGamePause(true);
        if (GetParam() == Blocked::Over) m_isGameEnd = true;
    }
    tap(card(level, kLoadoutA, StateGamePlay::ITEM_GLOBAL));
    EXPECT_EQ(level->m_buttonConfirm->parent(), nullptr) << "no bubble";
    tap(card(level, kLoadoutA, StateGamePlay::ITEM_BOOST));
    EXPECT_EQ(m_typeItemSelected, -1);
    for (int i = 0; i < NUM_ITEMS; ++i) EXPECT_EQ(m_items_number[i], 3);
    // Put back for the tests that follow, since this flag is not part of the level object.
    m_isGameEnd = false;
}

// No naming function is given, so the cases are numbered 0 to 2 and PrintTo tells in the output
// which is which.
INSTANTIATE_TEST_SUITE_P(When, ItemCardsBlocked,
                         ::testing::Values(Blocked::Paused, Blocked::Over, Blocked::BeforeTheFight));

TEST_F(Items, ACardStillCoolingDownSelectsNothing) {
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    const int boost = slotIn(kLoadoutA, StateGamePlay::ITEM_BOOST);
    // Five frames left, and none runs before the tap, so the card is certain to be cooling down
    // still.
    m_time_buy_item_countdown[boost] = 5;
    tap(itemCard(level, boost));
    EXPECT_EQ(m_typeItemSelected, -1);
    EXPECT_FALSE(level->m_imgBuySelectItem->isVisible());
}

// --- GLOBAL --------------------------------------------------------------------------------------

TEST_F(Items, TheLightningFollowsTheFingerAndStrikesTheZombiesUnderIt) {
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    FakeZombie* zombie = addZombie(level, 0, 1, cellPoint(6, 1).x);
    tick();
    startLightning(level, kLoadoutA);
    ASSERT_TRUE(level->m_isGlobalActive);
    const engine::Vec2 on = pictureOf(zombie->getBody());
    // Begins away from the zombie, so the lightning is seen to appear under the finger before it
    // can hit anything.
    press(cellPoint(2, 3));
    EXPECT_TRUE(level->m_armLightning->isVisible());
    EXPECT_EQ(level->m_globalPoint, cellPoint(2, 3));
    move(on);
    EXPECT_EQ(anchorOf(level->m_armLightning), on);
    // No frame has run since the move, so the hits counted here come from the touch itself.
    const std::size_t hitsByTouch = zombie->hits.size();
    EXPECT_GE(hitsByTouch, 1u);
    EXPECT_EQ(zombie->hits.back().kind, cZombie::HIT_LIGHT);
    // The finger sends nothing during these frames; further hits must come from the level's own
    // update using the last point.
    tick(3);
    EXPECT_GT(zombie->hits.size(), hitsByTouch) << "a resting finger strikes every frame";
    lift(on);
    EXPECT_FALSE(level->m_armLightning->isVisible());
    // (0, 0) stands for no finger on the screen. With the point left behind, the update would go
    // on striking there.
    EXPECT_EQ(level->m_globalPoint, engine::Vec2(0, 0));
    const std::size_t afterLift = zombie->hits.size();
    tick(3);
    EXPECT_EQ(zombie->hits.size(), afterLift);
}

struct LightningTime {
    const char* name;
    int speed;
    // Frames spent in the pause menu after the first second; 0 leaves the pause out.
    int pausedFrames;
};
void PrintTo(const LightningTime& c, std::ostream* out) {
    *out << c.name;
}
class LightningLasts : public Items, public ::testing::WithParamInterface<LightningTime> {};

// Four seconds are 240 frames. The first 60 and the next 178 make 238, when it must still run;
// four more make 242, when it must be over. The bounds are the same at double speed, and the 90
// paused frames are not counted, so neither may shift the end.
TEST_P(LightningLasts, FourSecondsOfPlay) {
    const LightningTime& c = GetParam();
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    m_game_speed = c.speed;
    startLightning(level, kLoadoutA);
    ASSERT_TRUE(level->m_isGlobalActive);
    tick(60);
    if (c.pausedFrames > 0) {
        // Goes through the pause menu and not setGamePause(), so the menu's own way of stopping
        // and resuming the timer is what gets tested.
        level->showIGM(true);
        tick(c.pausedFrames);
        level->showIGM(false);
    }
    tick(4 * 60 - 60 - 2);
    EXPECT_TRUE(level->m_isGlobalActive) << "just before four seconds";
    tick(4);
    EXPECT_FALSE(level->m_isGlobalActive);
    EXPECT_EQ(level->m_timerGlobal, nullptr);
    EXPECT_EQ(level->m_armLightning, nullptr);
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_GLOBAL), 2);
    // Put back to normal speed, because the double-speed case would otherwise pass it on to the
    // next test.
    m_game_speed = 1;
}

INSTANTIATE_TEST_SUITE_P(Times, LightningLasts,
                         ::testing::Values(LightningTime{"AtNormalSpeed", 1, 0},
                                           LightningTime{"AtDoubleSpeed", 2, 0},
                                           LightningTime{"PausedTimeLeftOut", 1, 90}),
                         [](const ::testing::TestParamInfo<LightningTime>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Items, TheBubbleCancelledSpendsNothingAndTheCardWaitsForItsCoolDown) {
    StateGamePlay* level = fightWith(kLoadoutA, 3);
    const engine::Vec2 global = card(level, kLoadoutA, StateGamePlay::ITEM_GLOBAL);
    tap(global);
    cButtonConfirm* bubble = level->m_buttonConfirm.get();
    ASSERT_EQ(bubble->parent(), level);
    // The bubble and the card have different parents, so both points are turned into screen
    // coordinates before they are compared.
    const engine::Vec2 at = anchorOf(engine::findWidgetByName(bubble, "confirmLayout"));
    const engine::Vec2 cardAt =
        anchorOf(level->getButtonBuyItem(slotIn(kLoadoutA, StateGamePlay::ITEM_GLOBAL)));
    EXPECT_NEAR(at.x - cardAt.x, 95.f, 1.f) << "beside its card";
    tick(40);
    tap(cellPoint(4, 4));  // anywhere off the bubble's button
    // Time for the bubble to play its way out; it leaves the level at the end of that.
    tick(40);
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_FALSE(level->m_isGlobalActive);
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_GLOBAL), 3);

    // Works without another cool-down, because cancelling cost neither stock nor waiting time.
    startLightning(level, kLoadoutA);
    ASSERT_TRUE(level->m_isGlobalActive);
    // Lets the bubble go, so that finding it gone after the next tap means the card did not bring
    // it back.
    tick(40);
    tap(global);
    EXPECT_EQ(bubble->parent(), nullptr) << "not while the lightning runs";
    // With the 40 frames before, 340 have passed since the yes. The lightning ended at 240, so the
    // card's cool-down is now what refuses the tap.
    tick(300);
    ASSERT_FALSE(level->m_isGlobalActive);
    tap(global);
    EXPECT_EQ(bubble->parent(), nullptr) << "not while its card cools down";
}

// --- level 1 lends its items ----------------------------------------------------------------------

struct TutorialLoan {
    const char* name;
    int levelSave;  // a replay of level 1 brings the default loadout of the save
    int item;
};
void PrintTo(const TutorialLoan& c, std::ostream* out) {
    *out << c.name;
}
class LevelOneLends : public Items, public ::testing::WithParamInterface<TutorialLoan> {};

// Level 1 lets every item be used with none in stock and shows no number on
// its cards; what it shows as free costs nothing, and no stock goes below none.
TEST_P(LevelOneLends, EveryItemItShowsAsFree) {
    const TutorialLoan& c = GetParam();
    StateGamePlay* level = fight(1, c.levelSave);
    ASSERT_NE(level, nullptr);
    // Emptied after the level was entered, so the uses below have nothing to draw on.
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = 0;
    // Closes the tutorial first, so that its steps don't hold back the touches below.
    tap(centreOf(engine::findWidgetByName(level->m_panelTutorial, "btnStopTutorial")));
    tick(30);
    coolDownCards();
    // The game picked this loadout itself, so the slot is asked of the loadout dialog. The next
    // line stops the test if the item is not in it.
    const int slot = cDialogEquip::getItemIndexByType(c.item);
    ASSERT_GE(slot, 0);
    for (int i = 0; i < cDialogEquip::getNumberItemChosen(); ++i)
        EXPECT_EQ(digitsOf(engine::findChildWidgetByName(level->getButtonBuyItem(i), "[r]lbNumber")), "");
    if (c.item == StateGamePlay::ITEM_GLOBAL) {
        // startLightning() looks the slot up in a list, so the loadout the game chose is copied
        // into one, slot by slot.
        std::vector<int> loadout(static_cast<std::size_t>(cDialogEquip::getNumberItemChosen()));
        for (std::size_t i = 0; i < loadout.size(); ++i)
            loadout[i] = cDialogEquip::getItemTypeAtIndex(static_cast<int>(i));
        startLightning(level, loadout);
        EXPECT_TRUE(level->m_isGlobalActive);
    } else if (c.item == StateGamePlay::ITEM_CAR) {
        cCar* car = goneCar(level, 2);
        tap(centreOf(car->getAddButton()));
        EXPECT_EQ(car->getState(), cCar::STATE_STAND);
    } else {
        // BOOST and WATER come this way, and a fresh gun is a fitting target for both.
        level->insertPlantToGP(PLANT_GUN, 2, 2);
        drag(itemCard(level, slot), cellPoint(2, 2));
        EXPECT_EQ(m_typeItemSelected, -1) << "used";
    }
    EXPECT_EQ(stockOf(c.item), 0);
    // savedStockOf() gives -1 for a stock that was not saved, so 0 shows that the free use was
    // saved as well and did not take the number below none.
    EXPECT_EQ(savedStockOf(c.item), 0);
    EXPECT_FALSE(m_isInShop);
}

INSTANTIATE_TEST_SUITE_P(Items, LevelOneLends,
                         ::testing::Values(TutorialLoan{"BoostOnAFreshSave", 1, StateGamePlay::ITEM_BOOST},
                                           TutorialLoan{"WaterOnAFreshSave", 1, StateGamePlay::ITEM_WATER},
                                           TutorialLoan{"CarOnAReplay", 8, StateGamePlay::ITEM_CAR},
                                           TutorialLoan{"GlobalOnAReplay", 8, StateGamePlay::ITEM_GLOBAL}),
                         [](const ::testing::TestParamInfo<TutorialLoan>& info) {
                             return std::string(info.param.name);
                         });

// --- one thing per release ---------------------------------------------------------------------

TEST_F(Items, AReleaseDoesOneThingTheCarCardOpensTheShopAndTheLightningCardOnlyItsBubble) {
    StateGamePlay* level = fightWith(kLoadoutB, 3);
    tap(card(level, kLoadoutB, StateGamePlay::ITEM_CAR));
    // Stock is 3 here, so it is the card itself that leads to the shop and not an empty stock.
    EXPECT_TRUE(m_isInShop) << "the CAR card is a way to the shop";
    EXPECT_EQ(childCount(level, level->m_shopManager.get()), 1);
    EXPECT_EQ(m_typeItemSelected, -1) << "the CAR card is never carried to the lawn";
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_CAR), 3);
    // Closes the shop by hand: the first call ends the in-shop state and the second takes the shop
    // off the level. With it still up, the next card could not be touched.
    level->onCloseShop(nullptr);
    level->m_shopManager->removeFromParent();

    tap(card(level, kLoadoutB, StateGamePlay::ITEM_GLOBAL));
    // The card offers the bubble and stops there. With stock in hand the same release must not
    // open the shop too, nor select the card.
    EXPECT_EQ(level->m_buttonConfirm->parent(), level);
    EXPECT_FALSE(m_isInShop);
    EXPECT_EQ(m_typeItemSelected, -1) << "nor is the lightning's";
    EXPECT_EQ(stockOf(StateGamePlay::ITEM_GLOBAL), 3) << "nothing is spent before the yes";
}
