// `lawn --puzzle N` enters puzzle level N after the logo, through the loading
// state, and a zombie is sent there by scripted touches alone.

#include <gtest/gtest.h>

#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

namespace {
const std::string kScript = std::string(LAWN_FIXTURE_DIR) + "/scripts/puzzle1_drop.txt";
}  // namespace

TEST(PuzzleScript, EntersThePuzzleThroughTheLoadingStateAndSendsAZombieByTouches) {
    TempDir dir;
    ProgramRun run = runLawn("--headless --puzzle 1 --seed 7 --clock 1700000000000 --trace --data " +
                             dir.file("data") + " --script " + kScript);
    ASSERT_EQ(run.exitCode(), 0) << run.out << run.err;
    const std::size_t loading = run.out.find(": state 4 StateLoadingGameplay\n");
    const std::size_t puzzle = run.out.find(": state 6 StateMinigameZombie\n");
    ASSERT_NE(loading, std::string::npos) << run.out;
    ASSERT_NE(puzzle, std::string::npos) << run.out;
    EXPECT_LT(loading, puzzle);
    EXPECT_EQ(run.out.find("StateMainMenu"), std::string::npos) << "no main menu before the puzzle";
    const std::size_t button = run.out.find(": tapped btn_spawn0\n");
    EXPECT_NE(button, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": tapped drag_component\n", button), std::string::npos) << "the drop on the board";
    EXPECT_EQ(run.err, "");
}
