/*
 * Checks the endless mode's sheet as data, without running the game's loader. The sheet is read
 * once into a function-local static, grouped into levels by a second static, and shared by the
 * tests here. The plain tests look across levels: their order, their cells and how the price
 * grows. The parameterised suite repeats the row checks for each level number, so a failure names
 * its level.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "level_asset.h"
#include "stage_sheet.h"
#include "wave_rules.h"

namespace {

using namespace leveldata;

const Sheet& endlessSheet() {
    static const Sheet sheet = readSheet(levelAsset("raw/stageEndless.xml"));
    return sheet;
}

const SheetLevels& endless() {
    static const SheetLevels levels = levelsOf(endlessSheet(), 6);
    return levels;
}

std::string where(const WaveRow& r) {
    return "endless level " + std::to_string(r.level) + ", sheet row " + std::to_string(r.sheetRow);
}

// The coins the level's zombies are worth: the price of continuing the run later.
int continuePrice(const std::vector<WaveRow>& rows) {
    int coins = 0;
    for (const WaveRow& r : rows) {
        // An out-of-range type is left out so the coin table is not indexed past its ends;
        // RowsStayInsideTheTablesTheyIndex reports such a row. Three zombies worth 10 coins each
        // add 30.
        if (r.type >= 0 && r.type < kZombieTypes) coins += r.count * COIN_FROM_ZOMBIE[r.type];
    }
    return coins;
}

// A level the sheet lacks gives an empty list rather than a failure here. Its price is then 0,
// which fails the price test's strict comparison, and the row test asserts that the list is not
// empty.
const std::vector<WaveRow>& levelRows(int level) {
    static const std::vector<WaveRow> none;
    auto it = endless().levels.find(level);
    return it == endless().levels.end() ? none : it->second;
}

TEST(EndlessSheet, HoldsLevelsOneToSixEachInOneRunInOrder) {
    ASSERT_TRUE(endlessSheet().loaded) << endlessSheet().error;
    std::vector<int> expected(kEndlessLevels);
    std::iota(expected.begin(), expected.end(), 1);
    // Levels above six replay one of levels 3 to 6 at random, so all of them must exist.
    EXPECT_EQ(endless().order, expected);
}

TEST(EndlessSheet, WritesOutEveryCellTheLoaderReads) {
    ASSERT_TRUE(endlessSheet().loaded) << endlessSheet().error;
    for (const auto& [level, rows] : endless().levels) {
        EXPECT_LE(static_cast<int>(rows.size()), kMaxRowsPerLevel) << "endless level " << level;
        for (const WaveRow& r : rows) EXPECT_GE(r.cellsWritten, 6) << where(r);
    }
    for (const SheetRow& row : endlessSheet().rows)
        EXPECT_FALSE(row.usesCellIndex) << "sheet row " << row.sheetRow;
}

TEST(EndlessSheet, EachLevelCostsMoreToContinueUpToTheCap) {
    // Starting from 0 makes level 1 prove a price above zero; two neighbouring levels with equal
    // prices fail too.
    int previous = 0;
    for (int level = 1; level <= kEndlessLevels; ++level) {
        const int price = continuePrice(levelRows(level));
        EXPECT_GT(price, previous) << "endless level " << level;
        // Beyond the cap the deadline, and so the price, no longer grows.
        EXPECT_LE(price, kContinueCap) << "endless level " << level;
        previous = price;
    }
}

TEST(EndlessSheet, FirstLevelKeepsToTheZombiesMetWhenTheModeOpens) {
    // Below classic level 16 every run is endless level 1, so a player who has just
    // reached level 10 must be able to face it.
    for (const WaveRow& r : levelRows(1)) {
        if (r.type < 0 || r.type >= kZombieTypes) continue;
        EXPECT_LE(kFirstLevelOfType[r.type], kEndlessOpensAt) << where(r) << ": type " << r.type;
    }
}

class EndlessLevel : public ::testing::TestWithParam<int> {};

TEST_P(EndlessLevel, RowsStayInsideTheTablesTheyIndex) {
    const auto& rows = levelRows(GetParam());
    // Must stay fatal: the front() calls below need at least one row.
    ASSERT_FALSE(rows.empty()) << "endless level " << GetParam() << " has no rows";
    EXPECT_GE(rows.front().column5, 0);
    EXPECT_LE(rows.front().column5, kMaxFogColumns);
    int flags = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const WaveRow& r = rows[i];
        EXPECT_GE(r.type, 0) << where(r);
        EXPECT_LT(r.type, kZombieTypes) << where(r);
        if (r.levelWritten) {
            EXPECT_TRUE(r.zombieLevel == 2 || r.zombieLevel == 3) << where(r);
        }
        EXPECT_GE(r.count, 1) << where(r);
        EXPECT_GE(r.interval, 0) << where(r);
        if (r.count > 1) {
            EXPECT_GE(r.interval, kMinIntervalMs) << where(r);
        }
        EXPECT_GE(r.time, 0) << where(r) << ": the gap after a row";
        // In the first row column5 is the fog width, checked above; from the second row on it is
        // the flag mark, so only there must it be 0 or 1.
        if (i == 0) continue;
        EXPECT_TRUE(r.column5 == 0 || r.column5 == 1) << where(r);
        if (r.column5 == 1) {
            ++flags;
            EXPECT_EQ(r.type, kNormalZombie) << where(r) << ": the flag bearer is a normal zombie";
        }
    }
    EXPECT_LE(flags, kFlagMarkers) << "endless level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, EndlessLevel, ::testing::Range(1, kEndlessLevels + 1));

}  // namespace
