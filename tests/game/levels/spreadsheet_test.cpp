#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <set>

#include "core/SaveStore.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "level_test_env.h"

namespace {

// Always the largest fraction the engine can draw (just below 1), or 0.
class FixedRandom : public engine::Random {
  public:
    explicit FixedRandom(uint32_t value) : value_(value) {}
    // Each draw gives the same number, so the level picked does not depend on how many draws came
    // before it.
    uint32_t nextU32() override { return value_; }

  private:
    uint32_t value_;
};

// One expected wave as it stands after loading. The interval and start are in ticks, 60 to the
// second, while the sheets hold milliseconds: 4000 ms becomes 240.
struct WaveRow {
    int type, count, interval, start;
    bool flag;
    int level;
};

void expectRows(const cWaveManagement& waves, const std::vector<WaveRow>& rows) {
    // The count is asserted because the loop asks the manager for a wave by row index. On a
    // mismatch the helper returns before any getWave call, but the calling test goes on.
    ASSERT_EQ(waves.getWaveCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const cWave* w = waves.getWave(static_cast<int>(i));
        const WaveRow& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(w->m_zombieType, r.type);
        EXPECT_EQ(w->m_count, r.count);
        EXPECT_EQ(w->m_interval, r.interval);
        EXPECT_EQ(w->m_spawnTimer, r.interval);  // a row spawns as soon as it begins
        EXPECT_EQ(w->m_startTime, r.start);
        EXPECT_EQ(w->m_elapsed, 0);
        EXPECT_EQ(w->m_isFlag, r.flag);
        EXPECT_EQ(w->m_zombieLevel, r.level);
    }
}

}  // namespace

class Spreadsheets : public LevelDataTest {};

TEST_F(Spreadsheets, AreParsedOnceAndKeptForTheRun) {
    ASSERT_TRUE(loadStage());
    ASSERT_TRUE(loadStageEndless());
    // The addresses are kept so that the check below tells the same document from an equal one
    // parsed again.
    const pugi::xml_document* stage = m_doc_stage_item;
    const pugi::xml_document* endless = m_doc_stage_endless;
    use("broken");  // a second call reads nothing, so a changed file does not matter
    EXPECT_TRUE(loadStage());
    EXPECT_TRUE(loadStageEndless());
    EXPECT_EQ(m_doc_stage_item, stage);
    EXPECT_EQ(m_doc_stage_endless, endless);
    EXPECT_EQ(logs.errors(), 0u);
}

struct BadSheetCase {
    const char* folder;
    bool endless;
    const char* logged;
    bool parsed;  // the file parsed, but holds no worksheet to play
};

class BadSpreadsheet : public LevelDataTest, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(BadSpreadsheet, ReportsFailureAndItsLevelsCannotLoad) {
    const BadSheetCase& c = GetParam();
    use(c.folder);
    EXPECT_FALSE(c.endless ? loadStageEndless() : loadStage());
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
    EXPECT_TRUE(logs.contains(c.endless ? "raw/stageEndless.xml" : "raw/stage.xml"));
    const pugi::xml_document* doc = c.endless ? m_doc_stage_endless : m_doc_stage_item;
    ASSERT_NE(doc, nullptr);  // a document stands in for the file, empty when it did not parse
    EXPECT_EQ(static_cast<bool>(doc->first_child()), c.parsed);
    cWaveManagement* waves = cWaveManagement::getInstance();
    // With no usable worksheet behind it, level 1 must fail to load and leave no waves.
    EXPECT_FALSE(c.endless ? waves->loadLevelEndless(1) : waves->loadLevel(1));
    EXPECT_EQ(waves->getWaveCount(), 0);
}

// The "broken" folder serves two failures: its classic sheet is malformed and its endless one
// cannot be read. The "nosheet" file is well-formed XML, so its document has a first child even
// though the parse call returns false.
INSTANTIATE_TEST_SUITE_P(Files, BadSpreadsheet,
                         ::testing::Values(BadSheetCase{"broken", false, "is malformed", false},
                                           BadSheetCase{"broken", true, "is missing or unreadable", false},
                                           BadSheetCase{"nosheet", false, "no Workbook worksheet \"stage\"",
                                                        true}));

