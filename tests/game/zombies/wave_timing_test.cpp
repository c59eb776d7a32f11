// The wave schedule frame by frame: when rows begin and release, at either
// game speed; how a flag row holds back; the progress it reports; and the
// lanes the zombies enter by.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "engine/sprite.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/ZombieGlobals.h"
#include "wave_test.h"

namespace {

struct ReleaseCase {
    int speed;
    const char* intervalMs;
    const char* startMs;
    int firstFrame;  // of the first release
    int everyFrames;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.intervalMs << " ms apart from " << c.startMs << " ms at speed " << c.speed;
}

class WaveRelease : public WaveTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WaveRelease, ARowBeginsAfterItsStartAndReleasesAtItsInterval) {
    const ReleaseCase& c = GetParam();
    m_game_speed = c.speed;
    useRows({{"1", "0", "4", c.intervalMs, c.startMs}});
    ASSERT_TRUE(waves().loadLevel(1));
    const std::vector<int> at = releaseFrames(4, 2000);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0], c.firstFrame);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.everyFrames) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WaveRelease,
    ::testing::Values(ReleaseCase{1, "1000", "0", 1, 61}, ReleaseCase{2, "1000", "0", 1, 31},
                      ReleaseCase{1, "800", "0", 1, 49}, ReleaseCase{2, "800", "0", 1, 25},
                      ReleaseCase{1, "1000", "1000", 61, 61}, ReleaseCase{2, "1000", "1000", 31, 31}));

// A flag row whose start has come while zombies are on the lawn.
class FlagHold : public WaveTest, public ::testing::WithParamInterface<int> {
  protected:
    // Row 0: one zombie at once, then more every `earlierMs` (none when empty);
    // row 1, the flag row: two zombies from 1 s; row 2: one from 2 s.
    void loadFlagLevel(const std::string& earlierCount = "1", const std::string& earlierMs = "1000") {
        useRows({{"1", "0", earlierCount, earlierMs, "0", "0"},
                 {"1", "1", "2", "100", "1000", "1"},
                 {"1", "2", "1", "100", "2000", "0"}});
        ASSERT_TRUE(waves().loadLevel(1));
    }
    std::vector<int> typesReleased() const {
        std::vector<int> types;
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) types.push_back(released(i)->m_type);
        return types;
    }
};

TEST_P(FlagHold, WaitsTenThousandEightHundredTicksWithTheRowsAfterIt) {
    m_game_speed = GetParam();
    loadFlagLevel();
    const int flagBegins = 60 / GetParam();  // its start clock's last frame
    ASSERT_EQ(releaseFrames(1, 10).size(), 1u);
    const int timelineBefore = [&] {
        for (int f = 2; f <= flagBegins; ++f) scheduleFrame();
        return waves().m_timeline;
    }();
    // The hold: nothing more comes, the progress stands.
    const std::vector<int> at = releaseFrames(2, 20000);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], 10800 / GetParam());
    EXPECT_EQ(waves().m_timeline, timelineBefore);
    EXPECT_EQ(typesReleased(), (std::vector<int>{0, 1}));
    // Its first zombie bears the flag, the next one not; the row after it
    // comes only once its own clock, stopped meanwhile, has run out.
    ASSERT_EQ(releaseFrames(4, 200).size(), 2u);
    EXPECT_TRUE(released(1)->m_isFlag);
    EXPECT_EQ(typesReleased(), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_FALSE(released(2)->m_isFlag);
    EXPECT_FALSE(released(0)->m_isFlag);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlagHold, ::testing::Values(1, 2));

TEST_F(FlagHold, ComesAsSoonAsTheLawnIsClearAndIsAnnounced) {
    engine::RefPtr<engine::Sprite> warning(engine::Sprite::create("bg_gp.png"));
    sprTextWarning = warning;
    warning->setVisible(false);
    level->addChild(warning.get());
    loadFlagLevel();
    releaseFrames(1, 10);
    for (int f = 0; f < 200; ++f) scheduleFrame();
    ASSERT_EQ(level->m_list_zombies.size(), 1u);
    SoundLog::clear();
    released(0)->removeFromParent();
    level->m_list_zombies.clear();
    scheduleFrame();
    ASSERT_EQ(level->m_list_zombies.size(), 1u);
    EXPECT_TRUE(released(0)->m_isFlag);
    EXPECT_EQ(SoundLog::count(SOUND_HUGE_WAVE), 1);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_GT(warning->runningActionCount(), 0u);
    sprTextWarning.reset();
}

