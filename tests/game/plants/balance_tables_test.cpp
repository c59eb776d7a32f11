// The plants' and bullets' balance tables hold exactly the game's values,
// every entry, and the tables other places keep of the same values agree.

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/actors/BulletTables.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ZombieTables.h"
#include "social/ScoreManager.h"

namespace {

struct IntTable {
    const char* name;
    // Both sides are vectors, so a table with an entry too many or too few fails as well as one
    // with a wrong value.
    std::vector<int> actual;
    std::vector<int> expected;
};
// Names the table in a failure; GoogleTest finds it because it shares a namespace with IntTable.
void PrintTo(const IntTable& t, std::ostream* out) {
    *out << t.name;
}

// Taking the array by reference keeps its length, so no entry can be left out, and a bare pointer
// does not compile. Each entry is converted to int, which would cut off fractions, so the float
// speeds are compared separately below.
template <class T, std::size_t N>
std::vector<int> rowOf(const T (&table)[N]) {
    return std::vector<int>(std::begin(table), std::end(table));
}

class BalanceTable : public ::testing::TestWithParam<IntTable> {};

TEST_P(BalanceTable, HoldsTheGamesValues) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// The ScoreManager row compares two tables with each other; the values themselves are pinned by
// the row before it.
INSTANTIATE_TEST_SUITE_P(
    Plants, BalanceTable,
    ::testing::Values(
        IntTable{"HEALTH_PLANT", rowOf(HEALTH_PLANT), {300, 300, 3600, 300, 300, 300, 300}},
        IntTable{"MONEY_COST_PLANT", rowOf(MONEY_COST_PLANT), {50, 100, 50, 135, 150, 155, 50}},
        IntTable{"ScoreManager::MONEY_COST_PLANT", rowOf(ScoreManager::MONEY_COST_PLANT),
                 rowOf(MONEY_COST_PLANT)},
        IntTable{"BUY_COUNTDOWN_PLANT", rowOf(BUY_COUNTDOWN_PLANT), {450, 450, 1800, 450, 4800, 900, 450}},
        IntTable{"PRICE_LEVEL_UP", rowOf(PRICE_LEVEL_UP), {50, 150, 100, 135, 300, 100, 50}},
        IntTable{"LEVEL_UNLOCK_PLANT", rowOf(LEVEL_UNLOCK_PLANT), {1, 0, 3, 6, 5, 9, 1}},
        IntTable{"TIME_SHOOT_DELAY", rowOf(TIME_SHOOT_DELAY), {108, 108, 108}},
        IntTable{"NUMBER_BOOSTING", rowOf(NUMBER_BOOSTING), {16, 60, 20}},
        IntTable{"FRAME_DELAY_BOOSTING", rowOf(FRAME_DELAY_BOOSTING), {20, 3, 3}}));

// The boost is added to the plain damage: for the second entry 26 + 74 = 100.
INSTANTIATE_TEST_SUITE_P(
    Bullets, BalanceTable,
    ::testing::Values(IntTable{"DAME_BULLET", rowOf(DAME_BULLET), {20, 26, 40, 20, 560, 30}},
                      IntTable{"DAME_BULLET_BOOST", rowOf(DAME_BULLET_BOOST), {0, 74, 0, 20, 0, 0}}));

INSTANTIATE_TEST_SUITE_P(
    WhatPlantsAndBulletsDoToZombies, BalanceTable,
    ::testing::Values(IntTable{"DAME_BOOM", rowOf(DAME_BOOM), {1800, 3500}},
                      IntTable{"COIN_FROM_ZOMBIE", rowOf(COIN_FROM_ZOMBIE), {1, 3, 5, 7, 15, 3, 3, 3}}));

TEST(BalanceTables, TheBulletSpeedsAreTheGamesValues) {
    // 4.875 and 3.65625 are sums of powers of two, so float holds them exactly and plain equality
    // works.
    const std::vector<float> expected = {4.875f, 4.875f, 4.875f, 4.875f, 4.875f, 3.65625f};
    EXPECT_EQ(std::vector<float>(std::begin(SPEED_BULLET), std::end(SPEED_BULLET)), expected);
}

TEST(BalanceTables, ThePlantNamesAreTheGamesLabels) {
    const std::vector<std::string> expected = {"SUN",    "GUN",    "WALL",   "FROZEN GUN",
                                               "TOMATO", "CACTUS", "HOA_MAI"};
    // Converted to std::string so that the text is compared, not the addresses of the literals.
    EXPECT_EQ(std::vector<std::string>(std::begin(PLANT_NAME), std::end(PLANT_NAME)), expected);
}

}  // namespace