// Neither parse function is called here, so the test relies on no document being left over from an
// earlier test.
TEST_F(Spreadsheets, WavesAreNotLoadedFromSpreadsheetsNeverParsed) {
    EXPECT_FALSE(cWaveManagement::getInstance()->loadLevel(1));
    EXPECT_FALSE(cWaveManagement::getInstance()->loadLevelEndless(1));
}

class WaveRows : public LevelDataTest {
  protected:
    void SetUp() override {
        LevelDataTest::SetUp();
        ASSERT_TRUE(loadStage());
        ASSERT_TRUE(loadStageEndless());
        // Cleared after both parses, so the log checks in the tests see only lines written while a
        // level loads.
        logs.clear();
    }
    cWaveManagement& waves() { return *cWaveManagement::getInstance(); }
};

TEST_F(WaveRows, AClassicLevelReadsItsContiguousRowsAndSkipsABadType) {
    ASSERT_TRUE(waves().loadLevel(1));
    // Row 3 of level 1 carries the count, interval and start of the row before
    // and gets no flag (its flag cell is missing); ",5" reads as type 0, level 1.
    expectRows(waves(), {{0, 3, 48, 0, false, 1},
                         {2, 2, 60, 300, true, 3},
                         {0, 2, 60, 300, false, 1},
                         {3, 1, 90, 540, false, 1}});
    EXPECT_EQ(waves().m_fogColumns, 2);
    EXPECT_EQ(waves().m_graveMaxPerRow, 1);
    EXPECT_EQ(waves().m_graveCount, 4);
    EXPECT_EQ(waves().m_graveColumns, 3);
    EXPECT_EQ(waves().m_flagCount, 1);
    // The flag time is the start of the flagged row, the second one above, in ticks.
    EXPECT_EQ(waves().m_flagTime[0], 300);
    EXPECT_EQ(logs.count("raw/stage.xml row 4 (level 1): zombie type 9 is outside 0..7; row skipped"), 1u);
}

TEST_F(WaveRows, FogAndGraveSettingsAreHeldToTheBoardWithALineEach) {
    ASSERT_TRUE(waves().loadLevel(3));
    EXPECT_EQ(waves().m_fogColumns, 0);
    EXPECT_EQ(waves().m_graveMaxPerRow, NUM_COLUMNS);
    EXPECT_EQ(waves().m_graveCount, NUM_CELLS);
    EXPECT_EQ(waves().m_graveColumns, NUM_COLUMNS);
    for (const char* line : {"raw/stage.xml row 11 (level 3): fog columns -4 is outside 0..9; using 0",
                             "raw/stage.xml row 11 (level 3): grave stones a lane 2147483647 is outside 0..9",
                             "raw/stage.xml row 11 (level 3): grave stones 99999999 is outside 0..45; using 45",
                             "raw/stage.xml row 11 (level 3): grave columns 1000000 is outside 0..9"})
        EXPECT_EQ(logs.count(line), 1u) << line;
}

TEST_F(WaveRows, ALevelWithoutRowsFailsAndDropsTheRowsOfTheLevelBefore) {
    // Level 2 is loaded first so that there is a wave for the failing load of level 5 to drop.
    ASSERT_TRUE(waves().loadLevel(2));
    EXPECT_EQ(waves().getWaveCount(), 1);
    EXPECT_FALSE(waves().loadLevel(5));
    EXPECT_EQ(waves().getWaveCount(), 0);
    EXPECT_EQ(waves().m_fogColumns, 0);
    EXPECT_TRUE(logs.contains("raw/stage.xml has no playable row for classic level 5"));
}

struct ReplayCase {
    int level;
    int loops;
    int zombieType;  // the only row of the replayed level
};

class ClassicReplay : public WaveRows, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ClassicReplay, LevelsAboveThirtyReplayTwentyToThirty) {
    const ReplayCase& c = GetParam();
    EXPECT_EQ(cWaveManagement::getLevelLoop(c.level), c.loops);
    ASSERT_TRUE(waves().loadLevel(c.level));
    ASSERT_EQ(waves().getWaveCount(), 1);
    EXPECT_EQ(waves().getWave(0)->m_zombieType, c.zombieType);
}

