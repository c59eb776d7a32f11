// The simulated Java side answers the game's host calls as a phone would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lawn_program.h"
#include "temp_dir.h"

namespace {

// Runs `lawn` with everything it writes to standard error too.
ProgramRun runLawnWithLog(const std::string& args) {
    // The log goes to standard error; joining the streams puts its lines in r.out, where the
    // checks below look.
    return runCommand(lawnCommand(args) + " 2>&1");
}

std::string fixture(const char* name) {
    return std::string(LAWN_FIXTURE_DIR) + "/social/" + name;
}

// A plain substring search, so the text may stand anywhere in a line and may itself span several
// lines.
bool has(const std::string& out, const std::string& line) {
    return out.find(line) != std::string::npos;
}

}  // namespace

// No --social file is given, and that is what makes the player signed out: the friends answer is
// false with 0 friends.
TEST(SimulatedJavaSide, AnswersTheStartUpCallsOfASignedOutPlayer) {
    TempDir data;
    ProgramRun r = runLawnWithLog("--headless --verbose --frames 10 --data " + data.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(has(r.out, "Failed to find static method id")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: FacebookManager.GetRequests()")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: FacebookManager.GetFriends(0)")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: answer executeGetFriendsCallback(false, 0 friends, 0)")) << r.out;
    EXPECT_TRUE(has(r.out, "D/FacebookManager: kept 0 of 0 requests")) << r.out;
}

// The clock is given in milliseconds and unixTime answers in seconds, so 1700000000000 becomes
// 1700000000. That check spans two lines, so the answer has to follow its call directly.
TEST(SimulatedJavaSide, SignsInWithTheAccountFileAndDeliversItsRequestsOnTheFrameClock) {
    TempDir data;
    ProgramRun r = runLawnWithLog("--headless --verbose --frames 10 --clock 1700000000000 --data " +
                                  data.path() + " --social " + fixture("account.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(has(r.out, "Failed to find static method id")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: answer executeGetFriendsCallback(true, 3 friends, 0)")) << r.out;
    EXPECT_TRUE(has(r.out, "D/FacebookManager: kept 3 of 3 requests")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: Platform.unixTime()\nD/sim:   -> 1700000000\n")) << r.out;
    EXPECT_TRUE(has(r.out, "D/sim: FacebookManager.GetUserProfilePictureAsync(1, \"100000000000002\")"))
        << r.out;
}

// Bad lines are reported and the run still ends with 0. The line numbers are those of
// bad_entries.txt, so adding or moving a line there means changing both lists.
TEST(SimulatedJavaSide, RefusesBadAccountLinesByFileAndLine) {
    TempDir data;
    const std::string file = fixture("bad_entries.txt");
    ProgramRun r = runLawnWithLog("--headless --frames 3 --data " + data.path() + " --social " + file);
    EXPECT_EQ(r.status, 0);
    for (int line : {3, 4, 6, 7, 9})
        EXPECT_TRUE(has(r.out, file + ":" + std::to_string(line) + ": ")) << line;
    for (int line : {2, 5, 8}) EXPECT_FALSE(has(r.out, file + ":" + std::to_string(line) + ": ")) << line;
}

// Unlike a bad line within the file, a file that cannot be read at all is fatal.
TEST(SimulatedJavaSide, AMissingAccountFileStopsTheRun) {
    TempDir data;
    ProgramRun r =
        runLawnWithLog("--headless --frames 3 --data " + data.path() + " --social " + data.file("none"));
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(has(r.out, "cannot read the social fixture")) << r.out;
}

// A file that names no usable user says what is wrong with it, in one line.
TEST(SimulatedJavaSide, AnAccountFileWithoutAUsableUserSaysWhy) {
    TempDir data;
    writeAll(data.file("tab.txt"), "user\t1 Ann\nfriend 2 Bob\n");
    writeAll(data.file("control.txt"), "# account\nuser 1 A\x01nn\n");
    std::filesystem::create_directories(data.file("folder"));
    struct Case {
        const char* file;
        std::string line;
    };
    const Case cases[] = {
        {"tab.txt", data.file("tab.txt") + ":1: a tab (fields are separated by spaces) at byte 5; the file has no "
                                           "other user line"},
        {"control.txt", data.file("control.txt") + ":2: a control character at byte 9"},
        {"folder", "the social fixture " + data.file("folder") + " is a folder, not an account file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramRun r = runLawnWithLog("--headless --frames 3 --data " + data.file("d") + " --social " +
                                      data.file(c.file));
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(has(r.out, c.line)) << r.out;
        EXPECT_FALSE(has(r.out, "no user line (user ID NAME)\n")) << r.out;
    }
}

TEST(SimulatedJavaSide, AFileRefusedByTheThousandPrintsAFewLinesAndACount) {
    TempDir data;
    std::string text = "user 1 Ann\n";
    for (int i = 0; i < 100000; ++i) text += "fiend 2 Bob\n";
    writeAll(data.file("many.txt"), text);
    ProgramRun r =
        runLawnWithLog("--headless --frames 3 --data " + data.file("d") + " --social " + data.file("many.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "lawn: " + data.file("many.txt") + ": 99995 more lines refused\n")) << r.out.substr(0, 2000);
    std::size_t lines = 0;
    for (char ch : r.out) lines += ch == '\n';
    EXPECT_LT(lines, 10u) << r.out.substr(0, 2000);
}
