// The level spreadsheet reader on small sheets: what each row becomes, what a
// level's first row sets, what a short row keeps from the one before, where a
// level's rows end, the replayed levels' upgrades, and the rows it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/ZombieGlobals.h"
#include "game/actors/cWaveGeneration.h"
#include "wave_test.h"

namespace {

struct RowWant {
    int type, count, interval, start;
    bool flag;
    int level;
};

void expectRows(const cWaveManagement& waves, const std::vector<RowWant>& want) {
    ASSERT_EQ(waves.getWaveCount(), static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("wave row " + std::to_string(i));
        const cWave* w = waves.getWave(static_cast<int>(i));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_zombieType, want[i].type);
        EXPECT_EQ(w->m_count, want[i].count);
        EXPECT_EQ(w->m_interval, want[i].interval);
        EXPECT_EQ(w->m_startTime, want[i].start);
        EXPECT_EQ(w->m_isFlag, want[i].flag);
        EXPECT_EQ(w->m_zombieLevel, want[i].level);
    }
}

class WaveReader : public WaveTest {};

TEST_F(WaveReader, ReadsALevelsContiguousRowsWithTheirCarriedCellsAndSkipsTheUnplayableOnes) {
    useFixtureSheets();
    ASSERT_TRUE(waves().loadLevel(1));
    // "2,3": pots at zombie level 3. The second row is a flag row; the third,
    // two cells long, keeps the count, interval and start of the one before
    // but not its flag; ",5" is type 0 at level 1. Type 9 and zombie level 4
    // are skipped; the level-1 row after level 2's is never read.
    expectRows(waves(), {{2, 2, 60, 0, false, 3},
                         {0, 3, 48, 300, true, 1},
                         {1, 3, 48, 300, false, 1},
                         {0, 1, 60, 540, false, 1},
                         {3, 1, 120, 720, true, 2}});
    EXPECT_EQ(waves().m_fogColumns, 2);
    EXPECT_EQ(waves().m_graveMaxPerRow, 1);
    EXPECT_EQ(waves().m_graveCount, 3);
    EXPECT_EQ(waves().m_graveColumns, 2);
    EXPECT_EQ(waves().m_flagCount, 2);
    EXPECT_EQ(waves().getNumberFlag(), 1);
    EXPECT_EQ(waves().m_flagTime[0], 300);
    EXPECT_EQ(waves().m_flagTime[1], 720);
    EXPECT_EQ(waves().getMaxTimeLine(), 720);
    // The preview crowd's shares count rows, and none for the skipped type.
    const int rowsOfType[NUM_ZOMBIE_TYPES] = {2, 1, 1, 1, 0, 0, 0, 0};
    for (int t = 0; t < NUM_ZOMBIE_TYPES; ++t) EXPECT_EQ(m_number_enemy[t], rowsOfType[t]) << "type " << t;
    EXPECT_EQ(errorsAbout("row 6 (level 1): zombie type 9 is outside 0..7; row skipped"), 1u);
    EXPECT_EQ(errorsAbout("row 8 (level 1): zombie level 4 is outside 1..3; row skipped"), 1u);
}

TEST_F(WaveReader, ALevelsShortFirstRowTakesItsMissingSettingsFromTheRowAbove) {
    useFixtureSheets();
    ASSERT_TRUE(waves().loadLevel(2));
    expectRows(waves(), {{1, 4, 60, 0, false, 1}});
    // Five cells: the fog comes from the sheet row above (level 1's last, 0),
    // the grave stones from the last row that had them (level 1's first).
    EXPECT_EQ(waves().m_fogColumns, 0);
    EXPECT_EQ(waves().m_graveMaxPerRow, 1);
    EXPECT_EQ(waves().m_graveCount, 3);
    EXPECT_EQ(waves().m_graveColumns, 2);
}

TEST_F(WaveReader, TheHeaderIsSkippedWhateverItHolds) {
    // A header that reads as a row of level 1 seeds nothing either.
    useRows({{"1", "0", "1", "1000", "0"}, {"1", "1"}}, {"1", "4", "9", "500", "2000", "3", "4", "4", "4"});
    ASSERT_TRUE(waves().loadLevel(1));
    expectRows(waves(), {{0, 1, 60, 0, false, 1}, {1, 1, 60, 0, false, 1}});
    EXPECT_EQ(waves().m_fogColumns, 0);
    EXPECT_EQ(waves().m_graveCount, 0);
}

TEST_F(WaveReader, MoreThanFiveHundredRowsAreAllRead) {
    std::vector<Row> rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back({"1", std::to_string(i % 4), "1", "100", std::to_string(i * 1000)});
    useRows(rows);
    ASSERT_TRUE(waves().loadLevel(1));
    ASSERT_EQ(waves().getWaveCount(), 600);
    EXPECT_EQ(waves().getWave(599)->m_zombieType, 3);
    EXPECT_EQ(waves().getWave(599)->m_startTime, 35940);  // 599 s
    EXPECT_EQ(waves().getMaxTimeLine(), 35940);
    EXPECT_EQ(m_number_enemy[0], 150);
}

TEST_F(WaveReader, ClearingLeavesNoRowToReadAndALoadDropsTheRowsBeforeIt) {
    useFixtureSheets();
    ASSERT_TRUE(waves().loadLevel(1));
    waves().clearWave();
    EXPECT_EQ(waves().getWaveCount(), 0);
    EXPECT_EQ(waves().getWave(0), nullptr);
    EXPECT_EQ(waves().getMaxTimeLine(), 0);
    EXPECT_EQ(scheduleFrame(), cWaveManagement::PROGRESS_EXHAUSTED);
    EXPECT_TRUE(level->m_list_zombies.empty());

    // Two loads without a level exit between them: the second level's rows only.
    ASSERT_TRUE(waves().loadLevel(1));
    ASSERT_TRUE(waves().loadLevel(2));
    EXPECT_EQ(waves().getWaveCount(), 1);
    EXPECT_EQ(m_number_enemy[0], 0);
    EXPECT_EQ(m_number_enemy[1], 1);
}

