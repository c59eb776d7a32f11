// Scripted input: `lawn --script FILE` feeds touches at design points, the
// back key and trips to the background at given frames. A broken script is
// refused whole before the first frame; a replay is the same run every time;
// a recording made in the window replays headless to the same frame.
//
// The taps land on the fixture dialog, shown by a fixture game that a copy of
// `lawn` loads (LAWN_FIXTURE_PROGRAM): "btnYes" sits at design point
// (300, 140), and the dialog takes touches once its 30-frame "show" is over.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/image.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

// Only builds the command line; the caller passes it to runCommand, with environment settings or
// xvfb-run in front where needed.
std::string fixtureLawn(const std::string& args) {
    return std::string(LAWN_FIXTURE_PROGRAM) + " " + args;
}

// Presses and lets go of "btnYes" after the dialog is shown; the run stops at 60.
const char* const kTapYes =
    "# tap Yes\n"
    "40 touch began 0 300 140\n"
    "42 touch ended 0 300 140\n"
    "60 end\n";

// The shell's `command -v` exits with 0 only when it finds the program, so a machine without it
// skips the window test instead of failing.
bool haveXvfbRun() {
    return runCommand("command -v xvfb-run >/dev/null").exitCode() == 0;
}

// An unreadable picture gives a value that is not opaque black, so it cannot pass for the closed
// dialog.
uint32_t centrePixel(const std::string& png) {
    std::shared_ptr<engine::Image> image = readPngFile(png);
    return image ? image->pixel(image->width() / 2, image->height() / 2) : 0xdeadbeefu;
}

// Pixels are packed as RGBA with alpha in the lowest byte: no colour, full alpha.
constexpr uint32_t kOpaqueBlack = 0x000000FFu;

// The refusal starts with the script's line number, so the test only has to put "lawn: ", the
// file's path and a colon in front of it.
struct BrokenScript {
    const char* name;
    std::string text;
    std::string refusal;  // what follows "lawn: FILE:" on the one line
};
// Prints the name alone, which keeps the newlines and the raw escape byte of some scripts out of
// the test output.
void PrintTo(const BrokenScript& c, std::ostream* os) {
    *os << c.name;
}

// Has no state of its own; it only carries the parameter to the test below.
class BrokenScripts : public ::testing::TestWithParam<BrokenScript> {};

// The data folder is a path that the test does not create, so a save.db found there could only
// come from a game that had started. Exit code 2 puts the fault on the argument, even though the
// mistake is inside the file it names.
TEST_P(BrokenScripts, AreRefusedWithTheirLineAndReasonBeforeTheFirstFrame) {
    const BrokenScript& c = GetParam();
    TempDir dir;
    const std::string script = dir.file("input.txt");
    writeAll(script, c.text);
    ProgramRun r = runCommand(lawnCommand("--headless --script " + script + " --data " + dir.file("data")));
    EXPECT_EQ(r.exitCode(), 2);
    const std::string line = "lawn: " + script + ":" + c.refusal;
    EXPECT_EQ(r.err.compare(0, line.size(), line), 0) << r.err;
    // Holds only if the sole newline is the last character, so text quoted from the script must
    // not break the line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line:\n" << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/save.db"))) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScripts,
    ::testing::Values(
        BrokenScript{"FrameZero", "0 background\n", "1: bad frame \"0\" (a whole number from 1 to "},
        BrokenScript{"FramePastAYearOfPlay", "1892160001 background\n", "1: bad frame \"1892160001\""},
        BrokenScript{"FrameNotANumber", "ten background\n", "1: bad frame \"ten\""},
        BrokenScript{"FramesOutOfOrderCountingCommentsAndBlankLines",
                     "# a comment\n\n10 background\n5 foreground\n",
                     "4: frame 5 comes after frame 10 (lines go in frame order)"},
        BrokenScript{"FrameWithoutAnEvent", "3\n", "1: a frame without an event"},
        BrokenScript{"UnknownEvent", "3 jump\n",
                     "1: unknown event \"jump\" (touch, tap, back, background, foreground or end)"},
        BrokenScript{"TouchCutShort", "3 touch began 0 10\n", "1: incomplete: touch <phase> <id> <x> <y>"},
        BrokenScript{"TouchPhaseUnknown", "3 touch pressed 0 1 1\n",
                     "1: bad touch phase \"pressed\" (began, moved, ended or cancelled)"},
        BrokenScript{"TouchIdPastTenFingers", "3 touch began 10 1 1\n", "1: bad touch id \"10\" (0 to 9)"},
        BrokenScript{"TouchIdNegative", "3 touch began -1 1 1\n", "1: bad touch id \"-1\""},
        BrokenScript{"CoordinateInfinite", "3 touch began 0 inf 1\n", "1: bad x \"inf\" (a finite number)"},
        BrokenScript{"CoordinateNotANumber", "3 touch began 0 1 nan\n", "1: bad y \"nan\""},
        BrokenScript{"CoordinateBeyondAFloat", "3 touch began 0 1e39 1\n", "1: bad x \"1e39\""},
        BrokenScript{"CoordinateWithJunk", "3 touch began 0 12abc 1\n", "1: bad x \"12abc\""},
        BrokenScript{"WordsAfterTheEvent", "3 background now\n", "1: unexpected \"now\" after background"},
        BrokenScript{"BackKeyState", "3 back down\n", "1: bad back key state \"down\" (pressed or released)"},
        BrokenScript{"EventAfterTheEnd", "5 end\n6 background\n", "2: nothing may follow the end line"},
        BrokenScript{"LongLine", "3 background # " + std::string(300, 'x') + "\n",
                     "1: longer than 256 bytes"},
        BrokenScript{"ControlBytesShownEscaped", "3 touch\x1b[2J 0\n", "1: unknown event \"touch\\x1b[2J\""}),
    [](const ::testing::TestParamInfo<BrokenScript>& info) { return std::string(info.param.name); });

