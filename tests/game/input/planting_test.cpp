// Planting by touch: a card tapped and then a cell tapped, or a card dragged
// onto a cell, on free, taken, crater, grave and off-board cells; the rows a
// level allows; the drag image and the highlights; a touch that began on a
// sun; and the pickups collected by touch.

#include <ostream>
#include <string>

#include "game/actors/cGraveStone.h"
#include "input_test_env.h"

namespace {

// Selection checks below compare m_typePlantSelected with this slot number, while plant checks use
// PLANT_GUN; a different loadout would need both looked at again.
constexpr int kGunSlot = 1;  // fightWithEveryPlant's loadout holds plant type t in slot t

// The first four kinds are touched at a cell's own point. OffTheLawn takes its point from
// offTheLawn(row) and has no cell to prepare.
enum class Cell { Free, Taken, Crater, Grave, OffTheLawn };
enum class Gesture { TapThenTap, Drag };

// One row of the table: how the cell is prepared, how it is touched, and which half of the
// assertions applies.
struct PlantingCase {
    const char* name;
    Cell cell;
    Gesture gesture;
    bool planted;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const PlantingCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

// Base for the plain tests and the parameterized ones. It carries no parameter itself, because
// TEST_F cannot run on a fixture with a parameter interface; the suites that need one derive from
// it.
class Planting : public InputTest {
  protected:
    // The gun's card to the point, by the gesture.
    void plantGun(StateGamePlay* level, Gesture gesture, engine::Vec2 at) {
        // Two separate touches here: the first must leave the card selected for the second to use.
        // The drag is a single touch that starts on the card and lifts at the point.
        if (gesture == Gesture::TapThenTap) {
            tap(plantCard(level, kGunSlot));
            tap(at);
        } else {
            drag(plantCard(level, kGunSlot), at);
        }
    }
    // Takes the column first, unlike insertPlantToGP and m_slot_plant.get, which take the row
    // first. It counts instead of stopping at the first match, so two plants stacked on one cell
    // would show up as 2.
    static int plantsOn(StateGamePlay* level, int col, int row) {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of plants whose column and row
        // both match.
        for (std::size_t i = 0; i < level->m_list_plants.size(); ++i)
            n += level->m_list_plants.at(i)->m_col == col && level->m_list_plants.at(i)->m_row == row;
        return n;
    }
};

class PlantingOnCells : public Planting, public ::testing::WithParamInterface<PlantingCase> {};

// Prepares one cell, tries to plant a gun on it by one gesture, then checks either the whole
// effect of planting or that nothing was spent.
TEST_P(PlantingOnCells, PlantsOnAFreeCellOnlyAndPaysOnlyThen) {
    const PlantingCase& c = GetParam();
    StateGamePlay* level = fightWithEveryPlant();
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->m_list_graves.size(), 0u) << "level 16 has grave stones";
    // Used by every case except the grave, which replaces both; off the lawn only the row matters.
    int col = 3, row = 1;
    switch (c.cell) {
        case Cell::Taken:
            // Row before column here, so the wall stands on column 3, row 1, the cell the touch
            // will aim at.
            level->insertPlantToGP(PLANT_WALL, row, col);
            break;
        case Cell::Crater:
            // The vector holds cell coordinates, column as x and row as y, not a point on the
            // screen.
            level->createHoleNuclear(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
            break;
        case Cell::Grave:
            // The cell is read from the level's first grave stone, so the case doesn't depend on
            // where the stones stand. The assertion on the list's size above makes index 0 valid.
            col = level->m_list_graves.at(0)->getCol();
            row = level->m_list_graves.at(0)->getRow();
            break;
        // A free cell and a point off the lawn need no preparation.
        default:
            break;
    }
    // Counted after the preparation, so the wall of the taken case is already included and only
    // the gesture can change the numbers.
    const std::size_t plantsBefore = level->m_list_plants.size();
    const int planted = plantsOn(level, col, row);
    // Sounds played during the setup are dropped, so the counts below belong to the gesture alone.
    recorder().clearCalls();
    plantGun(level, c.gesture, c.cell == Cell::OffTheLawn ? offTheLawn(row) : cellPoint(col, row));

    if (c.planted) {
        // This has to be an ASSERT, since the next line indexes the new element. A plant is
        // expected at the end of the list: with 0 plants before, the gun is at index 0.
        ASSERT_EQ(level->m_list_plants.size(), plantsBefore + 1);
        cPlant* gun = level->m_list_plants.at(plantsBefore);
        EXPECT_EQ(gun->m_type, PLANT_GUN);
        EXPECT_EQ(gun->m_col, col);
        EXPECT_EQ(gun->m_row, row);
        EXPECT_TRUE(m_slot_plant.get(row, col));
        // Both branches reckon from 1000 sun, so fightWithEveryPlant has to leave that amount.
        EXPECT_EQ(m_scoreSun, 1000 - MONEY_COST_PLANT[PLANT_GUN]);
        EXPECT_EQ(m_time_buy_plant_countdown[kGunSlot], BUY_COUNTDOWN_PLANT[PLANT_GUN]);
        EXPECT_TRUE(level->getLoadingBuy(kGunSlot)->isVisible()) << "the card cools down";
        // -1 stands for no card selected, so a successful planting uses up the selection.
        EXPECT_EQ(m_typePlantSelected, -1);
        EXPECT_FALSE(level->m_imgBuySelect->isVisible());
        EXPECT_EQ(played(SOUND_FERTILIZER), 1);
        EXPECT_EQ(level->m_numberPlanted, 1);
    } else {
        EXPECT_EQ(level->m_list_plants.size(), plantsBefore);
        // For the taken cell this is 1 before and after, the wall; for the other refused cases it
        // is 0. A gun stacked on the wall would make it 2.
        EXPECT_EQ(plantsOn(level, col, row), planted);
        EXPECT_EQ(m_scoreSun, 1000);
        EXPECT_EQ(m_time_buy_plant_countdown[kGunSlot], 0);
        EXPECT_EQ(m_typePlantSelected, kGunSlot) << "a refused cell leaves the card selected";
        EXPECT_EQ(played(SOUND_FERTILIZER), 0);
    }
    EXPECT_FALSE(level->m_slotHighLightCol->isVisible()) << "the lift takes the highlights away";
    EXPECT_EQ(level->m_buyPopup->getCurrent(), nullptr) << "and the drag image";
}

// Five kinds of cell by two gestures, with only the free cell expecting a plant. The lambda turns
// the names into test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cells, PlantingOnCells,
    ::testing::Values(PlantingCase{"TapOnAFreeCell", Cell::Free, Gesture::TapThenTap, true},
                      PlantingCase{"DragOntoAFreeCell", Cell::Free, Gesture::Drag, true},
                      PlantingCase{"TapOnAPlant", Cell::Taken, Gesture::TapThenTap, false},
                      PlantingCase{"DragOntoAPlant", Cell::Taken, Gesture::Drag, false},
                      PlantingCase{"TapOnACrater", Cell::Crater, Gesture::TapThenTap, false},
                      PlantingCase{"DragOntoACrater", Cell::Crater, Gesture::Drag, false},
                      PlantingCase{"TapOnAGraveStone", Cell::Grave, Gesture::TapThenTap, false},
                      PlantingCase{"DragOntoAGraveStone", Cell::Grave, Gesture::Drag, false},
                      PlantingCase{"TapOffTheLawn", Cell::OffTheLawn, Gesture::TapThenTap, false},
                      PlantingCase{"DragOffTheLawn", Cell::OffTheLawn, Gesture::Drag, false}),
    [](const ::testing::TestParamInfo<PlantingCase>& info) { return std::string(info.param.name); });

// Press, move and lift are sent one by one, because the image and the highlights exist only during
// the touch and have to be checked before it ends.
TEST_F(Planting, TheDragImageAndTheHighlightsFollowTheFingerAndGoOnTheLift) {
    StateGamePlay* level = fightWithEveryPlant();
    const engine::Vec2 over = cellPoint(4, 2), overTaken = cellPoint(5, 2);
    // Row 2, column 5 is the same cell as overTaken, whose point was built column first.
    level->insertPlantToGP(PLANT_WALL, 2, 5);
    press(plantCard(level, kGunSlot));
    move(over);
    // The pointer is kept because getCurrent returns null after the lift, while the node's parent
    // is still to be checked then. The node must therefore outlive its removal from the scene.
    engine::Node* image = level->m_buyPopup->getCurrent();
    ASSERT_EQ(image, level->m_buyPopup->getImage(PLANT_GUN));
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(anchorOf(image), over);
    EXPECT_TRUE(level->m_slotHighLightCol->isVisible());
    // The highlights cross on the cell under the finger.
    const engine::Vec2 crossing(level->m_slotHighLightCol->positionX(),
                                level->m_slotHighLightRow->positionY());
    // The highlights' positions are local to m_uiGamePlay, so the crossing is converted to world
    // space first. Cells are compared rather than points, as the finger may be anywhere within the
    // cell.
    EXPECT_EQ(StateGamePlay::convertFromPointToVec(level->m_uiGamePlay->toWorldSpace(crossing)),
              StateGamePlay::convertFromPointToVec(over));
    // Over a taken cell the image goes on following the finger and only the highlight disappears.
    move(overTaken);
    EXPECT_EQ(anchorOf(image), overTaken);
    EXPECT_FALSE(level->m_slotHighLightCol->isVisible()) << "no highlight over a cell the card cannot use";
    lift(overTaken);
    EXPECT_EQ(level->m_buyPopup->getCurrent(), nullptr);
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_EQ(level->m_list_plants.size(), 1u) << "the wall alone";
}

// Covers lifts that find no drag image to take away, first with no card selected and then on the
// card itself; neither may log an error.
TEST_F(Planting, ATapThatEndsBeforeAnyDragIsSafe) {
    StateGamePlay* level = fightWithEveryPlant();
    ASSERT_EQ(level->m_buyPopup->getCurrent(), nullptr);
    tap(cellPoint(2, 2));  // no card selected: nothing to drag, nothing to plant
    tap(plantCard(level, kGunSlot));
    EXPECT_EQ(level->m_buyPopup->getCurrent(), nullptr);
    EXPECT_EQ(logs.errors(), 0u);
}

// Exactly one of the two slots is set and the other is -1. The image is an index for getImage,
// with plant types and the popup's own constants sharing one range.
struct DragImageCase {
    const char* name;
    int plantSlot;  // -1: an item card
    int itemSlot;
    bool bombUpgrade;
    int image;
};
void PrintTo(const DragImageCase& c, std::ostream* out) {
    *out << c.name;
}
class DragImages : public Planting, public ::testing::WithParamInterface<DragImageCase> {};

// Drags one card over the lawn and compares the popup's current node with the one stored under the
// expected index.
TEST_P(DragImages, ShowTheSelectedCardsPicture) {
    const DragImageCase& c = GetParam();
    StateGamePlay* level = fightWithEveryPlant();
    // Every item gets a count of 5, so an item card is not tried with an empty stock.
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = 5;
    m_isUsingBombUp = c.bombUpgrade;
    // A plant slot of 0 is valid, hence the test for >= 0; the sunflower's case uses it.
    const engine::Vec2 card = c.plantSlot >= 0 ? plantCard(level, c.plantSlot) : itemCard(level, c.itemSlot);
    press(card);
    move(cellPoint(4, 1));
    engine::Node* expected = level->m_buyPopup->getImage(c.image);
    // Checked before the lift, which clears the current image and would make the comparison
    // meaningless.
    EXPECT_EQ(level->m_buyPopup->getCurrent(), expected);
    lift(cellPoint(4, 1));
    // Put back so that the upgrade doesn't reach later cases. The check above is an EXPECT, which
    // carries on after a failure, so this line still runs.
    m_isUsingBombUp = false;
}

// The loadout's items: 0 LIGHT, 1 GLOBAL, 2 HAMMER, 3 BOOST, 4 TANGLE RING.
INSTANTIATE_TEST_SUITE_P(
    Cards, DragImages,
    ::testing::Values(DragImageCase{"TheSunFlower", 0, -1, false, PLANT_SUN_FLOWER},
                      DragImageCase{"TheCarrot", 5, -1, false, PLANT_CARROT},
                      DragImageCase{"TheTomato", 4, -1, false, PLANT_TOMATO},
                      DragImageCase{"TheUpgradedTomato", 4, -1, true, cBuyPopup::IMAGE_TOMATO_UPGRADED},
                      DragImageCase{"TheLightItemsPlant", -1, 0, false, PLANT_LIGHT},
                      DragImageCase{"Boost", -1, 3, false, cBuyPopup::IMAGE_BOOST},
                      DragImageCase{"TangleRing", -1, 4, false, cBuyPopup::IMAGE_TANGLE_RING},
                      DragImageCase{"NoneForTheHammer", -1, 2, false, cBuyPopup::IMAGE_NONE},
                      DragImageCase{"NoneForTheLightning", -1, 1, false, cBuyPopup::IMAGE_NONE}),
    [](const ::testing::TestParamInfo<DragImageCase>& info) { return std::string(info.param.name); });

// Tries one column on every row with the same card. Row 0 is refused, rows 1, 2 and 3 take the
// plant, and the rows after them are refused.
TEST_F(Planting, LevelTwoPlantsOnItsThreeMiddleRowsOnly) {
    StateGamePlay* level = fight(2, 2);
    ASSERT_NE(level, nullptr);
    m_scoreSun = 1000;
    for (int row = 0; row < NUM_LANES; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // A planting on the previous row starts the card's countdown, which would stop the card
        // from being selected on this one.
        coolDownCards();
        tap(plantCard(level, 0));
        ASSERT_EQ(m_typePlantSelected, 0);
        tap(cellPoint(1, row));
        EXPECT_EQ(m_slot_plant.get(row, 1), row >= 1 && row <= 3);
        // A refused row leaves the card selected. Without this tap, the next pass's first tap
        // would put the card down instead of picking it up, and the ASSERT would fail.
        if (m_typePlantSelected != -1) tap(plantCard(level, 0));  // put the card down again
    }
}

TEST_F(Planting, LevelOnePlantsOnTheMiddleRowAndItsWavesWaitForTheSecondPlant) {
    StateGamePlay* level = fight(1, 1);
    ASSERT_NE(level, nullptr);
    // The tutorial has to leave step 0 before the cards are tried; the wait is limited to 400 so
    // that a stuck tutorial cannot hang the test.
    tickUntil([] { return cTutorial::getInstance()->getStep() != 0; }, 400);
    m_scoreSun = 1000;
    coolDownCards();
    tap(plantCard(level, 0));
    tap(cellPoint(2, 1));
    EXPECT_FALSE(m_slot_plant.get(1, 2)) << "a row the tutorial keeps free";
    // The card isn't tapped again, because the refusal on row 1 left it selected.
    tap(cellPoint(2, 2));
    EXPECT_TRUE(m_slot_plant.get(2, 2));
    EXPECT_FALSE(level->m_isWaveEnabled) << "one plant does not start the waves";
    EXPECT_EQ(cTutorial::getInstance()->getStep(), 2) << "the first gun brings the tutorial's sun";
    EXPECT_EQ(m_list_suns.size(), 1u);
    // The first planting started the card's countdown; without this reset the second plant could
    // not be chosen.
    coolDownCards();
    tap(plantCard(level, 0));
    tap(cellPoint(3, 2));
    EXPECT_TRUE(level->m_isWaveEnabled);
}

// --- selecting the cards ---------------------------------------------------------------------

TEST_F(Planting, CardsSelectNothingBeforeTheFightOrWhileReadyShows) {
    // The level is entered through the state change, so that the test can act during the preview,
    // before startBattle.
    m_level = 8;
    m_levelSave = 8;
    setGameStateWithLoading(STATE_GAME_PLAY);
    tickUntil([] { return runningLevel() != nullptr; }, 400);
    StateGamePlay* level = runningLevel();
    ASSERT_NE(level, nullptr);
    // Enough sun and no countdowns leave the stage of the game as the only reason for a card to be
    // refused.
    m_scoreSun = 1000;
    for (int i = 0; i < CARD_COUNTDOWN_SLOTS; ++i) m_time_buy_plant_countdown[i] = 0;
    tap(plantCard(level, 0));
    EXPECT_EQ(m_typePlantSelected, -1) << "during the preview";
    startBattle(level);
    // Guards the next check: if the animation were not playing, the tap would be tested in the
    // wrong stage.
    ASSERT_TRUE(m_gp_showReady.isPlaying());
    tap(plantCard(level, 0));
    EXPECT_EQ(m_typePlantSelected, -1) << "while \"showReady\" plays";
    tickUntil([] { return !m_gp_showReady.isPlaying(); }, 200);
    tap(plantCard(level, 0));
    EXPECT_EQ(m_typePlantSelected, 0);
}

// The two reasons for refusal are tried one at a time, so each has to be enough by itself.
TEST_F(Planting, ACardCoolingDownOrTooDearSelectsNothingAndASecondTapPutsItDown) {
    StateGamePlay* level = fightWithEveryPlant();
    // Sun is still plentiful here, so the countdown alone must refuse the card.
    m_time_buy_plant_countdown[kGunSlot] = 10;
    recorder().clearCalls();
    tap(plantCard(level, kGunSlot));
    EXPECT_EQ(m_typePlantSelected, -1);
    m_time_buy_plant_countdown[kGunSlot] = 0;
    // One sun short of the price, the closest amount that must still be refused, with the
    // countdown back at 0.
    m_scoreSun = MONEY_COST_PLANT[PLANT_GUN] - 1;
    tap(plantCard(level, kGunSlot));
    EXPECT_EQ(m_typePlantSelected, -1);
    EXPECT_FALSE(level->m_imgBuySelect->isVisible());
    // Covers both refused taps, since the recorder was cleared before the first. The count of 1
    // further down therefore belongs to the accepted tap alone.
    EXPECT_EQ(played(SOUND_GRASS_STEP), 0);

    m_scoreSun = 1000;
    tap(plantCard(level, kGunSlot));
    EXPECT_EQ(m_typePlantSelected, kGunSlot);
    EXPECT_TRUE(level->m_imgBuySelect->isVisible());
    EXPECT_EQ(played(SOUND_GRASS_STEP), 1);
    // The gun's card is not put down first; choosing another card replaces the selection directly.
    tap(plantCard(level, 0));
    EXPECT_EQ(m_typePlantSelected, 0) << "another card takes the selection";
    tap(plantCard(level, 0));
    EXPECT_EQ(m_typePlantSelected, -1) << "a second tap puts it down";
    EXPECT_FALSE(level->m_imgBuySelect->isVisible());
}

// --- a touch that begins on a sun ---------------------------------------------------------------

class SunUnderTheFinger : public Planting, public ::testing::WithParamInterface<int> {};

// The touch is the sun's from its start to its lift, whether the finger
// moves or not: the sun is collected and nothing is planted where it lifts.
TEST_P(SunUnderTheFinger, IsCollectedAndTheLiftOverAFreeCellPlantsNothing) {
    // The number of move steps between press and lift. Zero needs its own branch, where the finger
    // lifts elsewhere without any move being reported.
    const int moves = GetParam();
    StateGamePlay* level = fightWithEveryPlant();
    // A card must be selected beforehand, otherwise the lift over the free cell would plant
    // nothing anyway and the test would prove little.
    tap(plantCard(level, kGunSlot));
    ASSERT_EQ(m_typePlantSelected, kGunSlot);
    cSun* sun = addLyingSun(level, cellPoint(6, 3));
    const engine::Vec2 onSun = anchorOf(sun->getArmature());
    const engine::Vec2 free = cellPoint(2, 1);
    if (moves == 0) {
        press(onSun);
        lift(free);
    } else {
        drag(onSun, free, moves);
    }
    EXPECT_EQ(sun->getState(), cSun::STATE_COLLECT);
    // Row 1, column 2 is the cell of the point built as cellPoint(2, 1).
    EXPECT_FALSE(m_slot_plant.get(1, 2));
    EXPECT_EQ(level->m_list_plants.size(), 0u);
    EXPECT_EQ(m_typePlantSelected, kGunSlot) << "the card stays selected for the next touch";
    EXPECT_EQ(level->m_buyPopup->getCurrent(), nullptr);
    // The same cell then accepts the same card, which shows that the earlier refusal came from the
    // touch and not from the cell, the price or a countdown.
    tap(free);
    EXPECT_TRUE(m_slot_plant.get(1, 2)) << "the next touch plants";
}

// No move, a single jump and a gradual drag.
INSTANTIATE_TEST_SUITE_P(Moves, SunUnderTheFinger, ::testing::Values(0, 1, 5));

// --- pickups ------------------------------------------------------------------------------------

TEST_F(Planting, SunsCoinsAndRawItemsAreCollectedByATouchOrASweep) {
    StateGamePlay* level = fightWithEveryPlant();
    // Starting from zero makes the final sum exactly the three suns collected here.
    m_scoreSun = 0;
    cSun* tapped = addLyingSun(level, cellPoint(5, 1));
    cSun* swept1 = addLyingSun(level, cellPoint(3, 3));
    cSun* swept2 = addLyingSun(level, cellPoint(7, 3));
    tap(anchorOf(tapped->getArmature()));
    EXPECT_EQ(tapped->getState(), cSun::STATE_COLLECT);
    // The tap must take only the sun under it, which also leaves this one for the sweep.
    EXPECT_EQ(swept1->getState(), cSun::STATE_LAWN);
    // A finger that goes down between them and sweeps across collects both.
    drag(cellPoint(0, 4), anchorOf(swept2->getArmature()), 16);
    // The drag ends on the sun at column 7, so this one at column 3 can only be met along the way;
    // the 16 steps put touch points between the two ends.
    EXPECT_EQ(swept1->getState(), cSun::STATE_COLLECT);
    EXPECT_EQ(swept2->getState(), cSun::STATE_COLLECT);

    const int coins = m_currentCoin;
    level->createCoin(10, cellPoint(6, 0));
    cCoin* coin = lastCoin(level);
    ASSERT_NE(coin, nullptr);
    tick(70);  // it jumps out and lies down
    tap(anchorOf(coin->getArmature()));
    EXPECT_EQ(coin->getState(), cCoin::STATE_FLYING);

    cRawItem* eye = addRawItem(level, 0, cellPoint(2, 4));
    tick(70);
    // Read after the item has settled and before the tap, so the difference at the end is this one
    // item.
    const int eyes = m_raw_items_number[0];
    tap(anchorOf(eye->getArmature()));
    EXPECT_EQ(eye->getState(), cRawItem::STATE_FLYING);

    // The states above show only that each pickup has been taken; the counters are compared after
    // time for the flights to finish.
    tick(120);
    EXPECT_EQ(m_scoreSun, 3 * cSun::SUN_VALUE);
    EXPECT_EQ(m_currentCoin, coins + 10);
    EXPECT_EQ(m_raw_items_number[0], eyes + 1);
}

// Checks both sides of the limit: the bungee is still there after 10 taps and killed by the next.
TEST_F(Planting, ABungeeDiesOnTheEleventhTap) {
    StateGamePlay* level = fightWithEveryPlant();
    FakeZombie* bungee = addZombie(level, 6, 2, cellPoint(3, 2).x);
    tick();
    // The point is read once, after a tick, and reused for all eleven taps, so the test relies on
    // the bungee staying under it.
    const engine::Vec2 on = pictureOf(bungee->getBody());
    for (int i = 0; i < 10; ++i) tap(on);
    EXPECT_FALSE(bungee->isDeadandRemove()) << "ten taps";
    tap(on);
    EXPECT_EQ(bungee->m_state, cZombie::STATE_KILLED);
}
