// What `lawn` does with arguments a new player might give it: every number is
// taken whole and in range, every path must name something usable, and each
// refusal is one line with the exit code that says whose fault it is (2: the
// argument, 1: the machine's files), before the game starts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/key_value_store.h"
#include "engine/random.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

// One row of the table. Both args and line may hold "{dir}", because the rows are built before the
// temporary folder of a test exists; the test body fills it in.
struct OptionCase {
    const char* name;
    std::string args;  // "{dir}" is a folder holding the files described in HostOptions::SetUp
    int exitCode;
    std::string line;  // what the one line on standard error begins with
};
// googletest finds this by argument-dependent lookup and prints it in place of the object's raw
// bytes, so it must stay in the namespace of OptionCase.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name << ": lawn " << c.args;
}

// Searches from the start again after each replacement, so a text that names the folder twice, as
// in SnapshotIntoAMissingFolder, is filled in whole. A dir that itself contained "{dir}" would
// keep the loop going for ever.
std::string replaced(std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
    return text;
}

// A save whose second page is overwritten: SQLite's integrity report on it
// runs over more than one line.
void writeCorruptSave(const std::string& path) {
    {
        // The block ends the store's lifetime before the file is read back and overwritten.
        engine::KeyValueStore store;
        store.open(path);
        // 400 values of 40 bytes come to 16,000 bytes, so the file reaches past byte 8191, the
        // last one overwritten below.
        for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(40, 'a'));
    }
    std::string bytes = readAll(path);
    engine::SeededRandom rng(11);
    // The first 4096 bytes, with SQLite's header, stay intact, so the damage is left for the
    // integrity check to find. The fixed seed gives the same garbage on each run.
    for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng.nextU32());
    writeAll(path, bytes);
}

class HostOptions : public ::testing::TestWithParam<OptionCase> {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir.file("noassets"));
        fs::create_directories(dir.file("folder.png"));
        fs::create_directories(dir.file("readonly"));
        ::chmod(dir.file("readonly").c_str(), 0555);
        fs::create_directories(dir.file("rosave"));
        {
            engine::KeyValueStore save;
            save.open(dir.file("rosave/save.db"));
            save.setInt("coins", 250);
        }
        ::chmod(dir.file("rosave").c_str(), 0555);
        fs::create_directories(dir.file("corrupt"));
        writeCorruptSave(dir.file("corrupt/save.db"));
    }
    void TearDown() override {
        ::chmod(dir.file("readonly").c_str(), 0755);
        ::chmod(dir.file("rosave").c_str(), 0755);
    }

    TempDir dir;
};

