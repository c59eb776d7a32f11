// Rows of a level spreadsheet that ask for more than a level can hold are
// refused one by one with a line naming the file and the row; the rest of the
// level loads, and nothing computed from the rows overflows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "level_test_env.h"
#include "temp_dir.h"

namespace {

// level, zombie type, count, interval (ms), start (classic) or gap (endless) in ms.
struct Row {
    // The fields are text because they go into the XML as they stand. This lets a case hold
    // 99999999999, which does not fit a 32-bit int and reaches the range check as 2147483647.
    const char* level;
    const char* type;
    const char* count;
    const char* interval;
    // An endless gap delays the row after the one that carries it. The next start is this row's
    // start, plus its gap, plus its interval times one less than its count.
    const char* time;
};

// The value is not escaped, so it must not contain XML special characters such as < or &.
std::string cell(const char* value) {
    return std::string("<Cell><Data ss:Type=\"Number\">") + value + "</Data></Cell>";
}

// Builds a workbook whose first row is a header, so the first entry of rows becomes row 2 in the
// log lines. The worksheet is named "stage" for the classic and the endless file alike.
std::string spreadsheet(const std::vector<Row>& rows) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
        "<Worksheet ss:Name=\"stage\"><Table>\n<Row><Cell><Data>header</Data></Cell></Row>\n";
    // The cells carry no column index, so their order alone tells the loader which value is which.
    for (const Row& r : rows)
        xml += "<Row>" + cell(r.level) + cell(r.type) + cell(r.count) + cell(r.interval) + cell(r.time) +
               "</Row>\n";
    return xml + "</Table></Worksheet></Workbook>\n";
}

struct BoundsCase {
    const char* name;
    bool endless;
    std::vector<Row> rows;
    const char* refused;          // the logged reason, after "<file> row <n> (level 1): "; null: none
    int refusedRow;               // counting the header as row 1
    // In ticks, while the rows give milliseconds: 600 ms is 36 ticks.
    std::vector<int> startTicks;  // of the rows that load
    int continuePrice;            // endless only
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoundsCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveLimits : public LevelDataTest, public ::testing::WithParamInterface<BoundsCase> {
  protected:
    // GoogleTest builds a new fixture for each case, so one case's sheet is not seen by the next.
    TempDir assets;
};

TEST_P(WaveLimits, RefuseTheRowThatPassesThemAndLoadTheRest) {
    const BoundsCase& c = GetParam();
    const char* file = c.endless ? STAGE_ENDLESS_FILE : STAGE_FILE;
    // The sheet's path starts with this folder, which must exist before the file can be written.
    std::filesystem::create_directories(assets.file("raw"));
    writeAll(assets.file(file), spreadsheet(c.rows));
    engine::FileUtils::instance().setSearchPaths({assets.path()});
    // The sheet is written, the search path is moved to it and the cache is emptied, all before
    // the parse, so that the parse finds this case's file and not one located earlier.
    engine::FileUtils::instance().purgeCachedEntries();
    ASSERT_TRUE(c.endless ? loadStageEndless() : loadStage());

    cWaveManagement& waves = *cWaveManagement::getInstance();
    // The load must succeed even when a row is refused, because each case leaves at least one row
    // that can be played.
    ASSERT_TRUE(c.endless ? waves.loadLevelEndless(1) : waves.loadLevel(1));
    std::vector<int> starts;
    for (int i = 0; i < waves.getWaveCount(); ++i) starts.push_back(waves.getWave(i)->m_startTime);
    EXPECT_EQ(starts, c.startTicks);
    if (c.refused) {
        // Exactly one error: the refused row is reported once and takes no other row with it.
        EXPECT_EQ(logs.errors(), 1u);
        const std::string line = std::string(file) + " row " + std::to_string(c.refusedRow) +
                                 " (level 1): " + c.refused + "; row skipped";
        EXPECT_TRUE(logs.contains(line)) << line;
    } else {
        EXPECT_EQ(logs.errors(), 0u);
    }
    // The classic cases carry 0 as a filler price, which is not compared.
    if (c.endless) {
        EXPECT_EQ(m_coinToContinue, c.continuePrice);
    }
}

// The limits themselves are allowed: 86400000 ms x 60 / 1000 = 5184000 ticks still loads, and one
// past a limit is refused. A refused row leaves no trace in what follows. In the endless count
// case the second row still starts at 0 and the price is 2 x 15 = 30, from that row alone. In the
// running start case the refused row is the second, so the price stays 1000 x 1. In the last case
// the start moves by the gap of 1000 ms, 60 ticks, and the interval of 5000 ms is not subtracted.
INSTANTIATE_TEST_SUITE_P(
    Rows, WaveLimits,
    ::testing::Values(BoundsCase{"ClassicAtTheLimits",
                                 false,
                                 {{"1", "0", "1000", "3600000", "86400000"}},
                                 nullptr,
                                 0,
                                 {5184000},
                                 0},
                      BoundsCase{"ClassicCountPastTheLimit",
                                 false,
                                 {{"1", "0", "1001", "1000", "0"}, {"1", "0", "2", "1000", "600"}},
                                 "count 1001 is outside 0..1000",
                                 2,
                                 {36},
                                 0},
                      BoundsCase{"ClassicNegativeCount",
                                 false,
                                 {{"1", "0", "-3", "1000", "0"}, {"1", "0", "2", "1000", "600"}},
                                 "count -3 is outside 0..1000",
                                 2,
                                 {36},
                                 0},
                      BoundsCase{"ClassicIntervalPastAnHour",
                                 false,
                                 {{"1", "0", "2", "3600001", "0"}, {"1", "0", "2", "1000", "600"}},
                                 "interval 3600001 ms is outside 0..3600000",
                                 2,
                                 {36},
                                 0},
                      BoundsCase{"ClassicStartPastADay",
                                 false,
                                 {{"1", "0", "2", "1000", "99999999999"}, {"1", "0", "2", "1000", "600"}},
                                 "start 2147483647 ms is outside 0..86400000",
                                 2,
                                 {36},
                                 0},
                      // 2e9 zombies of 15 coins each made the continue price negative.
                      BoundsCase{"EndlessCountThatOverflowedTheContinuePrice",
                                 true,
                                 {{"1", "4", "2000000000", "0", "0"}, {"1", "4", "2", "1000", "0"}},
                                 "count 2000000000 is outside 0..1000",
                                 2,
                                 {0},
                                 30},
                      BoundsCase{"EndlessGapPastADay",
                                 true,
                                 {{"1", "0", "1", "1000", "86400001"}, {"1", "1", "1", "1000", "0"}},
                                 "gap 86400001 ms is outside 0..86400000",
                                 2,
                                 {0},
                                 3},
                      // 1000 zombies an hour apart put the next row 999 hours on, past what ticks can hold.
                      BoundsCase{"EndlessRunningStartPastADay",
                                 true,
                                 {{"1", "0", "1000", "3600000", "0"}, {"1", "1", "1", "1000", "0"}},
                                 "running start 3596400000 ms is outside 0..86400000",
                                 3,
                                 {0},
                                 1000},
                      // A row without zombies moves the next one by its gap only, never back by an interval.
                      BoundsCase{"EndlessRowWithoutZombies",
                                 true,
                                 {{"1", "0", "0", "5000", "1000"}, {"1", "1", "1", "1000", "0"}},
                                 nullptr,
                                 0,
                                 {0, 60},
                                 3}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

}  // namespace
