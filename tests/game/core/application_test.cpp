#include <gtest/gtest.h>

#include "app/GameCleanUp.h"
#include "app/HostCallbacks.h"
#include "core/GameApplication.h"
#include "core/GameStates.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/scene.h"
#include "game/states/StateLogo.h"
#include "game_fixture.h"

using engine::ResolutionPolicy;

struct FrameCase {
    float width, height;
    ResolutionPolicy expected;
};

class LaunchPolicy : public GameTest, public ::testing::WithParamInterface<FrameCase> {};

// The boundary is 5:3, the shape of the 800x480 design size. 1280x800 is 1.6, below 1.667, so it
// expects NoBorder; 1024x600 is about 1.707 and expects ShowAll. Exactly 5:3 belongs to the
// NoBorder side, which the first three frames pin down.
TEST_P(LaunchPolicy, WiderThanFiveByThreeLetterboxesElseCrops) {
    const FrameCase& c = GetParam();
    launch(engine::Size(c.width, c.height));
    engine::DesignResolution* view = engine::Director::instance().view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "My Game");
    EXPECT_EQ(view->designSize(), engine::Size(800, 480));
    EXPECT_EQ(view->policy(), c.expected) << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchPolicy,
                         ::testing::Values(FrameCase{800, 480, ResolutionPolicy::NoBorder},
                                           FrameCase{1280, 768, ResolutionPolicy::NoBorder},
                                           FrameCase{1200, 720, ResolutionPolicy::NoBorder},
                                           FrameCase{1280, 800, ResolutionPolicy::NoBorder},
                                           FrameCase{1920, 1080, ResolutionPolicy::ShowAll},
                                           FrameCase{960, 540, ResolutionPolicy::ShowAll},
                                           FrameCase{1024, 600, ResolutionPolicy::ShowAll}));

class Launch : public GameTest {};

TEST_F(Launch, ConfiguresTheEngineAndRunsTheLogoWithoutSwitchingState) {
    // Ownership of the view moves to the director before launch, so start-up finds one present. It
    // keeps the title but still picks the policy from the 1024x600 frame.
    engine::Director::instance().setView(
        std::make_unique<engine::DesignResolution>("host view", engine::Size(1024, 600)));
    launch();
    auto& d = engine::Director::instance();
    EXPECT_EQ(d.view()->title(), "host view");  // an existing view is kept
    EXPECT_EQ(d.view()->policy(), ResolutionPolicy::ShowAll);
    EXPECT_FALSE(d.isDisplayingStats());
    EXPECT_NEAR(d.animationInterval(), 1.0 / 60.0, 1e-7);
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().size(), 1u);
    EXPECT_EQ(currentState, STATE_LOGO);
    // The logo is put up without a state switch, so no current layer has been recorded yet.
    EXPECT_EQ(curLayer, nullptr);
    tick();
    ASSERT_NE(d.runningScene(), nullptr);
    ASSERT_EQ(d.runningScene()->childCount(), 1u);
    EXPECT_NE(dynamic_cast<StateLogo*>(d.runningScene()->children()[0]), nullptr);
    EXPECT_EQ(d.runningScene()->contentSize(), engine::Size(0, 0));
}

TEST_F(Launch, SocialCallsTakeTheMissingMethodPathAndStartUpGoesOn) {
    launch();
    EXPECT_TRUE(
        logs.contains("Failed to find static method id of com.vantrelix.tools.FacebookManager.GetRequests()",
                      "FacebookManager"));
    EXPECT_TRUE(
        logs.contains("Failed to find static method id of com.vantrelix.tools.FacebookManager.GetFriends()",
                      "FacebookManager"));
    EXPECT_EQ(logs.errors(), 0u);
    // More than the 121 updates the logo lasts, so reaching the menu shows that the failed calls
    // did not stall start-up.
    tick(125);
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

TEST_F(Launch, AHostThatAnswersTheFriendListReachesTheCompletion) {
    int asked = -1;
    // Registered before launch, because the friend list is requested during start-up.
    engine::JavaBridge::instance().registerStaticMethod("com/vantrelix/tools/FacebookManager", "GetFriends",
                                                        "(I)V", [&](const std::vector<engine::JavaValue>& a) {
                                                            asked = a.at(0).asInt();
                                                            return engine::JavaValue();
                                                        });
    launch();
    // The number started at -1, so this fails if the handler never ran; it is also the key handed
    // back to the native callback below.
    ASSERT_GE(asked, 0);
    // The answer runs the stored completion once; a second answer with the same number finds nothing.
    FacebookManagerNatives::executeBooleanCallback(asked, true);
    FacebookManagerNatives::executeBooleanCallback(asked, true);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(Launch, LogoOpensTheMainMenuOnItsHundredAndTwentyFirstUpdate) {
    launch();
    tick();  // the first frame enters the logo and runs its first update
    // Brings the total to 120 updates, the last one still in the logo.
    tick(119);
    EXPECT_EQ(currentState, STATE_LOGO);
    tick();  // update 121
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
    // The state number changes inside the update, while the new scene waits for the next frame to
    // replace the old one.
    EXPECT_TRUE(engine::Director::instance().hasPendingScene());
    tick();
    EXPECT_FALSE(engine::Director::instance().hasPendingScene());
}

TEST_F(Launch, CleanUpSkipsSingletonsThatWereNeverMade) {
    launch();
    tick(3);
    logs.clear();  // the logo's pictures are generated art; only the clean-up is looked at
    finish();
    EXPECT_EQ(logs.errors(), 0u);
    cleanGameApplication();  // a second run finds nothing to free
    EXPECT_EQ(logs.errors(), 0u);
}
