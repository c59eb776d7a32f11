#include "puzzle_lane_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "puzzle_rules.h"

namespace {

using namespace leveldata;

// A lane drawn as one letter a column: F brain flower, G gun, W wall, S frozen gun, B bomb.
LaneState laneOf(const char* picture) {
    std::vector<PuzzlePlant> plants;
    for (int col = 0; picture[col]; ++col) {
        const char* kinds = "FGWSB";
        const char* k = std::strchr(kinds, picture[col]);
        if (picture[col] != '.' && k) plants.push_back({static_cast<int>(k - kinds), 0, col});
    }
    return freshLane(plants);
}

struct LaneCase {
    const char* why;
    const char* lane;
    int kind;
    bool brainEaten;
    int brainsGained;
    int plantsDestroyed;
};

// The rules the solvability of the puzzle levels rests on.
const LaneCase kCases[] = {
    {"an eaten flower gives its eight brains", "...F..", 0, true, 8 * kBrainsPerPickup, 1},
    {"a wall only costs time", "..W...", 0, true, 0, 1},
    {"the bomb kills the zombie that eats it", "B.....", 2, false, 0, 1},
    {"the hopping zombie jumps walls and eats nothing", "WWWW..", 4, true, 0, 0},
    {"a bomb under the hopping zombie wounds it", "B.....", 4, true, 0, 1},
    {"two bombs under it kill it", "B.B...", 4, false, 0, 2},
    {"one gun is too much for a normal zombie", "G.....", 0, false, 0, 0},
    {"a bucket zombie eats the gun", "G.....", 1, true, 0, 1},
};

class LaneModel : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneModel, FollowsThePuzzleRules) {
    const LaneCase& c = GetParam();
    const LaneOutcome o = sendZombie(laneOf(c.lane), c.kind, 6);
    EXPECT_EQ(o.after.brainEaten, c.brainEaten) << c.why;
    EXPECT_EQ(o.brainsGained, c.brainsGained) << c.why;
    EXPECT_EQ(o.plantsDestroyed, c.plantsDestroyed) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Rules, LaneModel, ::testing::ValuesIn(kCases));

TEST(LaneModelState, DamageAndBrainsCarryOverToTheNextZombie) {
    // The first zombie dies at the bomb after the flower; the second walks on to the brain
    // and the flower's brains are not paid twice.
    const LaneOutcome first = sendZombie(laneOf("B..F.."), 0, 6);
    EXPECT_FALSE(first.after.brainEaten);
    EXPECT_EQ(first.brainsGained, 8 * kBrainsPerPickup);
    const LaneOutcome second = sendZombie(first.after, 0, 6);
    EXPECT_TRUE(second.after.brainEaten);
    EXPECT_EQ(second.brainsGained, 0);
}

}  // namespace