// Levels 20 to 30 form a cycle of eleven. Level 31 is loop 1 and replays 20; 41 is still loop 1
// and replays 30; 42 begins loop 2 at 20 again, and 53 begins loop 3. Level 30 itself is played
// directly, as loop 0.
INSTANTIATE_TEST_SUITE_P(Levels, ClassicReplay,
                         ::testing::Values(ReplayCase{30, 0, 6}, ReplayCase{31, 1, 4}, ReplayCase{41, 1, 6},
                                           ReplayCase{42, 2, 4}, ReplayCase{52, 2, 6}, ReplayCase{53, 3, 4}));

TEST_F(WaveRows, EndlessRowsStartAGapAfterThePreviousRowAndSaveTheContinuePrice) {
    ASSERT_TRUE(waves().loadLevelEndless(1));
    // Starts: 0; 3000 + 1000 x 1 = 4000 ms; 4000 + 2000 + 500 x 2 = 7000 ms.
    expectRows(waves(), {{0, 2, 60, 0, false, 1}, {1, 3, 30, 240, true, 1}, {4, 1, 0, 420, false, 2}});
    EXPECT_EQ(waves().m_flagTime[0], 240);
    // 2 x 1 + 3 x 3 + 1 x 15 coins.
    EXPECT_EQ(m_coinToContinue, 26);
    // The default of -1 is returned if the key was not stored, so 26 shows that loading the level
    // also saved the price.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("coinToContinue", -1), 26);
}

struct EndlessReplayCase {
    uint32_t draw;
    int zombieType;  // type of the replayed level's only row: level 3 + type
};

class EndlessReplay : public WaveRows, public ::testing::WithParamInterface<EndlessReplayCase> {};

TEST_P(EndlessReplay, LevelsAboveSixReplayARandomLevelFromThreeToSix) {
    // The generator has to be replaced before the load, because the load itself draws the level to
    // replay.
    engine::Random::setGlobal(std::make_unique<FixedRandom>(GetParam().draw));
    ASSERT_TRUE(waves().loadLevelEndless(10));
    ASSERT_EQ(waves().getWaveCount(), 1);
    EXPECT_EQ(waves().getWave(0)->m_zombieType, GetParam().zombieType);
}

// The draw is taken as a fraction of 2^32 and spread over four levels. 0 gives level 3; 0x40000000
// is a quarter, and 0.25 x 4 = 1 gives level 4; 0xFFFFFFFF is just below 1 and must stay on level
// 6, not reach 7.
INSTANTIATE_TEST_SUITE_P(Draws, EndlessReplay,
                         ::testing::Values(EndlessReplayCase{0u, 0}, EndlessReplayCase{0x40000000u, 1},
                                           EndlessReplayCase{0xFFFFFFFFu, 3}));

// The shipped spreadsheets, read the way the game reads them.
class ShippedLevels : public LevelDataTest {};

TEST_F(ShippedLevels, EveryAuthoredLevelHasPlayableRows) {
    engine::FileUtils::instance().setSearchPaths({LAWN_RES_DIR});
    // Purged after the path change, so that files found under the earlier search path are not used
    // again.
    engine::FileUtils::instance().purgeCachedEntries();
    ASSERT_TRUE(loadStage());
    ASSERT_TRUE(loadStageEndless());
    cWaveManagement* waves = cWaveManagement::getInstance();
    // 30 and 6 are the last levels with rows of their own; higher numbers replay these.
    for (int level = 1; level <= 30; ++level)
        EXPECT_TRUE(waves->loadLevel(level)) << "classic level " << level;
    for (int level = 1; level <= 6; ++level)
        EXPECT_TRUE(waves->loadLevelEndless(level)) << "endless level " << level;
    // A level still loads when one of its rows is refused, so the error count is what shows that
    // no row was skipped.
    EXPECT_EQ(logs.errors(), 0u);
}
