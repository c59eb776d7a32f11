// Repeat and RepeatForever restart their inner action exactly: callbacks fire
// once a cycle, values come back to the same ends, and time does not drift.

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// Checks on which frame each cycle of a repeated action ends and what state it leaves behind, for
// both counted and endless repeats. Tests run a repeat on a node, advance it frame by frame or
// until idle, and compare callback counts, frame numbers and end values with exact equality,
// because even a tiny error per cycle would add up. Counted repeats must also leave the node's
// list of running actions when they finish, while endless ones must go on.
class RepeatTest : public ActionFixture {};

TEST_F(RepeatTest, InnerCallbackFiresExactlyOnceACycle) {
    for (unsigned times : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(times);
        int calls = 0;
        Node* n = addNode();
        n->run(Repeat::create(Sequence::create(ScaleTo::create(0.05f, 0.8f), ScaleTo::create(0.05f, 1.f),
                                               CallFunc::create([&] { ++calls; })),
                              times));
        // Each 0.05 s scale is 3 frames, so a cycle is 6 and seven cycles take 42; the callback
        // adds no frame of its own.
        EXPECT_EQ(framesUntilIdle(n), static_cast<int>(6 * times));
        EXPECT_EQ(calls, static_cast<int>(times));
        EXPECT_EQ(n->scale(), 1.f);
    }
}

TEST_F(RepeatTest, RelativeInnerActionsStartFromWhereTheLastCycleEnded) {
    Node* n = addNode();
    n->run(Repeat::create(MoveBy::create(0.25f, Vec2(10, -2)), 3));
    EXPECT_EQ(framesUntilIdle(n), 45);
    // Each cycle moves on from the place the last one reached: three times (10, -2). Restarting
    // from the first position would end at (10, -2).
    EXPECT_EQ(n->position(), Vec2(30, -6));
}

TEST_F(RepeatTest, ZeroTimesAndZeroLengthInnerActions) {
    int calls = 0;
    Node* a = addNode();
    Node* b = addNode();
    a->run(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    b->run(Repeat::create(CallFunc::create([&] { calls += 10; }), 4));
    tick();
    // The weights tell the two nodes apart: four calls of 10 from b, all within one tick, and
    // nothing from a. A stray call from a would give 41.
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(a->runningActionCount(), 0u);
    EXPECT_EQ(b->runningActionCount(), 0u);
}

TEST_F(RepeatTest, ARebuiltRepeatAroundTheSameRetainedInnerSequenceRunsAgain) {
    int shots = 0;
    Node* gun = addNode();
    // Held here across the volleys because each new Repeat wraps this same object, which must
    // start afresh after having run to its end.
    RefPtr<Sequence> shot = Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.f),
                                             CallFunc::create([&] { ++shots; }));
    for (int volley = 1; volley <= 3; ++volley) {
        gun->run(Repeat::create(shot.get(), 3));
        // Two 0.1 s scales make a cycle of 12 frames, so three cycles take 36, in later volleys as
        // in the first.
        EXPECT_EQ(framesUntilIdle(gun), 36);
        EXPECT_EQ(shots, 3 * volley);
    }
}

TEST_F(RepeatTest, RepeatForeverKeepsExactCycleBoundaries) {
    // 0.35 s is 21 frames; after 1000 cycles the callback still lands on multiples of 21.
    std::vector<int> frames;
    int frame = 0;
    Node* n = addNode();
    n->run(RepeatForever::create(
        Sequence::create(DelayTime::create(0.35f), CallFunc::create([&] { frames.push_back(frame); }))));
    for (int i = 0; i < 21 * 1000; ++i) {
        // Counted up before the tick, so a callback on the very first tick would note frame 1.
        ++frame;
        tick();
    }
    ASSERT_EQ(frames.size(), 1000u);
    // Cycle k must end on frame 21 * (k + 1): 21 for the first, 21000 for the last. A drift of one
    // frame anywhere stops the test at that cycle.
    for (std::size_t k = 0; k < frames.size(); ++k) ASSERT_EQ(frames[k], static_cast<int>(21 * (k + 1)));
}

TEST_F(RepeatTest, CyclesShorterThanAFrameCarryTheirTimeOver) {
    // A cycle of 10 ms: 100 a second, not one a frame.
    int calls = 0;
    Node* n = addNode();
    n->run(RepeatForever::create(
        Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++calls; }))));
    tick(600);
    // 600 ticks are 10 s, which holds 1000 cycles of 10 ms. A tick lasts about 16.7 ms, so some
    // ticks must end two cycles; at most one per tick would give 600.
    EXPECT_EQ(calls, 1000);
}

TEST_F(RepeatTest, PulsesHitTheirExactValuesOnEveryCycle) {
    // Float frame times run a little long; over hundreds of cycles that must
    // not leave each cycle starting a little way in.
    auto pulse = [] { return Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.f)); };
    Node* forever = addNode();
    Node* counted = addNode();
    auto* f = RepeatForever::create(pulse());
    auto* r = Repeat::create(pulse(), 400);
    forever->run(f);
    counted->run(r);
    for (int cycle = 0; cycle < 400; ++cycle) {
        tick(30);
        // Tick 30 of a cycle is the last frame of the shrinking half, so the scale must be exactly
        // 0.8, with no tolerance.
        ASSERT_EQ(forever->scale(), 0.8f) << cycle;
        ASSERT_EQ(counted->scale(), 0.8f) << cycle;
        tick(30);
        ASSERT_EQ(forever->scale(), 1.f) << cycle;
        ASSERT_EQ(counted->scale(), 1.f) << cycle;
    }
    // The 400th cycle counts as done on the tick that ends it, not when the next one starts.
    EXPECT_EQ(f->cyclesDone(), 400u);
    EXPECT_FALSE(f->isDone());
    EXPECT_EQ(counted->runningActionCount(), 0u);
}

TEST_F(RepeatTest, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
    int calls = 0;
    Node* n = addNode();
    n->run(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    tick(5);
    // A cycle of no length uses up no time, so carrying time over as for short cycles would never
    // finish a frame; one run per tick is the limit.
    EXPECT_EQ(calls, 5);
}

TEST_F(RepeatTest, ClonesAndReversesRepeatTheirOwnCopies) {
    Node* a = addNode();
    Node* b = addNode();
    RefPtr<Repeat> r = Repeat::create(MoveBy::create(0.1f, Vec2(5, 0)), 2);
    RefPtr<Repeat> copy = r->clone();
    // The copy needs an inner action of its own, since both repeats run at the same time on
    // different nodes below.
    EXPECT_NE(copy->inner(), r->inner());
    EXPECT_EQ(copy->times(), 2u);
    EXPECT_EQ(copy->duration(), r->duration());
    a->run(copy.get());
    b->run(r->reverse());
    tick(12);
    EXPECT_EQ(a->position(), Vec2(10, 0));
    EXPECT_EQ(b->position(), Vec2(-10, 0));
    RefPtr<RepeatForever> forever = RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0)));
    RefPtr<RepeatForever> foreverBack = forever->reverse();
    // An endless repeat has no final position to compare, so the reversed inner action's offset is
    // checked instead.
    EXPECT_EQ(static_cast<MoveBy*>(foreverBack->inner())->offset(), Vec2(-1, 0));
}

}  // namespace
}  // namespace engine::test
