// Playback timing and the events it delivers: frame events fire once per pass
// over their key frame at any speed, loops and completion behave as the game
// expects, and jumps, pauses and speed changes take effect when they should.

#include <algorithm>
#include <cmath>

#include "anim_test_env.h"

using engine::Armature;
using engine::LoopMode;

namespace {

struct SpeedCase {
    const char* label;
    float speedScale;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.label << " (x" << c.speedScale << ")";
}

class WalkEventsAtSpeed : public AnimTest, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

// The walker's walk (30 frames, looping) carries "startMove" at 4 and
// "endMove" at 19. Whatever the speed, each cycle must report exactly
// startMove, endMove, loop-complete, in that order, with nothing lost or
// doubled, and each event must come on the tick whose advance crossed its frame.
TEST_P(WalkEventsAtSpeed, EachCycleFiresEachEventOnceInOrder) {
    const float scale = GetParam().speedScale;
    Armature* a = walker();
    ASSERT_NE(a, nullptr);
    EventLog log;
    log.attach(a);
    a->animation().setSpeedScale(scale);
    ASSERT_TRUE(a->animation().play("walk"));

    const int ticks = std::max(6000, static_cast<int>(120 * 30 / scale) + 2);
    tick(ticks);

    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "start walk");
    const std::vector<std::string> cycle = {"startMove@4", "endMove@19", "loop walk"};
    for (std::size_t i = 1; i < log.lines.size(); ++i)
        ASSERT_EQ(log.lines[i], cycle[(i - 1) % 3]) << "at line " << i << ", speed " << scale;

    // The playhead moved (ticks - 1) x speed frames (the first step shows frame 0).
    const double travelled = (ticks - 1) * static_cast<double>(scale);
    const double cycles = travelled / 30.0;
    EXPECT_GE(log.count("loop walk"), 100) << "too few cycles to mean anything";
    EXPECT_NEAR(log.count("loop walk"), std::floor(cycles), 1.0);
    EXPECT_NEAR(log.count("startMove@4"), std::floor((travelled - 4) / 30.0) + 1, 1.0);

    // Reported on the tick that crossed the key: the current frame is at most
    // one tick's advance past it (modulo the wrap).
    for (const auto& e : log.frames) {
        EXPECT_EQ(e.bone, "body");
        int behind = (e.current - e.origin + 30) % 30;
        EXPECT_LE(behind, std::ceil(scale)) << e.name << " reported late at frame " << e.current;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkEventsAtSpeed,
                         ::testing::Values(SpeedCase{"normal", 1.f}, SpeedCase{"zombieWalk", 1.2278f},
                                           SpeedCase{"doubleSpeed", 2.456f}, SpeedCase{"slow", 0.37f},
                                           SpeedCase{"beyondAKeyGap", 17.f},
                                           SpeedCase{"moreThanOneCyclePerTick", 45.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimTest, WrapWithinOneTickReportsTheEndOfTheCycleThenTheNextStart) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("walk");
    tick();                              // start: frame 0
    a->animation().setSpeedScale(25.f);  // 0 -> 25 crosses 4 and 19
    tick();
    log.lines.clear();
    tick();  // 25 -> 50 = 20 of the next cycle: wrap, then 4 and 19 again
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loop walk", "startMove@4", "endMove@19"}));
    EXPECT_EQ(a->animation().currentFrameIndex(), 20);
}

TEST_F(AnimTest, LoopCompleteComesEveryDurationTicks) {
    Armature* a = walker();
    std::vector<uint64_t> at;
    a->animation().setMovementListener([&](Armature*, engine::MovementEventType t, const std::string&) {
        if (t == engine::MovementEventType::LoopComplete)
            at.push_back(engine::Director::instance().frameCount());
    });
    a->animation().play("walk");
    tick(200);
    ASSERT_GE(at.size(), 5u);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 30u);
    EXPECT_TRUE(a->animation().isPlaying());
}

TEST_F(AnimTest, NonLoopingMovementCompletesOnceAndHoldsItsLastFrame) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("die");
    int completedAfter = -1;
    for (int t = 1; t <= 200; ++t) {
        tick();
        if (completedAfter < 0 && log.count("complete die") == 1) {
            completedAfter = t;
            EXPECT_FALSE(a->animation().isPlaying());
        }
        if (completedAfter < 0) {
            EXPECT_TRUE(a->animation().isPlaying()) << "tick " << t;
        }
    }
    // 20 frames shown for one tick each, then the end of the last one passes.
    EXPECT_EQ(completedAfter, 21);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start die", "fall@10", "complete die"}));
    EXPECT_EQ(a->animation().currentFrameIndex(), 19);
    // Holding the last key: rotation 45 + 45 and opacity 0 on the body.
    engine::Bone* body = a->bone("body");
    EXPECT_FLOAT_EQ(body->animatedTransform().rotation, 90.f);
    EXPECT_EQ(body->animatedOpacity(), 0);
}

