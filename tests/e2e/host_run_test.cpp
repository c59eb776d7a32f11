/*
 * Runs 130 frames without a window and compares the whole trace, so an extra state change fails
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

TEST(LawnProgram, HeadlessTraceShowsTheLogoThenTheMainMenuOnFrame121) {
    TempDir data;
    ProgramRun r = runLawn("--headless --frames 130 --trace --data " + data.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "frame 0: state 0 StateLogo\nframe 121: state 2 StateMainMenu\n");
}
