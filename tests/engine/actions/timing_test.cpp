// The frame rules every action follows: an action of n frames ends on its n-th
// step with exactly update(1), its first update comes after one frame (not at
// t = 0), and the same holds for members nested in sequences, spawns and repeats.

#include <cmath>

#include "action_fixture.h"
#include "engine/actions.h"
#include "engine/log.h"

namespace engine::test {
namespace {

class TimingTest : public ActionFixture, public ::testing::WithParamInterface<float> {
  protected:
    int frames() const { return static_cast<int>(std::lround(GetParam() * 60.f)); }
};

// Durations the game uses (0.05 s boosted squash ... 15 s coin life).
INSTANTIATE_TEST_SUITE_P(GameDurations, TimingTest,
                         ::testing::Values(1.f / 60.f, 0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.35f, 0.5f, 0.7f, 1.f,
                                           1.2f, 2.f, 2.2f, 2.5f, 3.f, 3.5f, 4.f, 15.f));

TEST_P(TimingTest, EndsOnItsLastFrameWithExactlyOne) {
    std::vector<float> ts;
    Node* n = addNode();
    n->run(Probe::create(GetParam(), &ts));
    EXPECT_EQ(framesUntilIdle(n), frames());
    ASSERT_EQ(static_cast<int>(ts.size()), frames());
    EXPECT_EQ(ts.back(), 1.f);
    if (frames() > 1) {
        EXPECT_GT(ts.front(), 0.f);
        EXPECT_NEAR(ts.front(), 1.f / static_cast<float>(frames()), 1e-5f);
        EXPECT_LT(ts[ts.size() - 2], 1.f);
    }
}

TEST_P(TimingTest, NestedMembersEndOnTheirOwnFrames) {
    // The probe sits after a 0.5 s delay, inside a spawn, inside a sequence.
    std::vector<float> ts;
    std::vector<std::string> events;
    Node* n = addNode();
    int calledOn = 0;
    int frame = 0;
    n->run(Sequence::create(
        DelayTime::create(0.5f),
        Spawn::create(Probe::create(GetParam(), &ts, &events), DelayTime::create(GetParam() * 0.5f)),
        CallFunc::create([&] { calledOn = frame; })));
    while (n->runningActionCount() > 0 && frame < 100000) {
        ++frame;
        tick();
    }
    // Exactly the updates it gets when run alone: none at t = 0, the last exactly 1.
    ASSERT_EQ(static_cast<int>(ts.size()), frames());
    EXPECT_NEAR(ts.front(), 1.f / static_cast<float>(frames()), 1e-4f);
    EXPECT_EQ(ts.back(), 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"probe.start", "probe.end"}));
    EXPECT_EQ(calledOn, 30 + frames());
    EXPECT_EQ(frame, 30 + frames());
}

TEST_P(TimingTest, RepeatCyclesEndOnExactMultiples) {
    std::vector<int> ends;
    int frame = 0;
    Node* n = addNode();
    n->run(Repeat::create(
        Sequence::create(DelayTime::create(GetParam()), CallFunc::create([&] { ends.push_back(frame); })),
        5));
    while (n->runningActionCount() > 0 && frame < 100000) {
        ++frame;
        tick();
    }
    ASSERT_EQ(ends.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ends[k], (k + 1) * frames()) << "cycle " << k;
    EXPECT_EQ(frame, 5 * frames());
}

class FrameRuleTest : public ActionFixture {};

TEST_F(FrameRuleTest, InstantAndZeroLengthActionsFireOnTheFirstFrame) {
    std::vector<float> ts;
    int calls = 0;
    Node* a = addNode();
    Node* b = addNode();
    a->run(CallFunc::create([&] { ++calls; }));
    b->run(Probe::create(0.f, &ts));
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ts, std::vector<float>{1.f});
    EXPECT_EQ(a->runningActionCount(), 0u);
    EXPECT_EQ(b->runningActionCount(), 0u);
}

TEST_F(FrameRuleTest, ActionsOfBadDurationEndAtOnceWithAnErrorLine) {
    LogCapture log;
    std::vector<float> ts;
    Node* n = addNode();
    n->run(Probe::create(std::nanf(""), &ts));  // a custom action: the base itself must cope
    n->run(DelayTime::create(-1.f));
    n->run(MoveBy::create(std::nanf(""), Vec2(10, 0)));
    tick();
    EXPECT_EQ(n->runningActionCount(), 0u);
    EXPECT_EQ(ts, std::vector<float>{1.f});
    EXPECT_EQ(n->position(), Vec2(10, 0));
    EXPECT_GE(log.errors(), 2u);
}

TEST_F(FrameRuleTest, ActionsStartedOffSceneWaitForTheNodeToEnter) {
    std::vector<float> ts;
    Node* n = Node::create();
    n->run(Probe::create(0.1f, &ts));
    tick(3);
    EXPECT_TRUE(ts.empty());
    scene_->addChild(n);
    EXPECT_EQ(framesUntilIdle(n), 6);
    EXPECT_EQ(ts.size(), 6u);
}

}  // namespace
}  // namespace engine::test