TEST_F(AnimTest, LoopModeOverridesTheFilesFlag) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("die", LoopMode::Forever);
    tick(100);
    EXPECT_EQ(log.count("complete die"), 0);
    EXPECT_EQ(log.count("loop die"), 4);  // 99 frames of 20
    EXPECT_TRUE(a->animation().isPlaying());

    a->animation().play("walk", LoopMode::Once);
    tick(40);
    EXPECT_EQ(log.count("complete walk"), 1);
    EXPECT_EQ(log.count("loop walk"), 0);
    EXPECT_FALSE(a->animation().isPlaying());
}

// Speed 0.5 (the file) x 2 (scale) = 1 frame per tick; speed 2 x 1.5 = 3.
TEST_F(AnimTest, AMovementAdvancesByItsSpeedTimesTheSpeedScale) {
    Armature* a = walker();
    a->animation().setSpeedScale(2.f);
    a->animation().play("idle");
    tick(1 + 4);
    EXPECT_EQ(a->animation().currentFrameIndex(), 4);

    a->animation().setSpeedScale(1.5f);
    a->animation().play("hop");
    tick(1 + 3);
    EXPECT_EQ(a->animation().currentFrameIndex(), 9);
    EXPECT_DOUBLE_EQ(a->animation().playhead(), 9.0);
}

TEST_F(AnimTest, SpeedScaleChangesTakeEffectOnTheNextStep) {
    Armature* a = walker();
    a->animation().play("walk");
    tick(1 + 5);
    EXPECT_EQ(a->animation().currentFrameIndex(), 5);
    a->animation().setSpeedScale(3.f);
    tick();
    EXPECT_EQ(a->animation().currentFrameIndex(), 8);
    a->animation().setSpeedScale(0.f);
    tick(10);
    EXPECT_EQ(a->animation().currentFrameIndex(), 8);

    engine::LogCapture logs;
    a->animation().setSpeedScale(-1.f);
    EXPECT_EQ(a->animation().speedScale(), 0.f);
    a->animation().setSpeedScale(NAN);
    EXPECT_EQ(a->animation().speedScale(), 0.f);
    a->animation().setSpeedScale(1e9f);
    EXPECT_EQ(a->animation().speedScale(), engine::ArmatureAnimation::kMaxSpeedScale);
    EXPECT_EQ(logs.errors(), 3u);
}

TEST_F(AnimTest, GotoAndPlayJumpsAndPlaysOnFromThere) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("walk");
    tick(3);
    log.lines.clear();

    // Landing exactly on a key fires it once, on the next step, which stays there.
    ASSERT_TRUE(a->animation().gotoAndPlay(19));
    EXPECT_EQ(a->animation().currentFrameIndex(), 19);
    tick();
    EXPECT_EQ(a->animation().currentFrameIndex(), 19);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"endMove@19"}));
    tick(5);
    EXPECT_EQ(a->animation().currentFrameIndex(), 24);
    EXPECT_EQ(log.count("endMove@19"), 1);

    // The pose follows the jump at once: the body's x key is -6 at 15.
    a->animation().gotoAndPlay(15);
    EXPECT_FLOAT_EQ(a->bone("body")->animatedTransform().x, -6.f);
}

