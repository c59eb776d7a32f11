// The exit prompt's answer ends the game, and with it the run: `lawn` stops
// at that frame, window or headless, with one line saying so.

#include <gtest/gtest.h>

#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

TEST(GameEnd, TheExitAnswerEndsTheRunThere) {
    TempDir dir;
    // The home menu, its exit prompt on the back key, and the prompt's exit button.
    writeAll(dir.file("exit.txt"),
             "250 tap btnBack\n"
             "330 back pressed\n"
             "331 back released\n"
             "400 tap btn_exit\n"
             "600 end\n");
    ProgramRun r = runCommand(lawnCommand("--headless --trace --clock 1700000000000 --script " +
                                          dir.file("exit.txt") + " --data " + dir.file("data")));
    ASSERT_EQ(r.exitCode(), 0) << r.err;
    EXPECT_NE(r.out.find("frame 250: state 1 StateInitMainMenu\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame 400: tapped btn_exit\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("lawn: the game has ended; the run stopped at frame 401\n"), std::string::npos) << r.err;
}
