// The lawn's geometry, its cell and lane arrays and the protocols through
// which actors meet on them: the damage inbox, the per-frame lane flags and
// the refusal of cells and lanes off the board.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/GameHelpers.h"
#include "engine/log.h"
#include "engine/node.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/StateGamePlay.h"
#include "scene_test.h"

namespace {

// Fixture for the tests that write to the cell and lane arrays. Those arrays outlive a single
// test, so the board is reset on the way in and again on the way out, and what one test leaves
// behind cannot change the result of the next.
class Board : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        resetLawnBoard();
    }
    // Mirrors SetUp in reverse: the board is reset and the autorelease pool drained while the
    // scene of the base fixture still stands, and the base is torn down last.
    void TearDown() override {
        resetLawnBoard();
        engine::AutoreleasePool::drain();
        SceneTest::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so the capture starts afresh every
    // time and a test can compare errors() with an exact number.
    engine::LogCapture logs;
};

// --- where things are ----------------------------------------------------------------

struct CentreCase {
    int col, row;
    float x, y;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the struct. With it a failing case is named by its cell instead of being dumped as bytes.
void PrintTo(const CentreCase& c, std::ostream* out) {
    *out << "column " << c.col << ", row " << c.row;
}
class CellCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CellCentre, IsWhereActorsOfTheCellSit) {
    const CentreCase& c = GetParam();
    const engine::Vec2 p = cellCentre(engine::Vec2(static_cast<float>(c.col), static_cast<float>(c.row)));
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
    // The global helper gives the same point.
    EXPECT_EQ(convertIndexToPos(engine::Vec2(static_cast<float>(c.col), static_cast<float>(c.row))), p);
}

// The expected points follow x = 223 + 65 * column and y = 387 - 81 * row. Column 3, row 1 gives
// 223 + 195 = 418 and 387 - 81 = 306. Since y grows upwards, row 0 is the top lane and row 4 the
// bottom one.
INSTANTIATE_TEST_SUITE_P(Corners, CellCentre,
                         ::testing::Values(CentreCase{0, 0, 223, 387},  // top left
                                           CentreCase{8, 0, 743, 387},  // top right
                                           CentreCase{0, 4, 223, 63},   // bottom left
                                           CentreCase{8, 4, 743, 63},   // bottom right
                                           CentreCase{3, 1, 418, 306}));

struct ColumnCase {
    const char* why;
    float x;
    int column;
};
void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.why;
}
class MovingActorColumn : public ::testing::TestWithParam<ColumnCase> {};

// The expected columns are (x - 223) / 65 cut toward zero, not rounded down. At x 158.5 the
// quotient is about -0.99 and becomes 0, while x 158 gives exactly -1. Column 0 therefore spans
// 130 pixels, from just above 158 to just below 288, and the other columns 65.
TEST_P(MovingActorColumn, TruncatesTowardZero) {
    const ColumnCase& c = GetParam();
    EXPECT_EQ(columnAtX(c.x), c.column);
    // A column is returned even when it lies outside the lawn, such as 10 for x 900, so callers
    // need isColumnOnBoard before they index a cell with it.
    EXPECT_EQ(isColumnOnBoard(columnAtX(c.x)), c.column >= 0 && c.column <= 8);
}

INSTANTIATE_TEST_SUITE_P(Edges, MovingActorColumn,
                         ::testing::Values(ColumnCase{"column 0 reaches left to just above 158", 158.5f, 0},
                                           ColumnCase{"x 158 is left of the board", 158.f, -1},
                                           ColumnCase{"between the lost line and column 0", 150.f, -1},
                                           ColumnCase{"x 270 is still column 0", 270.f, 0},
                                           ColumnCase{"column 0 ends just below 288", 287.9f, 0},
                                           ColumnCase{"x 288 starts column 1", 288.f, 1},
                                           ColumnCase{"column 1 is 65 wide", 352.9f, 1},
                                           ColumnCase{"column 8 ends just below 808", 807.9f, 8},
                                           ColumnCase{"x 808 is right of the board", 808.f, 9},
                                           ColumnCase{"a zombie walking in", 900.f, 10}));

