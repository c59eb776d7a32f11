#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cGame.h"
#include "core/cSoundManagement.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateGamePlay.h"
#include "game/states/StateLoadingGameplay.h"
#include "game_fixture.h"

namespace {

// Records currentState when the scene it sits in enters or exits.
class StateProbe : public engine::Node {
  public:
    // The log is borrowed, not owned, so the vector has to outlive the scene that holds the probe.
    StateProbe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void onEnter() override {
        engine::Node::onEnter();
        log_->push_back(tag_ + " enter, current " + std::to_string(currentState));
    }
    void onExit() override {
        engine::Node::onExit();
        log_->push_back(tag_ + " exit, current " + std::to_string(currentState));
    }

  private:
    std::vector<std::string>* log_;
    std::string tag_;
};

}  // namespace

class StateSwitching : public GameTest {
  protected:
    // One tick after launch makes the logo the running scene and uses up one of its updates.
    void SetUp() override {
        GameTest::SetUp();
        launch();
        tick();
    }
    // Gives the first child of the running scene, or null when there is no scene or it is empty,
    // so callers can feed it straight to a dynamic_cast.
    engine::Node* runningLayer() {
        auto* scene = engine::Director::instance().runningScene();
        return scene && scene->childCount() ? scene->children()[0] : nullptr;
    }
};

TEST_F(StateSwitching, LoadingGoesToItsTargetAfterThreeHundredMoreUpdates) {
    setGameStateWithLoading(STATE_GAME_PLAY);
    EXPECT_EQ(m_loadingTo, STATE_GAME_PLAY);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tick();  // the loading scene enters and runs update 1 (counter 0)
    ASSERT_NE(dynamic_cast<StateLoadingGameplay*>(runningLayer()), nullptr);
    // The layer is already running, so the probe enters immediately and logs state 4, the loading
    // state.
    runningLayer()->addChild(engine::makeAutoreleased<StateProbe>(&log, "loading"));
    // The counter was 0 in the first update, so 299 more bring it to 299, one short of the switch.
    tick(299);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tick();  // update 301: counter 300
    EXPECT_EQ(currentState, STATE_GAME_PLAY);
    ASSERT_NE(s, nullptr);
    // The new scene is built but not yet running, so this probe's enter is held back until the
    // next tick, after the loading probe's exit.
    s->addChild(engine::makeAutoreleased<StateProbe>(&log, "level"));
    tick();
    EXPECT_NE(dynamic_cast<StateGamePlay*>(runningLayer()), nullptr);
    // The old state's exit sees the new state number, and runs before the new state enters.
    EXPECT_EQ(log, (std::vector<std::string>{"loading enter, current 4", "loading exit, current 3",
                                             "level enter, current 3"}));
    EXPECT_EQ(m_loadingTo, STATE_GAME_PLAY);  // kept after use
}

TEST_F(StateSwitching, OtherTargetsLoadForOneHundredAndEightyUpdates) {
    setGameStateWithLoading(STATE_HIGH_SCORE);
    // Counting from 0, the 180th update sees 179; the 181st sees 180 and switches. Only the
    // gameplay target gets the longer wait of 300.
    tick(180);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tick();
    EXPECT_EQ(currentState, STATE_HIGH_SCORE);
}

TEST_F(StateSwitching, EverySwitchBuildsAFreshZeroSizedRootSceneAndLayer) {
    setGameState(STATE_MAIN_MENU);
    cGame* first = s;
    engine::Layer* firstLayer = curLayer;
    tick();
    setGameState(STATE_MAIN_MENU);
    // The first scene is the running one while the second is built, so its address cannot be
    // reused and differing pointers really mean a new object.
    EXPECT_NE(s, first);
    EXPECT_NE(curLayer, firstLayer);
    tick();
    EXPECT_EQ(engine::Director::instance().runningScene(), s);
    EXPECT_EQ(s->contentSize(), engine::Size(0, 0));
}

TEST_F(StateSwitching, EveryStateNumberBuildsItsLayer) {
    for (int n = 0; n < kGameStateCount; ++n) {
        engine::Layer* layer = changeGameState(n);
        ASSERT_NE(layer, nullptr) << n;
        EXPECT_EQ(currentState, n);
    }
}

// Each of the three bad numbers logs one error and leaves the state, the pending scene and the
// running scene as they were. The 10 is the first value past the last state. The few ticks used
// here stay far below the logo's own switch at update 121.
TEST_F(StateSwitching, ANumberOutsideTheTableIsRefused) {
    tick(5);
    logs.clear();
    engine::Scene* before = engine::Director::instance().runningScene();
    for (int bad : {-1, 10, 1000}) {
        setGameState(bad);
        EXPECT_EQ(currentState, STATE_LOGO);
        EXPECT_FALSE(engine::Director::instance().hasPendingScene());
    }
    EXPECT_EQ(logs.errors(), 3u);
    tick();
    EXPECT_EQ(engine::Director::instance().runningScene(), before);
}

