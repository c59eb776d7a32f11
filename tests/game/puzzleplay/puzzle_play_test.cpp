// The test-side puzzle player on the thirty puzzle levels, headless, by
// touches alone, each on a fresh save that has reached it and with a fixed
// seed: every puzzle is won. Each writes its line of results into
// puzzle_results/ in the build folder, which tools/levels/puzzle_results.py
// puts into docs/levels.md.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../puzzle/puzzle_test_env.h"
#include "puzzle_player.h"

namespace {

constexpr uint64_t kSeed = 20270104;
// Ten minutes of play at the normal speed; the player runs at double speed.
constexpr int kMostFrames = 60 * 60 * 10;

// Level (1-based), won, brains spent, zombies dropped, frames, brain items
// used, the plan followed to the end.
std::string lineOf(const PuzzlePlayResult& r) {
    char line[96];
    std::snprintf(line, sizeof line, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", r.level + 1, r.won ? 1 : 0,
                  r.brainsSpent, r.zombiesDropped, r.frames, r.brainItemsUsed, r.planned ? 1 : 0);
    return line;
}

}  // namespace

class PuzzlePlay : public PuzzleTest, public ::testing::WithParamInterface<int> {};

TEST_P(PuzzlePlay, IsWonByTouchesAloneOnAFreshSaveThatHasReachedIt) {
    const int level = GetParam();
    engine::Random::seedGlobal(kSeed + static_cast<uint64_t>(level));
    // A save that has reached the puzzle: its classic level, and nothing else.
    m_levelSave = 5 * (level + 1) + 1;
    StateMinigameZombie* puzzle = enterPuzzle(level, false);
    ASSERT_NE(puzzle, nullptr) << "puzzle " << level + 1 << " did not start";
    PuzzlePlayer player([this] { tick(); });
    const PuzzlePlayResult result = player.play(puzzle, kMostFrames);
    EXPECT_TRUE(result.won) << "puzzle " << level + 1 << " lost after " << result.frames << " frames, "
                            << result.zombiesDropped << " zombies sent";
    const std::string folder = std::string(LAWN_BINARY_DIR) + "/puzzle_results";
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "/puzzle_%02d.tsv", level + 1);
    std::ofstream(folder + name) << lineOf(result);
}

INSTANTIATE_TEST_SUITE_P(Levels, PuzzlePlay, ::testing::Range(0, PUZZLE_LEVELS));
