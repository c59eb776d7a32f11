// The progress timer's state and outline, and the actions that drive it.

#include "engine/progress_timer.h"

#include <cmath>

#include "action_fixture.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine::test {
namespace {

// Checks the outline a progress timer builds from its percentage, type, direction and bar
// settings, and the actions that move that percentage over time. Each test takes a timer that is
// already in the scene, sets its state directly or runs an action on it, advances frames with
// tick, and then compares the percentage or the outline's points. Frame counts rest on 60 ticks to
// a second, so a 4 s action is expected to end on tick 240.
class ProgressTimerTest : public ActionFixture {
  protected:
    ProgressTimer* addTimer(float w = 100, float h = 100) {
        Sprite* s = Sprite::create();  // no image: nothing here needs pixels
        s->setContentSize(Size(w, h));
        ProgressTimer* t = ProgressTimer::create(s);
        scene_->addChild(t);
        return t;
    }
};

// Points are matched by index, so the same shape listed from another corner fails. The size check
// comes first because the loop indexes both lists by the length of one; when it fails it leaves
// only this helper, and the calling test goes on.
void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "point " << i;
    }
}

TEST_F(ProgressTimerTest, KeepsWhatARendererNeeds) {
    ProgressTimer* t = addTimer(40, 20);
    ASSERT_NE(t->sprite(), nullptr);
    EXPECT_EQ(t->sprite()->parent(), nullptr);  // held, not a child: never drawn whole
    EXPECT_EQ(t->childCount(), 0u);
    EXPECT_EQ(t->contentSize(), Size(40, 20));
    EXPECT_EQ(t->type(), ProgressTimer::Type::Radial);
    EXPECT_EQ(t->percentage(), 0.f);
    EXPECT_FALSE(t->isReverseDirection());
    EXPECT_TRUE(t->visibleOutline().empty());
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndNotANumberIsRefused) {
    ProgressTimer* t = addTimer();
    LogCapture log;
    // The order matters: not-a-number comes right after the case that leaves 100, so reading 0
    // shows that the value was reset and not merely kept.
    for (auto [in, out] : {std::pair{50.f, 50.f}, {-3.f, 0.f}, {250.f, 100.f}, {std::nanf(""), 0.f}}) {
        t->setPercentage(in);
        EXPECT_EQ(t->percentage(), out) << in;
    }
    // Out-of-range values are clamped silently; only the not-a-number input logs an error.
    EXPECT_EQ(log.errors(), 1u);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* t = addTimer(100, 100);
    t->setPercentage(25);
    // The outline starts at the centre, then the top middle. A quarter is 90 degrees, so it passes
    // the top right corner and stops halfway down the right edge.
    expectPoints(t->visibleOutline(), {{50, 50}, {50, 100}, {100, 100}, {100, 50}});
    t->setPercentage(12.5f);
    // 12.5% is 45 degrees, which on a square lands exactly on the corner: the corner and the end
    // of the sweep must come out as one point, not two.
    expectPoints(t->visibleOutline(), {{50, 50}, {50, 100}, {100, 100}});
    t->setPercentage(50);
    expectPoints(t->visibleOutline(), {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}});
    t->setPercentage(100);
    // A full sweep returns to the top middle, so that point appears twice and closes the shape.
    expectPoints(t->visibleOutline(),
                 {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}, {50, 100}});
    t->setReverseDirection(true);
    t->setPercentage(25);
    expectPoints(t->visibleOutline(), {{50, 50}, {50, 100}, {0, 100}, {0, 50}});
}

TEST_F(ProgressTimerTest, BarGrowsFromItsStart) {
    ProgressTimer* t = addTimer(200, 10);
    t->setType(ProgressTimer::Type::Bar);
    t->setPercentage(25);
    // 25% of the 200 width is 50, and by default the height stays full.
    expectPoints(t->visibleOutline(), {{0, 0}, {50, 0}, {50, 10}, {0, 10}});
    t->setReverseDirection(true);
    expectPoints(t->visibleOutline(), {{150, 0}, {200, 0}, {200, 10}, {150, 10}});
    t->setReverseDirection(false);
    t->setBarStart(Vec2(0.5f, 0.5f));
    t->setBarGrowth(Vec2(1, 1));
    t->setContentSize(Size(1, 1));  // the outline follows the sprite, not the node
    // Growing both ways from the middle, 25% gives 50 of 200 and 2.5 of 10, centred on (100, 5): x
    // 75 to 125, y 3.75 to 6.25.
    expectPoints(t->visibleOutline(), {{75, 3.75f}, {125, 3.75f}, {125, 6.25f}, {75, 6.25f}});
}

TEST_F(ProgressTimerTest, ProgressToEndsExactlyAndThenCallsBack) {
    ProgressTimer* t = addTimer();
    t->setPercentage(100);
    int frame = 0, calledOn = 0;
    // ProgressTo is given only an end value, so it starts from the 100 set above and passes 50 at
    // tick 120.
    t->run(Sequence::create(ProgressTo::create(4.f, 0.f), CallFunc::create([&] { calledOn = frame; })));
    // Runs 60 ticks past the expected end, so a callback that fired again later would overwrite
    // calledOn and fail the check.
    for (; frame < 300;) {
        ++frame;
        tick();
        if (frame == 120) {
            EXPECT_NEAR(t->percentage(), 50.f, 1e-3f);
        }
    }
    EXPECT_EQ(calledOn, 240);
    EXPECT_EQ(t->percentage(), 0.f);
}

TEST_F(ProgressTimerTest, PausingTheTimerPausesItsProgress) {
    ProgressTimer* t = addTimer();
    t->run(ProgressFromTo::create(1.f, 20.f, 80.f));
    tick(30);
    EXPECT_NEAR(t->percentage(), 50.f, 1e-3f);
    t->pause();
    // Only 30 ticks of the action are left, so 60 would finish it if the pause did not hold.
    tick(60);
    EXPECT_NEAR(t->percentage(), 50.f, 1e-3f);
    t->resume();
    EXPECT_EQ(framesUntilIdle(t), 30);
    EXPECT_EQ(t->percentage(), 80.f);
    RefPtr<ProgressFromTo> back = ProgressFromTo::create(1.f, 20.f, 80.f)->reverse();
    t->run(back.get());
    EXPECT_EQ(framesUntilIdle(t), 60);
    EXPECT_EQ(t->percentage(), 20.f);
}

TEST_F(ProgressTimerTest, ProgressActionsOnOtherNodesDoNothingButSayWhy) {
    LogCapture log;
    Node* n = addNode();
    int calls = 0;
    n->run(Sequence::create(ProgressTo::create(0.1f, 50.f), CallFunc::create([&] { ++calls; })));
    // 0.1 s is 6 frames: on a node of the wrong kind the action still takes its full time, so the
    // callback behind it runs when it should.
    EXPECT_EQ(framesUntilIdle(n), 6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("not a ProgressTimer"));
    // A timer without a sprite accepts a percentage but has no size to outline.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    scene_->addChild(empty);
    empty->setPercentage(50);
    EXPECT_TRUE(empty->visibleOutline().empty());
}

}  // namespace
}  // namespace engine::test