TEST_F(FlagHold, RowsBeforeItSpawnOnAndEachOfTheirSpawnsStartsTheWaitAgain) {
    loadFlagLevel("3", "5000");  // row 0 releases at frames 1, 302 and 603
    const std::vector<int> at = releaseFrames(4, 20000);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ((std::vector<int>{at[0], at[1], at[2]}), (std::vector<int>{1, 302, 603}));
    EXPECT_EQ(at[3], 603 + 10799);
    EXPECT_EQ(typesReleased(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(WaveTest, ProgressRunsFromZeroToAHundredThenTellsTheRowsAreOut) {
    // The last row starts at 6 s (360 ticks).
    useRows({{"1", "0", "1", "100", "0"}, {"1", "0", "1", "100", "6000"}});
    ASSERT_TRUE(waves().loadLevel(1));
    std::vector<float> progress;
    for (int f = 1; f <= 363; ++f) progress.push_back(scheduleFrame());
    EXPECT_EQ(progress[0], 0.f);
    EXPECT_EQ(progress[179], 50.f);  // 180 x 100 / 360
    EXPECT_EQ(progress[358], 99.f);
    EXPECT_EQ(progress[359], 100.f);
    EXPECT_EQ(progress[360], 100.f);  // the last row's zombie comes in this frame
    EXPECT_EQ(progress[361], cWaveManagement::PROGRESS_EXHAUSTED);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
    EXPECT_EQ(level->m_list_zombies.size(), 2u);
}

TEST_F(WaveTest, TheFirstZombieSoundsTheAlarmOnce) {
    useRows({{"1", "0", "3", "100", "0"}});
    ASSERT_TRUE(waves().loadLevel(1));
    releaseFrames(3, 100);
    EXPECT_EQ(SoundLog::count(SOUND_AWOOGA), 1);
    EXPECT_TRUE(waves().m_isSpawnStarted);
}

TEST_F(WaveTest, ALevelOfRowsStartingAtOnceIsFullAfterItsFirstFrame) {
    useRows({{"1", "0", "2", "1000", "0"}});
    ASSERT_TRUE(waves().loadLevel(1));
    EXPECT_EQ(scheduleFrame(), cWaveManagement::PROGRESS_FULL);
}

struct LaneCase {
    const char* name;
    int level;
    int state;
    std::set<int> lanes;  // every lane drawn once a cycle
};
void PrintTo(const LaneCase& c, std::ostream* os) {
    *os << c.name;
}

class LaneShuffle : public WaveTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneShuffle, DrawsEachLaneOnceACycle) {
    const LaneCase& c = GetParam();
    m_level = c.level;
    currentState = c.state;
    script({0.99, 0.0, 0.5, 0.7, 0.2, 0.0, 0.99, 0.3, 0.6, 0.1, 0.8, 0.4, 0.9, 0.0, 0.5}, 0.3);
    const std::size_t cycle = c.lanes.size();
    for (int round = 0; round < 3; ++round) {
        std::multiset<int> drawn;
        for (std::size_t i = 0; i < cycle; ++i) drawn.insert(waves().getLaneBorn());
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), c.lanes) << "cycle " << round;
        EXPECT_EQ(drawn.size(), cycle);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LaneShuffle,
                         ::testing::Values(LaneCase{"level1", 1, STATE_GAME_PLAY, {2}},
                                           LaneCase{"level2", 2, STATE_GAME_PLAY, {1, 2, 3}},
                                           LaneCase{"level3", 3, STATE_GAME_PLAY, {1, 2, 3}},
                                           LaneCase{"level4", 4, STATE_GAME_PLAY, {0, 1, 2, 3, 4}},
                                           LaneCase{"level25", 25, STATE_GAME_PLAY, {0, 1, 2, 3, 4}},
                                           LaneCase{"endless1", 1, STATE_ENDLESS, {0, 1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<LaneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
