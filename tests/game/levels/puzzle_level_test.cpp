#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/MinigameGlobals.h"
#include "engine/random.h"
#include "level_test_env.h"

namespace {

struct Cell {
    int type, row, col;
    bool operator==(const Cell& o) const { return type == o.type && row == o.row && col == o.col; }
};

std::vector<Cell> cells() {
    std::vector<Cell> out;
    for (const CellInfo& c : s_level_info.m_cells) out.push_back({c.m_type, c.m_row, c.m_col});
    return out;
}

class FixedRandom : public engine::Random {
  public:
    explicit FixedRandom(uint32_t value) : value_(value) {}
    uint32_t nextU32() override { return value_; }

  private:
    uint32_t value_;
};

}  // namespace

class PuzzleLevel : public LevelDataTest {};

TEST_F(PuzzleLevel, FixedPlantsSkipCellsOffTheBoardOrOfNoPuzzleType) {
    ASSERT_TRUE(LoadMiniGameLevel(0));
    EXPECT_EQ(s_level_info.m_line, 4);
    EXPECT_EQ(s_level_info.m_random, 0);
    const bool expectedButtons[6] = {true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s_level_info.m_zombieEnabled[i], expectedButtons[i]) << i;
    EXPECT_EQ(cells(), (std::vector<Cell>{{1, 0, 2}, {3, 4, 8}}));
    EXPECT_TRUE(logs.contains("levels/level0.xml: plant 1: row 7 is outside 0..4; skipped"));
    EXPECT_TRUE(logs.contains("levels/level0.xml: plant 2: plant type 5 is outside 0..4; skipped"));
    EXPECT_TRUE(logs.contains("levels/level0.xml: plant 3: column -1 is outside 0..8; skipped"));
}

TEST_F(PuzzleLevel, ASecondPlantOnACellAndADrawWithoutAPoolAreSkipped) {
    ASSERT_TRUE(LoadMiniGameLevel(5));
    EXPECT_EQ(cells(), (std::vector<Cell>{{1, 2, 4}, {3, 3, 5}}));
    EXPECT_TRUE(logs.contains("levels/level5.xml: plant 1: cell (2, 4) already holds a plant; skipped"));
    EXPECT_TRUE(logs.contains("levels/level5.xml: plant 2: plant type -1 is outside 0..4; skipped"));
    EXPECT_EQ(logs.errors(), 2u);
}

TEST_F(PuzzleLevel, ARandomBlockFillsRowByRowUsingEachTypeAsOftenAsThePoolHoldsIt) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::seedGlobal(seed);
        ASSERT_TRUE(LoadMiniGameLevel(1));
        EXPECT_EQ(s_level_info.m_rows, 2);
        EXPECT_EQ(s_level_info.m_cols, 3);
        std::vector<Cell> got = cells();
        ASSERT_EQ(got.size(), 6u);
        std::map<int, int> perType;
        for (size_t i = 0; i < got.size(); ++i) {
            // Three columns to a row: cell 4 is row 4 / 3 = 1, column 4 % 3 = 1.
            EXPECT_EQ(got[i].row, static_cast<int>(i / 3));
            EXPECT_EQ(got[i].col, static_cast<int>(i % 3));
            ++perType[got[i].type];
        }
        // The seed may change the order but not the counts: one of type 0, two of type 1 and three
        // of type 4 fill the six cells, since a drawn plant is used up.
        EXPECT_EQ(perType, (std::map<int, int>{{0, 1}, {1, 2}, {4, 3}})) << "seed " << seed;
    }
}

TEST_F(PuzzleLevel, AMinusOneTypeIsDrawnFromThePoolWhereItStands) {
    ASSERT_TRUE(LoadMiniGameLevel(2));
    EXPECT_EQ(cells(), (std::vector<Cell>{{2, 0, 0}, {4, 1, 1}, {3, 2, 2}}));
    EXPECT_EQ(logs.errors(), 0u);
}