// Plays two runs to the same frame, one with the tap and one without, and compares the centre
// pixel. The untouched run proves that the dialog would still be open at frame 60, so black in the
// tapped run is the tap's doing.
TEST(ScriptedInput, ATapOnTheDialogsButtonLandsAndClosesIt) {
    TempDir dir;
    writeAll(dir.file("tap.txt"), kTapYes);
    // No --frames here: the length has to come from the script's "60 end".
    ProgramRun tapped =
        runCommand(fixtureLawn("--headless --trace --script " + dir.file("tap.txt") + " --snapshot " +
                               dir.file("tapped.png") + " --data " + dir.file("a")));
    ASSERT_EQ(tapped.exitCode(), 0) << tapped.err;
    // The tap counts when the finger is let go at frame 42, not when it is pressed at 40.
    EXPECT_EQ(tapped.out, "frame 42: tapped btnYes\n") << "delivered in the frame the script names";
    EXPECT_NE(tapped.err.find("wrote frame 60 to"), std::string::npos) << "the end line sets the length\n"
                                                                       << tapped.err;

    ProgramRun untouched = runCommand(fixtureLawn("--headless --frames 60 --snapshot " +
                                                  dir.file("untouched.png") + " --data " + dir.file("b")));
    ASSERT_EQ(untouched.exitCode(), 0) << untouched.err;
    EXPECT_NE(centrePixel(dir.file("untouched.png")), kOpaqueBlack) << "the dialog is open";
    EXPECT_EQ(centrePixel(dir.file("tapped.png")), kOpaqueBlack) << "Yes closed it";
}

// The three sizes have different proportions, so a mapping from design points to pixels that only
// suits one shape would miss the button. Each run gets a data folder named after its size and so
// starts without a save.
TEST(ScriptedInput, DesignPointsLandOnTheSameButtonAtAnyFrameSize) {
    TempDir dir;
    writeAll(dir.file("tap.txt"), kTapYes);
    for (const char* size : {"400x300", "1000x480", "333x777"}) {
        ProgramRun r =
            runCommand(fixtureLawn("--headless --trace --size " + std::string(size) + " --script " +
                                   dir.file("tap.txt") + " --data " + dir.file(size)));
        EXPECT_EQ(r.exitCode(), 0) << size << "\n" << r.err;
        EXPECT_EQ(r.out, "frame 42: tapped btnYes\n") << size;
    }
}

// The press leaves Yes at frame 36 but is back on it when released at 38, and that still counts as
// a tap. The second finger's tap at frame 50 adds nothing to the expected trace. One line ends in
// "\r\n" to show that such line endings are accepted.
TEST(ScriptedInput, AReplayIsTheSameRunEveryTime) {
    TempDir dir;
    // A press that wanders off Yes and back, a back key, a trip to the
    // background, then a second finger's tap on Yes.
    writeAll(dir.file("play.txt"),
             "35 touch began 0 300 140\n"
             "36 touch moved 0 500 300\n"
             "37 touch moved 0 301.5 139.25\n"
             "38 touch ended 0 301.5 139.25\n"
             "38 back pressed\n"
             "39 back released\n"
             "40 background\r\n"
             "44 foreground\n"
             "50 touch began 1 290 150\n"
             "50 touch ended 1 290 150\n"
             "64 end\n");
    ProgramRun runs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        // Seed and clock are fixed so that they cannot differ between the runs, and each run has
        // its own data folder so that the second does not start from the save of the first.
        runs[i] = runCommand(fixtureLawn("--headless --trace --seed 7 --clock 1700000000000 --script " +
                                         dir.file("play.txt") + " --snapshot " + dir.file(n + ".png") +
                                         " --data " + dir.file("data" + n)));
        ASSERT_EQ(runs[i].exitCode(), 0) << runs[i].err;
    }
    // Checked against fixed text first: two runs that were wrong in the same way would still equal
    // each other.
    EXPECT_EQ(runs[0].out, "frame 38: tapped btnYes\n");
    EXPECT_EQ(runs[1].out, runs[0].out);
    std::shared_ptr<engine::Image> first = readPngFile(dir.file("0.png"));
    std::shared_ptr<engine::Image> second = readPngFile(dir.file("1.png"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixels(), second->pixels());
}

