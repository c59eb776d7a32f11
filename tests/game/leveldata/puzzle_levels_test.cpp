#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/random.h"
#include "level_asset.h"
#include "puzzle_level_file.h"
#include "puzzle_rules.h"
#include "puzzle_solver.h"

namespace {

using namespace leveldata;

constexpr int kPuzzleLevels = 30;
constexpr int kRows = 5;
constexpr int kColumns = 9;
constexpr int kDrawsTried = 24;  // starts of a level that draws its plants

std::string fileOf(int level) {
    return "levels/level" + std::to_string(level) + ".xml";
}

TEST(PuzzleFiles, AreNumberedFromZero) {
    // The game formats the file name with the 0-based puzzle level.
    for (int level = 0; level < kPuzzleLevels; ++level) {
        EXPECT_TRUE(std::ifstream(levelAsset(fileOf(level))).good()) << fileOf(level);
    }
    EXPECT_FALSE(std::ifstream(levelAsset(fileOf(kPuzzleLevels))).good()) << "no puzzle level 31 exists";
}

class PuzzleLevel : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        level_ = readPuzzleLevel(levelAsset(fileOf(GetParam())));
        ASSERT_TRUE(level_.loaded) << level_.error;
    }
    PuzzleLevelFile level_;
};

TEST_P(PuzzleLevel, AttributesAreKnownAndInRange) {
    EXPECT_TRUE(level_.unknownAttributes.empty()) << "unknown attribute " << level_.unknownAttributes.front();
    EXPECT_GE(level_.mode, 0);
    EXPECT_LE(level_.mode, 2);
    // Plants stand left of the line, so at least one column is theirs and one the player's.
    EXPECT_GE(level_.line, 1);
    EXPECT_LT(level_.line, kColumns);
    // The loss test counts on the normal zombie's price whether or not it is offered:
    // without its button a player left with 75 brains, short of the next price, is stuck.
    EXPECT_TRUE(level_.offered[0]) << "the normal zombie is not offered";
    for (int count : level_.pool) EXPECT_GE(count, 0);
}

TEST_P(PuzzleLevel, PlantsAreValidAndStandLeftOfTheLine) {
    if (level_.mode == 1) {
        EXPECT_TRUE(level_.listed.empty()) << "a random block ignores listed plants";
        EXPECT_GE(level_.rows, 1);
        EXPECT_LE(level_.rows, kRows);
        EXPECT_GE(level_.cols, 1);
        EXPECT_LE(level_.cols, level_.line) << "the block reaches over the line";
    }
    for (const PuzzlePlant& p : level_.listed) {
        const int lowest = level_.mode == 2 ? -1 : 0;  // -1 is drawn, in mode 2 only
        EXPECT_GE(p.type, lowest) << "plant at row " << p.row << " col " << p.col;
        EXPECT_LT(p.type, kPuzzlePlantTypes) << "plant at row " << p.row << " col " << p.col;
    }
    // The pool must hold every draw; an empty pool draws nothing a plant can be built from.
    EXPECT_LE(level_.draws(), level_.poolSize());

    engine::SeededRandom random(static_cast<uint64_t>(GetParam()));
    std::set<std::pair<int, int>> cells;
    for (const PuzzlePlant& p : placePlants(level_, random)) {
        EXPECT_GE(p.row, 0);
        EXPECT_LT(p.row, kRows);
        EXPECT_GE(p.col, 0);
        EXPECT_LT(p.col, level_.line) << "a plant stands where zombies are dropped";
        EXPECT_TRUE(cells.insert({p.row, p.col}).second) << "two plants on row " << p.row << " col " << p.col;
    }
}

// Solvable at the walk the level design assumes, and with zombies a sixth slower.
const PuzzlePace kPaces[] = {PuzzlePace{0.30}, PuzzlePace{0.26}};

TEST_P(PuzzleLevel, CanBeWonWithTheZombiesAndBrainsItGives) {
    const bool draws = level_.draws() > 0;
    engine::SeededRandom random(1000 + static_cast<uint64_t>(GetParam()));
    for (int start = 0; start < (draws ? kDrawsTried : 1); ++start) {
        PuzzleBoard board;
        board.line = level_.line;
        std::copy(std::begin(level_.offered), std::end(level_.offered), board.offered);
        board.plants = placePlants(level_, random);
        for (const PuzzlePace& pace : kPaces) {
            const PuzzleSolution s = solvePuzzle(board, pace);
            EXPECT_TRUE(s.solved) << fileOf(GetParam()) << ", start " << start << ", walk "
                                  << pace.walkPixelsPerTick << " px a tick: " << s.describe();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PuzzleLevel, ::testing::Range(0, kPuzzleLevels));

}  // namespace