struct ShortPoolCase {
    int level;
    size_t cells;
    const char* logged;
};

class ShortPool : public PuzzleLevel, public ::testing::WithParamInterface<ShortPoolCase> {};

TEST_P(ShortPool, DrawsBeyondThePoolLeaveCellsEmptyWithALogLine) {
    // The largest draw the engine makes used to be the riskiest index.
    engine::Random::setGlobal(std::make_unique<FixedRandom>(0xFFFFFFFFu));
    const ShortPoolCase& c = GetParam();
    ASSERT_TRUE(LoadMiniGameLevel(c.level));
    // A short pool does not fail the load; the level just ends up with fewer cells.
    EXPECT_EQ(s_level_info.m_cells.size(), c.cells);
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShortPool,
                         ::testing::Values(ShortPoolCase{3, 3, "more plants than the pool"},
                                           ShortPoolCase{
                                               4, 2, "levels/level4.xml: plant 1 draws from an empty pool"}));

struct EmptyLevelCase {
    const char* folder;
    int level;
};

class EmptyPuzzleLevel : public PuzzleLevel, public ::testing::WithParamInterface<EmptyLevelCase> {};

TEST_P(EmptyPuzzleLevel, AMissingOrBrokenFileGivesAnEmptyLevel) {
    // Leftovers of an earlier level are set up here, so the checks below show that a failed load
    // clears them rather than leaving the old level standing.
    s_level_info.m_line = 3;
    s_level_info.m_random = 1;
    for (bool& b : s_level_info.m_zombieEnabled) b = true;
    s_level_info.m_cells.push_back(CellInfo{1, 1, 1});
    // SetUp chose "good"; this moves the search to the case's own folder before the load.
    use(GetParam().folder);
    EXPECT_FALSE(LoadMiniGameLevel(GetParam().level));
    EXPECT_EQ(s_level_info.m_line, 0);
    EXPECT_EQ(s_level_info.m_random, 0);
    for (bool b : s_level_info.m_zombieEnabled) EXPECT_FALSE(b);
    EXPECT_TRUE(s_level_info.m_cells.empty());
    EXPECT_EQ(logs.errors(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, EmptyPuzzleLevel,
                         ::testing::Values(EmptyLevelCase{"good", 9}, EmptyLevelCase{"broken", 0}));

struct MoneyCase {
    int actors;
    int step;   // size of each slice
    int count;  // slices, one number each
};

class MoneyList : public LevelDataTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyList, OneNumberFromEachTenthOfTheActors) {
    const MoneyCase& c = GetParam();
    for (uint32_t draw : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        engine::Random::setGlobal(std::make_unique<FixedRandom>(draw));
        // Old entries must go: the size check fails if the new numbers are added behind these.
        m_random_zombie_money = {7, 7, 7};
        generateRandomList(c.actors);
        ASSERT_EQ(m_random_zombie_money.size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            // Slice i runs from step * i up to, but not including, step * (i + 1), so the numbers
            // rise and none repeats.
            EXPECT_GE(m_random_zombie_money[static_cast<size_t>(i)], c.step * i) << "draw " << draw;
            EXPECT_LT(m_random_zombie_money[static_cast<size_t>(i)], c.step * (i + 1)) << "draw " << draw;
        }
    }
}

// count is actors / 10 and step is actors / count, both rounded down: 45 gives 4 slices of 11,
// covering 0 to 43, so 44 is never picked. Below ten actors there is no slice and the list ends up
// empty.
INSTANTIATE_TEST_SUITE_P(Sizes, MoneyList,
                         ::testing::Values(MoneyCase{0, 0, 0}, MoneyCase{-4, 0, 0}, MoneyCase{9, 0, 0},
                                           MoneyCase{10, 10, 1}, MoneyCase{25, 12, 2}, MoneyCase{45, 11, 4}));