// The row's arguments go last. A row such as FramesMissing then really has nothing after its
// option, and a row with its own --data is expected to override the default one, as the messages
// naming rosave and corrupt show.
TEST_P(HostOptions, AreTakenOrRefusedWithOneLine) {
    const OptionCase& c = GetParam();
    const std::string args = replaced("--headless --frames 3 --data {dir}/data " + c.args, dir.path());
    ProgramRun r = runCommand(asOrdinaryUser(lawnCommand(args)));
    EXPECT_EQ(r.exitCode(), c.exitCode) << r.err;
    const std::string line = replaced(c.line, dir.path());
    EXPECT_EQ(r.err.compare(0, line.size(), line), 0) << r.err;
    // The first newline must also be the last character. On empty output both sides are npos, so
    // the prefix check above is the one that catches a silent run.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line:\n" << r.err;
    if (c.exitCode != 0) {
        EXPECT_FALSE(std::filesystem::exists(dir.file("data/save.db"))) << "refused before the game started";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOptions,
    ::testing::Values(
        // Numbers: whole, in range, or refused; none wraps or clamps.
        OptionCase{"FramesPastAnyRange", "--frames 99999999999999999999", 2,
                   "lawn: bad --frames value \"99999999999999999999\" (a whole number from 0 to "},
        OptionCase{"FramesNotANumber", "--frames nope", 2, "lawn: bad --frames value \"nope\""},
        OptionCase{"FramesNegative", "--frames -1", 2, "lawn: bad --frames value \"-1\""},
        OptionCase{"FramesMissing", "--frames", 2, "lawn: --frames needs a whole number"},
        OptionCase{"SeedOnePastTheLargest", "--seed 18446744073709551616", 2, "lawn: bad --seed value"},
        OptionCase{"SeedNegative", "--seed -1", 2, "lawn: bad --seed value \"-1\""},
        OptionCase{"ClockPastAnyRange", "--clock 99999999999999999999", 2, "lawn: bad --clock value"},
        OptionCase{"ClockNegative", "--clock -5", 2, "lawn: bad --clock value \"-5\""},
        OptionCase{"SizeWithTrailingJunk", "--size 800x480junk", 2, "lawn: bad --size value \"800x480junk\""},
        OptionCase{"SizeWrappingPastTheIntRange", "--size 4294968096x480", 2, "lawn: bad --size value"},
        OptionCase{"SizeTooLargeToDraw", "--size 2147483647x1 --snapshot {dir}/f.png", 2,
                   "lawn: bad --size value \"2147483647x1\" (WxH, each a whole number from 1 to 8192)"},
        OptionCase{"SizeOnePastTheLargestDrawn", "--size 8193x480", 2, "lawn: bad --size value"},
        OptionCase{"LevelZero", "--level 0", 2,
                   "lawn: bad --level value \"0\" (a whole number from 1 to 30)"},
        OptionCase{"LevelPastTheLast", "--level 31", 2, "lawn: bad --level value \"31\""},
        OptionCase{"LevelNotANumber", "--level two", 2, "lawn: bad --level value \"two\""},
        OptionCase{"LevelMissing", "--level", 2, "lawn: --level needs a whole number from 1 to 30"},
        OptionCase{"EndlessZero", "--endless 0", 2,
                   "lawn: bad --endless value \"0\" (a whole number from 1 to 1000000)"},
        OptionCase{"EndlessPastWhatASaveHolds", "--endless 1000001", 2,
                   "lawn: bad --endless value \"1000001\""},
        OptionCase{"EndlessNegative", "--endless -3", 2, "lawn: bad --endless value \"-3\""},
        OptionCase{"EndlessNotANumber", "--endless 2.5", 2, "lawn: bad --endless value \"2.5\""},
        OptionCase{"EndlessWithALevel", "--endless 2 --level 3", 2,
                   "lawn: --endless and --level each name the first screen"},
        OptionCase{"EndlessWithAScreen", "--endless 2 --screen levels", 2,
                   "lawn: --endless and --screen each name the first screen"},
        OptionCase{"PuzzleZero", "--puzzle 0", 2,
                   "lawn: bad --puzzle value \"0\" (a whole number from 1 to 30)"},
        OptionCase{"PuzzlePastTheLast", "--puzzle 31", 2, "lawn: bad --puzzle value \"31\""},
        OptionCase{"PuzzleAndLevel", "--puzzle 30 --level 3", 2,
                   "lawn: --puzzle, --level and --screen each name the first screen"},
        OptionCase{"ScreenMissing", "--screen", 2, "lawn: --screen needs a screen's name"},
        OptionCase{"EmptyScreen", "--screen ''", 2, "lawn: bad --screen value \"\" (a screen's name)"},
        OptionCase{"LevelAndScreen", "--level 3 --screen levels", 2,
                   "lawn: --level and --screen each name the first screen"},
        OptionCase{"SnapshotEveryZeroFrames", "--snapshot-every 0 {dir}/shots", 2,
                   "lawn: bad --snapshot-every value \"0\""},
        // Paths: an empty one would quietly mean the current or the home folder.
        OptionCase{"EmptyData", "--data ''", 2, "lawn: bad --data value \"\" (a folder)"},
        OptionCase{"EmptyAssets", "--assets ''", 2, "lawn: bad --assets value \"\" (a folder)"},
        OptionCase{"EmptySnapshot", "--snapshot ''", 2, "lawn: bad --snapshot value \"\" (a file name ending in .png)"},
        OptionCase{"EmptySnapshotFolder", "--snapshot-every 5 ''", 2,
                   "lawn: bad --snapshot-every value \"\""},
        OptionCase{"UnknownOption", "--fly", 2, "lawn: unknown option \"--fly\""},
        OptionCase{"RecordingWithoutTheWindow", "--record {dir}/r.txt", 2, "lawn: --record needs the window"},
        // Files: checked before the first frame, not at the first write.
        OptionCase{"AssetsWithoutTheGame", "--assets {dir}/noassets", 1,
                   "lawn: no game assets in {dir}/noassets: it has no res folder"},
        OptionCase{"SnapshotsIntoAReadOnlyFolder", "--snapshot-every 1 {dir}/readonly", 1,
                   "lawn: cannot write snapshots into {dir}/readonly: Permission denied"},
        OptionCase{"SnapshotIntoAReadOnlyFolder", "--snapshot {dir}/readonly/last.png", 1,
                   "lawn: cannot write the snapshot {dir}/readonly/last.png: Permission denied"},
        OptionCase{
            "SnapshotIntoAMissingFolder", "--snapshot {dir}/missing/last.png", 1,
            "lawn: cannot write the snapshot {dir}/missing/last.png: there is no folder {dir}/missing"},
        OptionCase{"SnapshotOntoAFolder", "--snapshot {dir}/folder.png", 1,
                   "lawn: cannot write the snapshot {dir}/folder.png: it is a folder"},
        // Snapshots are PNG: another name is a slip, refused before anything is written.
        OptionCase{"SnapshotNamedOtherThanPng", "--snapshot last.jpg", 2,
                   "lawn: bad --snapshot value \"last.jpg\" (a file name ending in .png)"},
        OptionCase{"SnapshotNamedOnlyPng", "--snapshot .png", 2, "lawn: bad --snapshot value \".png\""},
        OptionCase{"WindowSnapshotWithoutASuffix", "--snapshot-window shown", 2,
                   "lawn: bad --snapshot-window value \"shown\" (a file name ending in .png)"},
        // Saves: played from with one line, whatever SQLite has to say.
        OptionCase{
            "ReadOnlySave", "--data {dir}/rosave", 0,
            "E/store: save {dir}/rosave/save.db is read-only: it is loaded, but progress will not be kept"},
        OptionCase{"SaveWithAManyLineIntegrityReport", "--data {dir}/corrupt", 0,
                   "E/store: save {dir}/corrupt/save.db is unreadable (integrity check: "}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(HostOptionsTaken, EndlessLevelsFromTheFirstToTheLastASaveHoldsRun) {
    for (const char* level : {"1", "7", "1000000"}) {
        SCOPED_TRACE(level);
        TempDir dir;
        ProgramRun r = runCommand(
            lawnCommand(std::string("--headless --frames 0 --endless ") + level + " --data " + dir.path()));
        EXPECT_EQ(r.exitCode(), 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
}

TEST(HostOptionsTaken, EndlessEntersTheEndlessLevelThroughTheLoadingStateAfterTheLogo) {
    TempDir dir;
    ProgramRun r =
        runCommand(lawnCommand("--headless --frames 430 --trace --endless 8 --data " + dir.path()));
    EXPECT_EQ(r.exitCode(), 0) << r.err;
    const std::size_t loading = r.out.find("state 4 StateLoadingGameplay");
    const std::size_t endless = r.out.find("state 9 StateEndless");
    ASSERT_NE(loading, std::string::npos) << r.out;
    ASSERT_NE(endless, std::string::npos) << r.out;
    EXPECT_LT(loading, endless);
}

// The accepting side of the table's limits: seed 2^64 - 1, level 30, the smallest width with the
// largest height, and a run of 0 frames. Standard error must stay empty, so even a warning fails
// it.
TEST(HostOptionsTaken, EveryNumberAtTheEndsOfItsRangeRuns) {
    TempDir dir;
    ProgramRun r =
        runCommand(lawnCommand("--headless --frames 0 --seed 18446744073709551615 --clock 1 --size 1x8192 "
                               "--level 30 "
                               "--data " +
                               dir.path()));
    EXPECT_EQ(r.exitCode(), 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