// Two runs bracket the change of state: 170 host frames stop one short of it and 171 just reach
// it. The trace prints the game's own frame count, which is why the line still says 121. The
// script has no end line, so --frames sets the length.
TEST(ScriptedInput, TheGameStandsStillInTheBackgroundUntilTheScriptBringsItBack) {
    TempDir dir;
    writeAll(dir.file("away.txt"), "50 background\n100 foreground\n");
    const std::string logo = "frame 0: state 0 StateLogo\n";
    // 50 frames away: the main menu, due on the game's frame 121, comes on the host's 171st.
    ProgramRun early = runLawn("--headless --trace --frames 170 --script " + dir.file("away.txt") +
                               " --data " + dir.file("a"));
    EXPECT_EQ(early.out, logo);
    ProgramRun late = runLawn("--headless --trace --frames 171 --script " + dir.file("away.txt") +
                              " --data " + dir.file("b"));
    EXPECT_EQ(late.out, logo + "frame 121: state 2 StateMainMenu\n");
}

// Only the event at frame 5 falls within the 10 frames; those at 200 and 300 make up the 2
// reported. Stopping early is not an error, so the exit code stays 0.
TEST(ScriptedInput, EventsAfterTheLastFrameAreReportedNotPlayed) {
    TempDir dir;
    writeAll(dir.file("long.txt"), "5 background\n200 foreground\n300 background\n");
    ProgramRun r = runCommand(lawnCommand("--headless --frames 10 --script " + dir.file("long.txt") +
                                          " --data " + dir.file("data")));
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.err, "lawn: the run stopped after frame 10, before 2 scripted events\n");
}

TEST(ScriptedInput, ARecordingMadeInTheWindowReplaysHeadlessToTheSameFrame) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir;
    writeAll(dir.file("tap.txt"), kTapYes);
    // The window plays the script and records what it fed (the same as
    // mouse input would be); see show_game_test.cpp for the leak setting.
    ProgramRun window = runCommand(
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a -s '-screen 0 800x480x24' " +
        fixtureLawn("--trace --frames 70 --seed 7 --clock 1700000000000 --script " + dir.file("tap.txt") +
                    " --record " + dir.file("recorded.txt") + " --snapshot " + dir.file("window.png") +
                    " --data " + dir.file("a")));
    ASSERT_EQ(window.exitCode(), 0) << window.err;
    const std::string recorded = readAll(dir.file("recorded.txt"));
    const std::string events = "40 touch began 0 300 140\n42 touch ended 0 300 140\n70 end\n";
    EXPECT_EQ(recorded.rfind('#', 0), 0u) << "it opens with a comment saying what it is";
    EXPECT_NE(recorded.find("\n" + events), std::string::npos) << recorded;
    EXPECT_EQ(recorded.size() - recorded.find(events), events.size()) << recorded;

    // Its heading gives the whole command that replays it: the same seed and
    // clock, a fresh save, and none of the window's or the pictures' options.
    const std::string heading = "# replay it with: lawn ";
    const std::size_t at = recorded.find(heading);
    ASSERT_NE(at, std::string::npos) << recorded;
    const std::string command = recorded.substr(at + heading.size(), recorded.find('\n', at) - at - heading.size());
    EXPECT_EQ(command, "--headless --script " + dir.file("recorded.txt") +
                           " --seed 7 --clock 1700000000000 --data \"$(mktemp -d)\"");
    ProgramRun replay = runCommand("cd " + dir.path() + " && " +
                                   fixtureLawn("--trace --snapshot replay.png " + command));
    ASSERT_EQ(replay.exitCode(), 0) << replay.err;
    EXPECT_EQ(replay.out, window.out);
    EXPECT_NE(replay.err.find("wrote frame 70 to"), std::string::npos) << replay.err;
    std::shared_ptr<engine::Image> shown = readPngFile(dir.file("window.png"));
    std::shared_ptr<engine::Image> replayed = readPngFile(dir.file("replay.png"));
    ASSERT_TRUE(shown && replayed);
    EXPECT_EQ(replayed->pixels(), shown->pixels());
}

}  // namespace
