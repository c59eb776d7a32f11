// `lawn --screen NAME` opens a named screen after the logo, in place of the
// main menu; a name the game does not know is refused with the names it knows.

#include <gtest/gtest.h>

#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

TEST(ScreenOption, OpensTheLevelSelectionAfterTheLogo) {
    TempDir data;
    ProgramRun r = runLawn("--headless --frames 130 --trace --screen levels --data " + data.path());
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.out, "frame 0: state 0 StateLogo\nframe 121: state 8 StateLevelSelect\n");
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