TEST_F(AnimTest, GotoAndPlayRestartsACompletedMovementAndClampsBadFrames) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("die");
    tick(30);
    ASSERT_FALSE(a->animation().isPlaying());

    a->animation().gotoAndPlay(15);
    EXPECT_TRUE(a->animation().isPlaying());
    tick(10);
    EXPECT_EQ(log.count("complete die"), 2);

    engine::LogCapture logs;
    a->animation().gotoAndPlay(500);
    EXPECT_EQ(a->animation().currentFrameIndex(), 19);
    EXPECT_EQ(logs.errors(), 1u);

    Armature* fresh = Armature::create("walker");
    EXPECT_FALSE(fresh->animation().gotoAndPlay(3));  // nothing played yet
}

TEST_F(AnimTest, PauseFreezesPlaybackAndEventsUntilResumed) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("walk");
    tick(3);
    a->animation().pause();
    tick(60);
    EXPECT_EQ(a->animation().currentFrameIndex(), 2);
    EXPECT_EQ(log.count("startMove@4"), 0);
    EXPECT_TRUE(a->animation().isPlaying());
    a->animation().resume();
    tick(2);
    EXPECT_EQ(a->animation().currentFrameIndex(), 4);
    EXPECT_EQ(log.count("startMove@4"), 1);

    // Pausing the node pauses its animation too.
    a->pause();
    tick(10);
    EXPECT_EQ(a->animation().currentFrameIndex(), 4);
    a->resume();
    tick();
    EXPECT_EQ(a->animation().currentFrameIndex(), 5);
}

TEST_F(AnimTest, StopEndsTheMovementWhereItIs) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().play("walk");
    tick(3);
    a->animation().stop();
    tick(60);
    EXPECT_FALSE(a->animation().isPlaying());
    EXPECT_EQ(a->animation().currentFrameIndex(), 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start walk"}));
}

TEST_F(AnimTest, OnlyArmaturesInTheRunningSceneAdvance) {
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile("publish/walker.ExportJson"));
    Armature* offstage = Armature::create("walker");
    offstage->retain();
    offstage->animation().play("walk");
    tick(10);
    EXPECT_EQ(offstage->animation().currentFrameIndex(), 0);
    scene->addChild(offstage);
    tick(1 + 10);
    EXPECT_EQ(offstage->animation().currentFrameIndex(), 10);
    offstage->removeFromParent();
    tick(10);
    EXPECT_EQ(offstage->animation().currentFrameIndex(), 10);
    offstage->release();
}

TEST_F(AnimTest, UnknownMovementsAreRefusedWithAnErrorLine) {
    Armature* a = walker();
    a->animation().play("walk");
    engine::LogCapture logs;
    EXPECT_FALSE(a->animation().play("run"));
    EXPECT_FALSE(a->animation().playByIndex(4));
    EXPECT_FALSE(a->animation().playByIndex(-1));
    EXPECT_EQ(logs.errors(), 3u);
    EXPECT_TRUE(logs.contains("\"run\""));
    EXPECT_EQ(a->animation().currentMovementName(), "walk");  // unchanged

    EXPECT_TRUE(a->animation().playByIndex(3));
    EXPECT_EQ(a->animation().currentMovementName(), "hop");
    EXPECT_EQ(a->animation().movementCount(), 4);
}

// The animation step is part of each frame: after per-frame updates and actions.
TEST_F(AnimTest, AnimationStepsAfterUpdatesAndActions) {
    Armature* a = walker();
    std::vector<std::string> order;
    a->animation().setMovementListener(
        [&](Armature*, engine::MovementEventType, const std::string&) { order.push_back("animation"); });
    a->schedule([&](float) { order.push_back("update"); }, 0.f, "probe");
    a->animation().play("walk");
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "animation"}));
}

// Each run of the engine steps its armatures from its first frame on.
TEST_F(AnimTest, ArmaturesStepInTheNextRunOfTheEngine) {
    Armature* a = walker();
    a->animation().play("walk");
    tick(5);
    restartEngine();
    useFixtures();
    runScene();
    Armature* b = walker();
    ASSERT_NE(b, nullptr);
    b->animation().play("walk");
    tick(1 + 7);
    EXPECT_EQ(b->animation().currentFrameIndex(), 7);
}
