// `N tap NAME` in a script presses the one widget of that name a finger
// could press at that frame, at its centre; none or more than one presses
// nothing and says so on one line. The fixture game's dialog has "btnYes"
// (at (300, 140)) and takes touches once its 30-frame "show" is over.

#include <gtest/gtest.h>

#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

namespace {

ProgramRun runFixture(TempDir& dir, const std::string& script, const std::string& extra = "") {
    writeAll(dir.file("script.txt"), script);
    return runCommand(std::string(LAWN_FIXTURE_PROGRAM) + " --headless --trace --script " + dir.file("script.txt") +
                      " --data " + dir.file("data") + " " + extra);
}

}  // namespace

TEST(ScriptedTaps, ATapByNameLandsOnTheWidgetsCentreAndARecordingKeepsTheTouch) {
    TempDir dir;
    ProgramRun r = runFixture(dir, "40 tap btnYes\n60 end\n");
    ASSERT_EQ(r.exitCode(), 0) << r.err;
    EXPECT_EQ(r.out, "frame 40: tapped btnYes\n");
    EXPECT_EQ(r.err.find("no tap"), std::string::npos) << r.err;
}

TEST(ScriptedTaps, ATapWithNothingToPressSaysSoAndTheScriptPlaysOn) {
    TempDir dir;
    ProgramRun r = runFixture(dir, "20 tap btnMissing\n40 tap btnYes\n60 end\n");
    ASSERT_EQ(r.exitCode(), 0) << r.err;
    EXPECT_NE(r.err.find("lawn: script line 1: frame 20: no tap on \"btnMissing\": no widget of that name can be "
                         "touched now\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "frame 40: tapped btnYes\n") << "the next line still plays";
}

TEST(ScriptedTaps, ATapNeedsOneName) {
    TempDir dir;
    for (const char* line : {"3 tap\n", "3 tap btnYes btnNo\n"}) {
        ProgramRun r = runFixture(dir, line);
        EXPECT_EQ(r.exitCode(), 2) << line;
        EXPECT_NE(r.err.find("tap NAME"), std::string::npos) << r.err;
    }
}
