/*
 * Checks what setEndGame does to a running level, where 1 is a loss, 2 a win and 0 clears the end.
 * The tests start the game, switch to a state and call setEndGame directly instead of playing the
 * level out. They then read the results from the global game state, the level's dialogs, the
 * key/value store, the recorded sounds and a count of interstitials. The first result holds until
 * it is cleared, so repeated calls must not pay, show or play anything twice.
 */
#include <gtest/gtest.h>

#include "core/SoundTables.h"
#include "engine/scene.h"
#include "game/states/StateEndless.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"
#include "startup_env.h"

using engine::AudioCallKind;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// A level entered directly, with the sound tables handed over.
class EndGame : public StartUpTest {
  protected:
    // The counter is handed over before the launch and writes through a pointer to this fixture's
    // member. The ticks let the start-up frames pass before a test changes the state.
    void SetUp() override {
        StartUpTest::SetUp();
        countInterstitials(&interstitials);
        launch();
        tick(5);
    }
    // The new state takes effect on the next frame, hence the tick before the instance is fetched.
    // Clearing the recording keeps sounds from entering the level out of the test's counts.
    StateGamePlay* enterLevel(int state) {
        setGameState(state);
        tick();
        StateGamePlay* level = StateGamePlay::getInstance();
        EXPECT_EQ(level, curLayer);
        recorder().clearCalls();
        return level;
    }
    // Each comparison adds 0 or 1, so the result is the number of times the file was played as an
    // effect.
    int played(const char* file) {
        int n = 0;
        for (const auto& call : recorder().callsOf(AudioCallKind::PlayEffect)) n += endsWith(call.path, file);
        return n;
    }
    // Counts instead of searching, so that a dialog added twice shows up as 2. A result of 0 means
    // it hasn't been shown.
    int children(engine::Node* parent, engine::Node* child) {
        int n = 0;
        for (engine::Node* c : parent->children()) n += c == child;
        return n;
    }
    int interstitials = 0;
};

TEST_F(EndGame, TwoZombiesCrossingInOneFrameGiveOneLoseDialogAndOneAd) {
    StateGamePlay* level = enterLevel(STATE_GAME_PLAY);
    ASSERT_TRUE(level->m_dialogLose);
    m_currentCoin = 340;
    setEndGame(1);
    setEndGame(1);
    EXPECT_EQ(children(level, level->m_dialogLose.get()), 1);
    EXPECT_EQ(level->m_dialogLose->shownCoins(), 340);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(played("sounds/losemusic.wav"), 1);
    EXPECT_TRUE(m_isGameEnd);
    EXPECT_EQ(m_state_endgame, 1);
    EXPECT_TRUE(level->m_dialogLose->isSubmitVisible());
    EXPECT_TRUE(store().has("brain_collect"));  // the lose dialog runs the bulk save
    EXPECT_EQ(errorLines(), "");
}

TEST_F(EndGame, AWonLevelCannotBeLostAfterwards) {
    m_level = 8;
    m_levelSave = 8;
    StateGamePlay* level = enterLevel(STATE_GAME_PLAY);
    setEndGame(2);
    setEndGame(1);
    setEndGame(2);
    EXPECT_EQ(m_state_endgame, 2);
    EXPECT_EQ(children(level, level->m_dialogWin.get()), 1);
    EXPECT_EQ(children(level, level->m_dialogLose.get()), 0);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(played("sounds/losemusic.wav"), 0);
    EXPECT_EQ(played("sounds/winmusic.wav"), 1);
}

// The saved board is seeded before the level is entered. Reading back with "?" as the default
// tells a key stored as empty from one that isn't there. The sun count goes from 275 to 50 and the
// endless level from 7 to 1, in memory and in the store.
TEST_F(EndGame, LosingAnEndlessLevelWipesItsBoardAndHidesTheSubmitButton) {
    store().setString("PlantTypeArray", "0,1,0,1,300|");
    store().setInt("ScoreSun", 275);
    store().setString("CarEndless", "1,1,0,1,1,");
    m_levelEndlessSave = 7;
    StateGamePlay* level = enterLevel(STATE_ENDLESS);
    ASSERT_NE(dynamic_cast<StateEndless*>(level), nullptr);
    setEndGame(1);
    EXPECT_FALSE(level->m_dialogLose->isSubmitVisible());
    EXPECT_EQ(store().getString("PlantTypeArray", "?"), "");
    EXPECT_EQ(store().getInt("ScoreSun", 0), 50);
    EXPECT_EQ(store().getString("CarEndless", "?"), "");
    for (const char* key : {"CountDownPlantEndless", "nuclearHoleDetail", "tangleRingDetail"})
        EXPECT_EQ(store().getString(key, "?"), "") << key;
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_EQ(store().getInt("levelEndlessSave", 0), 1);
}

