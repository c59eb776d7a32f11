/*
 * Drives the state that stands between two screens and checks, frame by frame, what it has loaded.
 * The fixture launches the game, lets the logo hand over its data, then clears the recorded audio
 * calls and log lines so that a test sees just the loading. A test picks a target with
 * setGameStateWithLoading and ticks. The first tick enters the state and runs counter 0, so after
 * n ticks the counter stands at n - 1. Registered animations, loaded sheets, audio calls and the
 * game's globals are then compared with what that counter should have brought.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/scene.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cZombieManager.h"
#include "game/states/StateLoadingGameplay.h"
#include "startup_env.h"
#include "temp_dir.h"

using engine::AudioCallKind;

namespace {

// A small skeleton and an empty sheet for every animation, so each
// registration can be seen without the generated art.
void writeAnimations(const TempDir& dir) {
    for (int id = 0; id < ANIM_COUNT; ++id) {
        const std::string name = getAnim(id);
        std::ofstream(dir.file("publish/" + name + ".ExportJson"))
            << "{\"version\": 1, \"armatures\": [{\"name\": \"" << name
            << "\", \"movements\": [{\"name\": \"idle\", \"duration\": 10, \"loop\": true}]}]}";
        std::ofstream(dir.file("publish/" + name + "0.plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist "
               "version=\"1.0\"><dict><key>frames</key><dict/>"
               "</dict></plist>";
    }
}

// Asks the armature manager about every id by its export path, so two calls around a tick show by
// their difference what that tick registered.
std::set<int> registeredAnimations() {
    std::set<int> ids;
    for (int id = 0; id < ANIM_COUNT; ++id)
        if (engine::ArmatureDataManager::instance().isFileRegistered(getExportFromAnim(id))) ids.insert(id);
    return ids;
}

// The size test must come first: with a tail longer than s the unsigned subtraction would wrap and
// compare would throw std::out_of_range.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class LoadingState : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // The directory has to exist before writeAnimations, because an ofstream creates no
        // directories and its failure to open would pass silently.
        std::filesystem::create_directories(anims.file("publish"));
        writeAnimations(anims);
        launch();
        // The fixture's skeletons come first; every other asset is the game's.
        engine::FileUtils::instance().setSearchPaths({anims.path(), "res"});
        tick(5);  // the logo has loaded the level data and handed the sound tables over
        // Cleared after the logo's ticks, whose own music preload would otherwise be counted with
        // those of the loading state.
        recorder().clearCalls();
        logs.clear();
    }
    // The loading state is looked for as the running scene's first child. Gives null when no scene
    // runs, the scene is empty or that child is of another type.
    StateLoadingGameplay* loading() {
        auto* scene = engine::Director::instance().runningScene();
        return scene && scene->childCount() ? dynamic_cast<StateLoadingGameplay*>(scene->children()[0])
                                            : nullptr;
    }
    TempDir anims;
};

// Compares the set of registered ids before and after each tick, so an animation that comes a
// counter early or late fails, not just one that never comes.
TEST_F(LoadingState, ALevelPreloadsItsAnimationsOneGroupPerUpdateAndLoadsItsWavesFirst) {
    m_level = 1;
    setGameStateWithLoading(STATE_GAME_PLAY);
    tick();  // entry, then update with counter 0
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(registeredAnimations(), std::set<int>{17});  // the loading bar
    EXPECT_GT(cWaveManagement::getInstance()->getWaveCount(), 0);

    // Entry c - 1 belongs to counter c: {1, 29} is due on counter 8, for example. The empty set at
    // the end is counter 13, which changes the music and registers nothing.
    const std::vector<std::set<int>> added = {
        {0}, {2}, {3}, {4}, {5}, {19}, {16}, {1, 29}, {23}, {24}, {6, 7, 8, 9, 10, 11, 12, 13}, {22}, {}};
    std::set<int> before = registeredAnimations();
    for (size_t c = 1; c <= added.size(); ++c) {
        tick();
        std::set<int> now = registeredAnimations();
        std::set<int> fresh;
        for (int id : now)
            if (!before.count(id)) fresh.insert(id);
        EXPECT_EQ(fresh, added[c - 1]) << "counter " << c;
        before = now;
    }
    // Counter 13 swaps the menu music for the level music.
    auto unloads = recorder().callsOf(AudioCallKind::UnloadEffect);
    // ASSERT, not EXPECT, since the next line indexes element 0 and must not run on an empty list.
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_TRUE(endsWith(unloads[0].path, "sounds/MUSIC_BG.wav"));
    auto preloads = recorder().callsOf(AudioCallKind::PreloadMusic);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_TRUE(endsWith(preloads[0].path, "sounds/day.wav"));
    EXPECT_EQ(errorLines(), "");
}

TEST_F(LoadingState, ALevelIsEnteredOnCounter300WithTheLoadingBarGoneAndTheLevelClean) {
    // Leftovers of an earlier level. The first is gone after the entry tick; the two end-of-level
    // values are checked once the new level has entered.
    m_isIGM = true;
    m_isGameEnd = true;
    m_state_endgame = 1;
    setGameStateWithLoading(STATE_GAME_PLAY);
    tick();
    EXPECT_FALSE(m_isIGM);
    EXPECT_TRUE(registeredAnimations().count(17));
    tick(1);
    EXPECT_TRUE(m_batchNodeAnimSun);
    EXPECT_FALSE(m_demo_zombie);
    // 1 + 1 + 39 ticks put the counter on 40, by which time the preview zombies exist.
    tick(39);
    EXPECT_TRUE(m_demo_zombie);
    tick(259);  // counter 299
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    // Counter 300 changes currentState, but the scenes are exchanged a frame later. Animation 17
    // is therefore checked after one more tick.
    tick();
    EXPECT_EQ(currentState, STATE_GAME_PLAY);
    tick();  // the loading state exits, the level enters
    EXPECT_FALSE(m_isGameEnd);
    EXPECT_EQ(m_state_endgame, 0);
    EXPECT_FALSE(registeredAnimations().count(17));
    EXPECT_TRUE(registeredAnimations().count(0));
}

// The second pass is the point: the level gave both objects back on its exit, so the loading state
// has to make them again and not rely on those of the first pass.
TEST_F(LoadingState, EveryPassMakesAFreshSunLayerAndPreviewCrowd) {
    for (int pass = 0; pass < 2; ++pass) {
        setGameStateWithLoading(STATE_GAME_PLAY);
        // Tick 301 runs counter 300 and tick 302 lets the level enter.
        tick(302);
        EXPECT_EQ(currentState, STATE_GAME_PLAY);
        ASSERT_TRUE(m_batchNodeAnimSun);
        ASSERT_TRUE(m_demo_zombie);
        setGameStateWithLoading(STATE_MAIN_MENU);
        tick();  // the level exits and hands both back
        EXPECT_FALSE(m_batchNodeAnimSun);
        EXPECT_FALSE(m_demo_zombie);
        tick(181);
        EXPECT_EQ(currentState, STATE_MAIN_MENU);
    }
}

TEST_F(LoadingState, TheSecondLevelGetsItsAnimationSheetsBackAfterTheCachesWereEmptied) {
    setGameStateWithLoading(STATE_GAME_PLAY);
    tick(302);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(getPlistFromAnim(0)));
    setGameStateWithLoading(STATE_GAME_PLAY);
    tick();  // the entry empties the frame cache
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(getPlistFromAnim(0)));
    // Brings the counter to 13, past the last group of animations. The ids checked are a sample
    // taken from early and late groups.
    tick(13);
    for (int id : {0, 1, 2, 13, 19, 22, 29})
        EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(getPlistFromAnim(id))) << getAnim(id);
}

// One way to leave a level without waves. breakIt is a plain function pointer, so the lambdas
// below can capture nothing and work on globals.
struct BrokenLevelCase {
    const char* name;
    int target;
    void (*breakIt)();
};

class LoadingBrokenLevel : public LoadingState, public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(LoadingBrokenLevel, GoesBackToTheMainMenuInsteadOfAWonLevel) {
    // Runs after SetUp has ticked the logo, so the level data loaded there cannot undo the damage.
    GetParam().breakIt();
    int asked = 0;
    countInterstitials(&asked);
    setGameStateWithLoading(GetParam().target);
    // The state is checked after every tick because a level entered for a single frame would
    // already be wrong, even if the menu followed. Tick 181 runs counter 180, where the menu is
    // due.
    for (int update = 1; update <= 181; ++update) {
        tick();
        ASSERT_NE(currentState, GetParam().target) << "update " << update;
    }
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
    EXPECT_TRUE(logs.contains("has no waves to play; back to the main menu"));
    EXPECT_EQ(cWaveManagement::getInstance()->getWaveCount(), 0);
    EXPECT_EQ(m_state_endgame, 0);
    EXPECT_FALSE(m_isGameEnd);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(m_batchNodeAnimSun);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoadingBrokenLevel,
    ::testing::Values(BrokenLevelCase{"classic level without rows", STATE_GAME_PLAY, [] { m_level = 0; }},
                      BrokenLevelCase{"endless level without rows", STATE_ENDLESS,
                                      [] { m_levelEndlessSave = 0; }},
                      BrokenLevelCase{"missing spreadsheet", STATE_GAME_PLAY,
                                      [] {
                                          freeLevelDocuments();
                                          // loadStage has to run while the search path leads
                                          // nowhere. The path is restored straight after, so that
                                          // the spreadsheet is what is missing and not the other
                                          // assets.
                                          engine::FileUtils::instance().setSearchPaths({"/nonexistent"});
                                          loadStage();
                                          engine::FileUtils::instance().setSearchPaths({"res"});
                                      }}),
    [](const ::testing::TestParamInfo<BrokenLevelCase>& info) {
        std::string name = info.param.name;
        // GoogleTest takes no spaces in parameter names: "missing spreadsheet" becomes
        // "missing_spreadsheet".
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(LoadingState, AnEndlessLevelLoadsItsWavesAndSavesItsContinuePrice) {
    m_levelEndlessSave = 1;
    setGameStateWithLoading(STATE_ENDLESS);
    tick();
    EXPECT_GT(cWaveManagement::getInstance()->getWaveCount(), 0);
    EXPECT_GT(m_coinToContinue, 0);
    // The fallback of -1 cannot equal a price above 0, so a price that was never saved fails here.
    EXPECT_EQ(store().getInt("coinToContinue", -1), m_coinToContinue);
    tick(300);
    EXPECT_EQ(currentState, STATE_ENDLESS);
}

TEST_F(LoadingState, ThePuzzleFillsItsZombiePoolOnUpdate20AndLoadsNoWaves) {
    setGameStateWithLoading(STATE_MINIGAME_ZOMBIE);
    // Twenty ticks end on counter 19, the last one with an empty pool; the next tick fills it.
    tick(20);
    EXPECT_EQ(cZombieManager::GetInstance()->poolSize(), 0);
    tick();
    EXPECT_EQ(cZombieManager::GetInstance()->poolSize(), 14);  // 9 + 3 + 2 made by the factory
    EXPECT_FALSE(m_batchNodeAnimSun);
    tick(280);
    EXPECT_EQ(currentState, STATE_MINIGAME_ZOMBIE);
    EXPECT_FALSE(m_demo_zombie);
}

// A target outside the levels, and whether loading it preloads one piece of music or none.
struct OtherTargetCase {
    int target;
    bool menuMusic;
};

class LoadingOtherTarget : public LoadingState, public ::testing::WithParamInterface<OtherTargetCase> {};

TEST_P(LoadingOtherTarget, IsEnteredOnCounter180AndOnlyTheMenuReloadsItsMusic) {
    setGameStateWithLoading(GetParam().target);
    // The counter stands at 179 here, one short of the change.
    tick(180);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tick();
    EXPECT_EQ(currentState, GetParam().target);
    EXPECT_EQ(recorder().callsOf(AudioCallKind::PreloadMusic).size(), GetParam().menuMusic ? 1u : 0u);
    // The loading bar's own animation is still registered, as the loading state has not exited
    // yet.
    EXPECT_EQ(registeredAnimations(), std::set<int>{17});  // nothing of a level
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadingOtherTarget,
                         ::testing::Values(OtherTargetCase{STATE_MAIN_MENU, true},
                                           OtherTargetCase{STATE_HIGH_SCORE, false},
                                           OtherTargetCase{STATE_LEVEL_SELECT, false}));

// An unknown target waits out the same 180 counters as a menu, then falls back to the main menu
// with a log line.
TEST_F(LoadingState, ATargetThatIsNoStateEndsOnTheMainMenu) {
    setGameStateWithLoading(42);
    tick(181);
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
    EXPECT_TRUE(logs.contains("loading target 42 is no state"));
}