TEST_F(WaveReader, AnUnknownTypeNeverReachesTheLawn) {
    useRows({{"1", "0", "1", "0", "0"}, {"1", "8", "2", "0", "0"}, {"1", "-1", "2", "0", "0"}});
    ASSERT_TRUE(waves().loadLevel(1));
    EXPECT_EQ(waves().getWaveCount(), 1);
    EXPECT_EQ(releaseFrames(5, 60).size(), 1u);
    EXPECT_EQ(released(0)->m_type, ZOMBIE_NORMAL);
    EXPECT_EQ(errorsAbout("zombie type 8 is outside 0..7"), 1u);
    EXPECT_EQ(errorsAbout("zombie type -1 is outside 0..7"), 1u);
}

TEST_F(WaveReader, AZombieLevelRowSpawnsAtThatLevelWithoutFurtherUpgrade) {
    useFixtureSheets();
    ASSERT_TRUE(waves().loadLevel(1));
    ASSERT_EQ(releaseFrames(1, 5).size(), 1u);
    const cZombie* pot = released(0);
    EXPECT_EQ(pot->m_type, ZOMBIE_POT);
    EXPECT_EQ(pot->m_zombieLevel, 3);
    EXPECT_EQ(pot->m_health, 1300 + 1950 + 650);
}

// A replayed classic level: the level it replays, the random draws of its
// picks, and the zombie level each spawned zombie of a type gets, in spawn order.
struct ReplayCase {
    const char* name;
    int level;
    std::vector<double> draws;
    std::vector<std::vector<int>> levelsByType;  // types 0.. in order
};
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveReplay : public WaveTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(WaveReplay, UpgradesTheZombiesItsPicksChose) {
    const ReplayCase& c = GetParam();
    useFixtureSheets();
    script(c.draws);
    ASSERT_TRUE(waves().loadLevel(c.level));
    std::size_t total = 0;
    for (const std::vector<int>& levels : c.levelsByType) total += levels.size();
    ASSERT_EQ(releaseFrames(total, 2000).size(), total);
    std::vector<std::vector<int>> got(c.levelsByType.size());
    for (std::size_t i = 0; i < total; ++i) {
        const cZombie* zombie = released(i);
        ASSERT_LT(static_cast<std::size_t>(zombie->m_type), got.size());
        got[static_cast<std::size_t>(zombie->m_type)].push_back(zombie->m_zombieLevel);
    }
    EXPECT_EQ(got, c.levelsByType);
}

const std::vector<int> kLevel2x20(20, 2);
INSTANTIATE_TEST_SUITE_P(
    Levels, WaveReplay,
    ::testing::Values(
        // 31 replays 20 (4 normal, 6 bucket, 2 pot zombies) with 5 picks: every
        // normal one, then one bucket zombie of the block of 6, its ordinal the
        // fifth draw x 6.
        ReplayCase{"level31", 31, {0.9, 0.9, 0.9, 0.9, 0.5}, {{2, 2, 2, 2}, {1, 1, 1, 2, 1, 1}, {1, 1}}},
        ReplayCase{
            "level31_first_bucket", 31, {0.1, 0.1, 0.1, 0.1, 0.}, {{2, 2, 2, 2}, {2, 1, 1, 1, 1, 1}, {1, 1}}},
        // 41 replays 30 (10 normal, 3 hopping, 20 balloon zombies) with 55 picks:
        // all 33 at level 2, then the normal and hopping ones at level 3.
        ReplayCase{"level41", 41, {}, {std::vector<int>(10, 3), {}, {}, {}, {3, 3, 3}, kLevel2x20}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

TEST_F(WaveReader, AnEndlessLevelAboveSixReplaysADrawnLevelWithItsPicksAndPrice) {
    useFixtureSheets();
    script({0.5});  // 3 + int(0.5 x 4): level 5, three pot zombies
    ASSERT_TRUE(waves().loadLevelEndless(10));
    expectRows(waves(), {{2, 3, 6, 0, false, 1}});
    EXPECT_EQ(m_coinToContinue, 3 * COIN_FROM_ZOMBIE[ZOMBIE_POT]);
    // 20 picks: the three at level 2, then the three at level 3.
    ASSERT_EQ(releaseFrames(3, 100).size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(released(i)->m_zombieLevel, 3) << i;
}

TEST(WaveGeneration, PicksNothingUpToTheBaseAndAnswersInSpawnOrder) {
    cWaveGeneration generation;
    generation.increaseNumberZombie(ZOMBIE_NORMAL, 10);
    generation.generateRandomZombieUp(30, 30);
    EXPECT_EQ(generation.getLevelZombie(ZOMBIE_NORMAL), -1);
    EXPECT_EQ(generation.m_spawnCount[ZOMBIE_NORMAL], 0);  // no list: not counted
    // Picks 1 and 4 of 0..4 as a test puts them: the second and fifth spawns.
    generation.m_upgradeLevel2[ZOMBIE_NORMAL] = {1, 4};
    std::vector<int> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(generation.getLevelZombie(ZOMBIE_NORMAL));
    EXPECT_EQ(answers, (std::vector<int>{-1, 2, -1, -1, 2, -1}));
    EXPECT_EQ(generation.getLevelZombie(99), -1);
}

}  // namespace