struct TouchCase {
    const char* why;
    float x, y;
    // The pair is all or nothing: a touch outside on one axis gives -1 for both, as x 775 does
    // although its y of 200 is within the rows.
    int col, row;  // -1, -1: no cell
};
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.why;
}
class TouchCell : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchCell, IsOnTheOffsetGridOrNone) {
    const TouchCase& c = GetParam();
    const engine::Vec2 cell = StateGamePlay::convertFromPointToVec(engine::Vec2(c.x, c.y));
    EXPECT_EQ(cell, engine::Vec2(static_cast<float>(c.col), static_cast<float>(c.row)));
    // The refusal value is itself no cell, so the check applies only to touches that hit one. Note
    // the order of arguments: isCellOnBoard takes the row first, while the vector holds the column
    // in x.
    if (c.col >= 0) {
        EXPECT_TRUE(isCellOnBoard(c.row, c.col));
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, TouchCell,
                         ::testing::Values(TouchCase{"x 189.5 truncates into column 0", 189.5f, 400, 0, 0},
                                           TouchCase{"the top-left corner", 190, 420, 0, 0},
                                           TouchCase{"y 420.5 truncates into row 0", 300, 420.5f, 1, 0},
                                           TouchCase{"x 255 starts column 1, y 339 row 1", 255, 339, 1, 1},
                                           TouchCase{"the last point of column 8 and row 4", 774.9f, 15.1f, 8,
                                                     4},
                                           TouchCase{"x 775 is right of the board", 775, 200, -1, -1},
                                           TouchCase{"y 15 is below the board", 400, 15, -1, -1},
                                           TouchCase{"x 189 is left of it", 189, 300, -1, -1},
                                           TouchCase{"y 421 is above it", 300, 421, -1, -1},
                                           // Far off the screen: no offset is taken that no int holds.
                                           TouchCase{"a script's x of -1e10", -1e10f, 300, -1, -1},
                                           TouchCase{"a script's y of 1e10", 300, 1e10f, -1, -1},
                                           TouchCase{"an infinite x", INFINITY, 300, -1, -1},
                                           TouchCase{"a NaN y", 300, NAN, -1, -1}));

struct LineCase {
    const char* why;
    // The predicate is part of the case, so one table covers lines that are crossed leftwards (140
    // and 200) and one that is crossed rightwards (820).
    bool (*test)(float);
    float x;
    bool crossed;
};
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.why;
}
class XThreshold : public ::testing::TestWithParam<LineCase> {};