// One row per state: the track expected after coming back to the foreground, and whether the
// interruption flag is raised.
struct NotifyCase {
    int state;
    int music;  // -1: none
    bool interrupt;
};

class ForegroundReaction : public StateSwitching, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(ForegroundReaction, RestartsTheStatesMusicAndMarksTheInterruption) {
    const NotifyCase& c = GetParam();
    setGameState(c.state);
    tick();
    auto* app = GameApplication::getInstance();
    app->enterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    // The flag and the sound manager are reset while in background, so what is read afterwards can
    // only come from enterForeground(). A new manager reports -1 until a track starts, and it
    // needs the music list again before it can play.
    isInterrupt = false;
    cSoundManagement::destroyInstance();
    cSoundManagement::GetInstance()->initMusicPath(MUSIC_COUNT, MUSIC_LIST);
    app->enterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_EQ(cSoundManagement::GetInstance()->getCurrentMusic(), c.music);
    EXPECT_EQ(isInterrupt, c.interrupt);
}

// Music and interruption are independent: state 5 restarts track 0 without raising the flag, while
// states 0, 1, 4 and 7 do neither.
INSTANTIATE_TEST_SUITE_P(States, ForegroundReaction,
                         ::testing::Values(NotifyCase{0, -1, false}, NotifyCase{1, -1, false},
                                           NotifyCase{2, 0, true}, NotifyCase{3, 1, true},
                                           NotifyCase{4, -1, false}, NotifyCase{5, 0, false},
                                           NotifyCase{6, 1, true}, NotifyCase{7, -1, false},
                                           NotifyCase{8, 0, true}, NotifyCase{9, 1, true}));

namespace {
// Replaces the two thank-you dialogs with log entries, so their order and number can be checked
// without building any dialog.
class ThankfulLevel : public StateGamePlay {
  public:
    std::vector<std::string>* log = nullptr;
    void showThankRate() override { log->push_back("rate"); }
    void showThankLike() override { log->push_back("like"); }
};
}  // namespace

TEST_F(StateSwitching, APausedLevelReplaysMusicOnlyWithItsShopOpenAndThanksOnce) {
    std::vector<std::string> thanks;
    auto* level = engine::makeAutoreleased<ThankfulLevel>();
    level->log = &thanks;
    auto* shop = engine::makeAutoreleased<cShopManager>();
    level->m_shopManager = shop;
    // The level is never put in a scene; setting the two globals by hand is enough for
    // showNotify() to find it.
    currentState = STATE_GAME_PLAY;
    curLayer = level;

    m_isIGM = true;
    cSoundManagement::destroyInstance();
    cSoundManagement::GetInstance()->initMusicPath(MUSIC_COUNT, MUSIC_LIST);
    showNotify();
    // Paused with the shop's video tab closed, the level stays silent, yet the interruption is
    // still marked.
    EXPECT_EQ(cSoundManagement::GetInstance()->getCurrentMusic(), -1);
    EXPECT_TRUE(isInterrupt);

    // With the tab open the same paused level plays track 1. Both thanks are armed together to
    // show that rating comes before like.
    shop->isOpenningVideoTab = true;
    m_isOpenRating = m_isOpenLike = true;
    showNotify();
    EXPECT_EQ(cSoundManagement::GetInstance()->getCurrentMusic(), 1);
    EXPECT_EQ(thanks, (std::vector<std::string>{"rate", "like"}));
    EXPECT_FALSE(m_isOpenRating);
    EXPECT_FALSE(m_isOpenLike);
    // The previous call cleared both flags, so this one adds nothing and the count stays at 2.
    showNotify();
    EXPECT_EQ(thanks.size(), 2u);
    // Keeps the global from pointing at this test's level once the test is over.
    curLayer = nullptr;
}

TEST_F(StateSwitching, BackgroundAndForegroundTwiceReplayTheMusicEachTime) {
    setGameState(STATE_MAIN_MENU);
    tick();
    int background = 0, foreground = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener("event_come_to_background", [&](engine::CustomEvent&) { ++background; });
    events.addCustomListener("event_come_to_foreground", [&](engine::CustomEvent&) { ++foreground; });
    auto* app = GameApplication::getInstance();
    for (int i = 0; i < 2; ++i) {
        app->enterBackground();
        // A fresh manager in each round makes the second 0 proof of a second replay, not a
        // leftover from the first.
        cSoundManagement::destroyInstance();
        cSoundManagement::GetInstance()->initMusicPath(MUSIC_COUNT, MUSIC_LIST);
        app->enterForeground();
        EXPECT_EQ(cSoundManagement::GetInstance()->getCurrentMusic(), 0);
    }
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 2);
}
