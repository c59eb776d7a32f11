// `lawn --screen NAME` opens a named screen after the logo, in place of the
// main menu; a name the game does not know is refused with the names it knows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/key_value_store.h"
#include "lawn_program.h"
#include "temp_dir.h"

TEST(ScreenOption, OpensTheLevelSelectionAfterTheLogo) {
    TempDir data;
    ProgramRun r = runLawn("--headless --frames 130 --trace --screen levels --data " + data.path());
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.out, "frame 0: state 0 StateLogo\nframe 121: state 8 StateLevelSelect\n");
}

TEST(ScreenOption, OpensTheHighScoresThroughTheLoadingState) {
    TempDir data;
    ProgramRun r = runLawn("--headless --frames 320 --trace --screen highscore --data " + data.path());
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.out,
              "frame 0: state 0 StateLogo\nframe 121: state 4 StateLoadingGameplay\nframe 302: state 5 StateHighScore\n");
}

TEST(ScreenOption, RefusesAnUnknownNameListingTheNames) {
    TempDir data;
    ProgramRun r =
        runCommand(lawnCommand("--headless --frames 130 --trace --screen lvls --data " + data.path()));
    EXPECT_EQ(r.exitCode(), 2);
    EXPECT_EQ(r.out, "frame 0: state 0 StateLogo\n") << "no frame runs after the start";
    const std::string start = "lawn: no screen named \"lvls\" (screens: ";
    ASSERT_EQ(r.err.compare(0, start.size(), start), 0) << r.err;
    EXPECT_NE(r.err.find(" levels "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" levels-puzzle"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line:\n" << r.err;
}

// Through the screen a player sees: on a save at level 5, the level
// selection opens on its first page, a tap on level 3 (third box of the top
// row) goes through the loading state into level 3.
TEST(ScreenOption, TappingLevelThreeOnTheLevelSelectionPlaysLevelThree) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    {
        engine::KeyValueStore save;
        save.open(dir.file("data/save.db"));
        save.setInt("level", 5);
    }
    std::ofstream(dir.file("tap.txt")) << "140 touch began 0 396 334\n140 touch ended 0 396 334\n";
    ProgramRun r =
        runCommand(lawnCommand("--headless --frames 460 --trace --verbose --screen levels "
                               "--clock 1700000000000 --data " +
                               dir.file("data") + " --script " + dir.file("tap.txt")));
    ASSERT_EQ(r.exitCode(), 0) << r.out;
    EXPECT_EQ(r.out,
              "frame 0: state 0 StateLogo\n"
              "frame 121: state 8 StateLevelSelect\n"
              "frame 140: tapped btnLevel3\n"
              "frame 140: state 4 StateLoadingGameplay\n"
              "frame 441: state 3 StateGamePlay\n");
    // The loading state read the waves of the level chosen.
    EXPECT_NE(r.err.find("D/cWaveManagement: level 3: "), std::string::npos) << r.err;
}