// Each line is tried exactly on its value and a tenth of a pixel beyond it, which tells a strict
// comparison from an inclusive one.
TEST_P(XThreshold, IsCrossedOnlyStrictlyBeyondIt) {
    EXPECT_EQ(GetParam().test(GetParam().x), GetParam().crossed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, XThreshold,
    ::testing::Values(LineCase{"a zombie at 140 is still in", hasCrossedLawn, 140.f, false},
                      LineCase{"a zombie below 140 is lost", hasCrossedLawn, 139.9f, true},
                      LineCase{"a puzzle zombie at 200 is not at the brain", hasReachedBigBrain, 200.f,
                               false},
                      LineCase{"below 200 it is", hasReachedBigBrain, 199.9f, true},
                      LineCase{"a bullet at 820 flies on", isBulletPastLawn, 820.f, false},
                      LineCase{"above 820 it is gone", isBulletPastLawn, 820.1f, true}));

// The first argument must be greater than the target's x minus 30 and less than the target's x.
// For a target at 500 that is 470 to 500, with 470 and 500 themselves outside.
TEST(HitWindow, IsThe30PixelsBehindTheTargetBothEndsExcluded) {
    EXPECT_FALSE(isInHitWindow(470.f, 500.f));
    EXPECT_TRUE(isInHitWindow(470.5f, 500.f));
    EXPECT_TRUE(isInHitWindow(499.9f, 500.f));
    EXPECT_FALSE(isInHitWindow(500.f, 500.f));
    EXPECT_FALSE(isInHitWindow(510.f, 500.f));
}

// --- the arrays -------------------------------------------------------------------------

TEST_F(Board, TwoBitesInAFrameAddUpAndThePlantTakesThemOnce) {
    m_lost_health_plant.add(2, 3, 1);    // a zombie arrives and starts eating
    m_lost_health_plant.add(2, 3, 100);  // its bite
    m_lost_health_plant.add(2, 3, 100);  // a second zombie's bite
    // take() returns the sum, 1 + 100 + 100, and empties the cell in the same call. A second
    // take() in the frame gets 0, so no bite is counted twice.
    EXPECT_EQ(m_lost_health_plant.take(2, 3), 201);
    EXPECT_EQ(m_lost_health_plant.get(2, 3), 0);
    EXPECT_EQ(m_lost_health_plant.take(2, 3), 0);
}

TEST_F(Board, TheShovelOverwritesTheBitesOfTheFrame) {
    m_lost_health_plant.add(0, 8, 200);
    // set() replaces what add() has gathered: the result is 99999, not 100199.
    m_lost_health_plant.set(0, 8, DamageInbox::SHOVEL_DAMAGE);
    EXPECT_EQ(m_lost_health_plant.take(0, 8), 99999);
}

// Writing by one kind of access and reading by the other pins the layout: row 1, column 2 is 1 * 9
// + 2 = 11, and the last cell is 4 * 9 + 8 = 44. The read of row 2, column 1, which is cell 19,
// would be true if row and column were swapped.
TEST_F(Board, CellsAreIndexedRowTimesNinePlusColumn) {
    m_slot_plant.set(1, 2, true);
    EXPECT_TRUE(m_slot_plant.getAt(11));
    m_slot_plant.setAt(44, true);
    EXPECT_TRUE(m_slot_plant.get(4, 8));
    EXPECT_FALSE(m_slot_plant.get(2, 1));
}

// Lane flags live for one frame, but plants and damage not yet taken have to survive
// clearLaneFlags().
TEST_F(Board, TheFrameClearsOnlyTheLaneFlags) {
    m_enemy_in_lane.set(1, 1, true);
    m_balloon_in_lane.set(3, 0, true);
    m_slot_plant.set(1, 1, true);
    m_lost_health_plant.add(1, 1, 100);
    clearLaneFlags();
    EXPECT_FALSE(m_enemy_in_lane.get(1, 1));
    EXPECT_FALSE(m_balloon_in_lane.get(3, 0));
    EXPECT_TRUE(m_slot_plant.get(1, 1));
    EXPECT_EQ(m_lost_health_plant.get(1, 1), 100);
}

// Only the last cell, 44, is filled before the reset, so a loop that stopped short would be
// noticed. Brain damage and car flags are outside what resetVariableGame() clears.
TEST_F(Board, ALevelsSetUpClearsEveryCellButLeavesBrainsAndCars) {
    for (CellArray<bool>* a :
         {&m_slot_plant, &m_slot_nuclear, &m_slot_tangle, &m_enemy_in_lane, &m_balloon_in_lane})
        a->set(4, 8, true);
    m_lost_health_plant.add(4, 8, 5);
    m_lost_health_brain.add(2, 100);
    m_slot_have_car[2] = false;
    resetVariableGame();
    for (int cell = 0; cell < NUM_CELLS; ++cell) {
        EXPECT_FALSE(m_slot_plant.getAt(cell) || m_slot_nuclear.getAt(cell) || m_slot_tangle.getAt(cell) ||
                     m_enemy_in_lane.getAt(cell) || m_balloon_in_lane.getAt(cell));
        EXPECT_EQ(m_lost_health_plant.getAt(cell), 0);
    }
    EXPECT_EQ(m_lost_health_brain.get(2), 100);
    EXPECT_FALSE(m_slot_have_car[2]);
}

struct OffBoardCase {
    int row, col;
};
void PrintTo(const OffBoardCase& c, std::ostream* out) {
    *out << "row " << c.row << ", column " << c.col;
}
// Board already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base and make the fixture ambiguous.
class OffTheBoard : public Board, public ::testing::WithParamInterface<OffBoardCase> {};

TEST_P(OffTheBoard, IsRefusedWithALogLineAndWritesNothing) {
    const auto [row, col] = GetParam();
    EXPECT_FALSE(m_slot_plant.set(row, col, true));
    EXPECT_FALSE(m_enemy_in_lane.get(row, col));
    EXPECT_FALSE(m_lost_health_plant.add(row, col, 100));
    EXPECT_EQ(m_lost_health_plant.take(row, col), 0);
    // One line for each of the four calls above, reads included. The count is checked before the
    // loop below makes further calls.
    EXPECT_EQ(logs.errors(), 4u);
    EXPECT_TRUE(logs.contains("m_slot_plant: refused to write cell (row " + std::to_string(row)));
    for (int cell = 0; cell < NUM_CELLS; ++cell) {
        EXPECT_FALSE(m_slot_plant.getAt(cell)) << "cell " << cell;
        EXPECT_EQ(m_lost_health_plant.getAt(cell), 0) << "cell " << cell;
    }
}

// Row and column have to be checked separately. Row 0, column 9 would be index 9 and row 2, column
// 12 index 30, both valid cells of other lanes if only the index were tested.
INSTANTIATE_TEST_SUITE_P(Cells, OffTheBoard,
                         ::testing::Values(OffBoardCase{5, 0}, OffBoardCase{-1, 0}, OffBoardCase{0, 9},
                                           OffBoardCase{0, -1}, OffBoardCase{2, 12}));

// Five refused calls, each with one log line: two by cell index, two by lane of the brain inbox
// and one for a lane node.
TEST_F(Board, CellIndicesAndLanesOffTheBoardAreRefusedToo) {
    EXPECT_FALSE(m_slot_nuclear.setAt(45, true));
    EXPECT_FALSE(m_slot_nuclear.getAt(-1));
    EXPECT_FALSE(m_lost_health_brain.add(5, 100));
    EXPECT_EQ(m_lost_health_brain.take(-1), 0);
    EXPECT_EQ(laneNode(5), nullptr);
    EXPECT_EQ(logs.errors(), 5u);
    for (int lane = 0; lane < NUM_LANES; ++lane) EXPECT_EQ(m_lost_health_brain.get(lane), 0);
}

// Lane 4 is the lowest on the screen and gets the highest order, 905, so its actors cover those of
// the lane above where they overlap.
TEST_F(Board, LaneNodesDrawLowerLanesOverTheOnesAbove) {
    engine::RefPtr<engine::Node> game(engine::Node::create());
    createLaneNodes(game.get());
    ASSERT_EQ(game->childCount(), static_cast<std::size_t>(NUM_LANES));
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        ASSERT_NE(laneNode(lane), nullptr);
        EXPECT_EQ(laneNode(lane)->zOrder(), 901 + lane);
        EXPECT_EQ(game->children()[static_cast<std::size_t>(lane)], laneNode(lane));
    }
    // Releasing also takes the nodes off their parent. Asking for a valid lane afterwards gives
    // null without a log line, unlike asking for a lane off the board.
    releaseLaneNodes();
    EXPECT_EQ(game->childCount(), 0u);
    EXPECT_EQ(laneNode(0), nullptr);
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
