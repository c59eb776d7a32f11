// The level files run through the game's own loaders: every level loads, without an
// error line, into exactly the rows, settings and cells the files mean.

#include <gtest/gtest.h>

#include "core/LevelFiles.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "engine/file_utils.h"
#include "game/actors/cWaveManagement.h"
#include "game_fixture.h"
#include "level_asset.h"
#include "puzzle_level_file.h"
#include "stage_sheet.h"
#include "wave_rules.h"

namespace {

using namespace leveldata;

// Gives each test a clean start: the level documents and the wave manager singleton outlive a
// single load, so both are dropped before and after every test. The search path is set first, so
// that later loads look in res. TearDown does its own clearing before the base fixture's.
class GameLoaders : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::FileUtils::instance().setSearchPaths({"res"});
        freeLevelDocuments();
        cWaveManagement::destroyInstance();
    }
    void TearDown() override {
        cWaveManagement::destroyInstance();
        freeLevelDocuments();
        GameTest::TearDown();
    }

    // The schedule's rows against the sheet's; `start` gives each row's start tick.
    void expectRows(const std::vector<WaveRow>& rows, const std::vector<int>& start,
                    const std::string& what) {
        // Compares whatever level the singleton loaded last, so the caller must load the level
        // first. A failed ASSERT in this helper ends only the helper; the calling test goes on to
        // its next check.
        cWaveManagement* w = cWaveManagement::getInstance();
        ASSERT_EQ(w->getWaveCount(), static_cast<int>(rows.size())) << what;
        int flags = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const cWave* wave = w->getWave(static_cast<int>(i));
            ASSERT_NE(wave, nullptr);
            const WaveRow& r = rows[i];
            // The first row's column5 holds the fog columns, so a 1 there means one column of fog
            // and not a flag wave.
            const bool flag = i > 0 && r.column5 == 1;
            flags += flag;
            EXPECT_EQ(wave->m_zombieType, r.type) << what << ", sheet row " << r.sheetRow;
            EXPECT_EQ(wave->m_zombieLevel, r.zombieLevel) << what << ", sheet row " << r.sheetRow;
            EXPECT_EQ(wave->m_count, r.count) << what << ", sheet row " << r.sheetRow;
            // The sheet holds milliseconds and the schedule ticks, so the interval is converted
            // before comparing.
            EXPECT_EQ(wave->m_interval, ticksOf(r.interval)) << what << ", sheet row " << r.sheetRow;
            EXPECT_EQ(wave->m_startTime, start[i]) << what << ", sheet row " << r.sheetRow;
            EXPECT_EQ(wave->m_isFlag, flag) << what << ", sheet row " << r.sheetRow;
        }
        EXPECT_EQ(w->m_flagCount, flags) << what;
        EXPECT_EQ(w->m_fogColumns, rows.front().column5) << what;
    }
};

TEST_F(GameLoaders, LoadEveryClassicLevelAsTheSheetMeansIt) {
    const SheetLevels sheet = levelsOf(readSheet(levelAsset("raw/stage.xml")), 9);
    ASSERT_TRUE(loadStage());
    for (int level = 1; level <= kClassicLevels; ++level) {
        const auto it = sheet.levels.find(level);
        ASSERT_NE(it, sheet.levels.end()) << "level " << level;
        ASSERT_TRUE(cWaveManagement::getInstance()->loadLevel(level)) << "level " << level;
        std::vector<int> start;
        // Classic times are absolute, counted from the level's start, so each converts on its own
        // without regard to the rows before.
        for (const WaveRow& r : it->second) start.push_back(ticksOf(r.time));
        expectRows(it->second, start, "level " + std::to_string(level));
        const cWaveManagement* w = cWaveManagement::getInstance();
        EXPECT_EQ(w->m_graveMaxPerRow, it->second.front().graveMaxPerRow) << "level " << level;
        EXPECT_EQ(w->m_graveCount, it->second.front().graveCount) << "level " << level;
        EXPECT_EQ(w->m_graveColumns, it->second.front().graveColumns) << "level " << level;
    }
    // Checked once after the loop, so an error line logged while loading any of the levels fails
    // the test.
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(GameLoaders, LoadEveryEndlessLevelWithItsContinuePrice) {
    const SheetLevels sheet = levelsOf(readSheet(levelAsset("raw/stageEndless.xml")), 6);
    ASSERT_TRUE(loadStageEndless());
    for (int level = 1; level <= kEndlessLevels; ++level) {
        const auto it = sheet.levels.find(level);
        ASSERT_NE(it, sheet.levels.end()) << "endless level " << level;
        ASSERT_TRUE(cWaveManagement::getInstance()->loadLevelEndless(level)) << "endless level " << level;
        // Each row starts the gap after the row before's last zombie.
        std::vector<int> start;
        int ms = 0, coins = 0;
        // The start is stored before the row's own length is added, so the first row starts at 0.
        // A row with gap 2000, interval 1000 and three zombies puts the next one at 2000 + 1000 *
        // 2 = 4000 ms. The sum stays in milliseconds and is converted per row, so the expected
        // tick is that of the total, not a sum of converted gaps.
        for (const WaveRow& r : it->second) {
            start.push_back(ticksOf(ms));
            ms += r.time + r.interval * (r.count - 1);
            coins += r.count * COIN_FROM_ZOMBIE[r.type];
        }
        expectRows(it->second, start, "endless level " + std::to_string(level));
        // The price is a global that each load must set afresh; a total carried over from the
        // level before would show up here.
        EXPECT_EQ(m_coinToContinue, coins) << "endless level " << level;
    }
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(GameLoaders, ReadEveryPuzzleLevelIntoItsCells) {
    for (int n = 0; n < 30; ++n) {
        const std::string file = "levels/level" + std::to_string(n) + ".xml";
        const PuzzleLevelFile expected = readPuzzleLevel(levelAsset(file));
        ASSERT_TRUE(expected.loaded) << expected.error;
        ASSERT_TRUE(LoadMiniGameLevel(n)) << file;
        EXPECT_EQ(s_level_info.m_line, expected.line) << file;
        EXPECT_EQ(s_level_info.m_random, expected.mode) << file;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(s_level_info.m_zombieEnabled[k], expected.offered[k]) << file;
        // Mode 1 expects a cell for every place in the grid, while the other modes expect one for
        // each plant the file lists.
        const size_t cells =
            expected.mode == 1 ? size_t(expected.rows * expected.cols) : expected.listed.size();
        // Fatal because the loop below indexes the loaded cells by the expected count.
        ASSERT_EQ(s_level_info.m_cells.size(), cells) << file;
        for (size_t i = 0; i < cells; ++i) {
            const CellInfo& c = s_level_info.m_cells[i];
            // Grid cells come row by row: with 3 columns, index 7 is row 2, column 1. Only the
            // position is compared, not the plant type.
            if (expected.mode == 1) {
                EXPECT_EQ(c.m_row, static_cast<int>(i) / expected.cols) << file;
                EXPECT_EQ(c.m_col, static_cast<int>(i) % expected.cols) << file;
                continue;
            }
            const PuzzlePlant& p = expected.listed[i];
            EXPECT_EQ(c.m_row, p.row) << file;
            EXPECT_EQ(c.m_col, p.col) << file;
            // A negative type in the file names no fixed plant to compare with, so only the cell's
            // position is checked.
            if (p.type >= 0) {
                EXPECT_EQ(c.m_type, p.type) << file;
            }
        }
    }
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