struct WinCase {
    const char* name;
    int level;
    int levelSave;
    int carsStanding;
    int coinsAfter;  // from 500
    int bonusShown;
    bool dialogNow;  // else later: after the cars, or after the new item
    const char* sound;
};

class WinLevel : public EndGame, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinLevel, PaysTheCarsOfTheNewestLevelAndShowsTheDialogWhenNothingIsLeftToShow) {
    const WinCase& c = GetParam();
    m_level = c.level;
    m_levelSave = c.levelSave;
    m_currentCoin = 500;
    StateGamePlay* level = enterLevel(STATE_GAME_PLAY);
    // The level's frame counts its standing cars; here there are none to count.
    m_moreCoin = 35;
    m_numberCarStand = c.carsStanding;
    setEndGame(2);
    EXPECT_EQ(m_currentCoin, c.coinsAfter);
    // The coins are saved only when the newest level is won. For an older level the key stays
    // absent and the default -1 comes back.
    EXPECT_EQ(store().getInt("highscore", -1), c.level == c.levelSave ? c.coinsAfter : -1);
    // The dialog shows 500 + 35 = 535 in every case, although m_currentCoin itself gains only the
    // car bonus here.
    EXPECT_EQ(level->m_dialogWin->shownCoins(), 535);
    EXPECT_EQ(level->m_dialogWin->shownBonus(), c.bonusShown);
    EXPECT_EQ(children(level, level->m_dialogWin.get()), c.dialogNow ? 1 : 0);
    EXPECT_EQ(interstitials, c.dialogNow ? 1 : 0);
    EXPECT_EQ(played(c.sound), 1);
    EXPECT_TRUE(m_isGameEnd);
}

// Three cars on the newest level pay 3 * 20 = 60, so 500 becomes 560. On the older level they pay
// nothing, but the dialog still waits for them. The interstitial comes with the dialog, so delayed
// rows expect none yet.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinLevel,
    ::testing::Values(WinCase{"newest_with_three_cars", 8, 8, 3, 560, 60, false, "sounds/winmusic.wav"},
                      WinCase{"newest_without_cars", 8, 8, 0, 500, 0, true, "sounds/winmusic.wav"},
                      WinCase{"older_level_with_cars", 3, 8, 3, 500, 0, false, "sounds/winmusic.wav"},
                      WinCase{"newest_bringing_an_item", 7, 7, 0, 500, 0, false, "sounds/coin.wav"}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(EndGame, TheLoadingStateExitClearsTheEndAndStopsTheSounds) {
    enterLevel(STATE_GAME_PLAY);
    setEndGame(1);
    cSoundManagement::GetInstance()->playSound(40, true);
    cSoundManagement::GetInstance()->playMusic(MUSIC_LEVEL);
    setEndGame(0);
    EXPECT_FALSE(m_isGameEnd);
    EXPECT_EQ(m_state_endgame, 0);
    EXPECT_TRUE(recorder().activeEffects().empty());
    EXPECT_FALSE(cSoundManagement::GetInstance()->isMusicPlaying());
    // A new level can end again.
    setEndGame(1);
    // One interstitial belongs to the first loss and one to the loss after clearing. Without the
    // clear, the second loss would have been ignored.
    EXPECT_EQ(interstitials, 2);
}

// The main menu has no level to attach a dialog to. The loss is still recorded in m_isGameEnd, and
// the log line takes the dialog's place.
TEST_F(EndGame, WithoutARunningLevelTheEndIsLoggedAndNothingBreaks) {
    setGameState(STATE_MAIN_MENU);
    tick();
    ASSERT_EQ(StateGamePlay::getInstance(), nullptr);
    setEndGame(1);
    EXPECT_TRUE(logs.contains("no running level with a lose dialog"));
    EXPECT_TRUE(m_isGameEnd);
}
