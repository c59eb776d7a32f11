// Sequences and spawns: when members start and end, nesting, reversal.

#include "action_fixture.h"
#include "engine/actions.h"
#include "engine/log.h"

namespace engine::test {
namespace {

// Checks the frame on which each member of a sequence or spawn starts and ends, also when nested,
// reversed or stopped early. Tests build a sequence with note callbacks between the timed members,
// advance it with step, and compare the collected "name@frame" lines with the expected ones. The
// frame numbers are right only if time is advanced through step, since a plain tick or
// framesUntilIdle leaves the counter behind.
class SequenceTest : public ActionFixture {
  protected:
    // Counts frames so callbacks can note when they ran.
    int frame = 0;
    // The counter goes up before the tick, so callbacks in the first tick note frame 1.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            tick();
        }
    }
    // The frame is read when the callback runs, not when it is made, which is why the fixture is
    // captured by pointer. The label is copied, but the log is only pointed to and must outlive
    // the action.
    CallFunc* note(std::vector<std::string>* log, const std::string& what) {
        return CallFunc::create([this, log, what] { log->push_back(what + "@" + std::to_string(frame)); });
    }
};

TEST_F(SequenceTest, MembersFollowOnTheFrameTheOneBeforeEnds) {
    std::vector<std::string> log;
    Node* n = addNode();
    n->run(Sequence::create(note(&log, "a"), DelayTime::create(0.3f), note(&log, "b"), note(&log, "c"),
                            MoveBy::create(0.5f, Vec2(30, 0)), note(&log, "d"), DelayTime::create(0.f),
                            note(&log, "e")));
    step(80);
    // The delay starts in the same frame as "a", so it ends on frame 18 and not 19; the move's 30
    // frames then lead to 48. The zero delay costs no frame, so "e" shares frame 48 with "d".
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@18", "c@18", "d@48", "e@48"}));
    EXPECT_EQ(n->position(), Vec2(30, 0));
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(SequenceTest, AnInstantFirstMemberDoesNotDelayTheSecond) {
    Node* n = addNode();
    n->setVisible(false);
    n->run(Sequence::create(Show::create(), MoveBy::create(0.1f, Vec2(6, 0))));
    step();
    EXPECT_TRUE(n->isVisible());
    // The move already gets its first update in the frame that shows the node: one of 6 frames, so
    // 1 of 6 units.
    EXPECT_NEAR(n->positionX(), 1.f, 1e-4f);
    EXPECT_EQ(framesUntilIdle(n), 5);
    EXPECT_EQ(n->positionX(), 6.f);
}

TEST_F(SequenceTest, DegenerateSequences) {
    Node* n = addNode();
    int calls = 0;
    LogCapture log;
    // The vector is spelled out so that the call has a typed, empty list of members.
    n->run(Sequence::create(std::vector<FiniteTimeAction*>{}));
    n->run(Sequence::create(CallFunc::create([&] { ++calls; })));
    n->run(Sequence::create({nullptr, CallFunc::create([&] { ++calls; })}));
    step();
    // One call comes from the single-member sequence and one from the sequence whose null member
    // was dropped: a null does not cancel the members after it.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->runningActionCount(), 0u);
    EXPECT_EQ(log.errors(), 1u);  // the null member
}

TEST_F(SequenceTest, NestedSequencesEndLikeTheFlatOne) {
    std::vector<std::string> nested, flat;
    Node* a = addNode();
    Node* b = addNode();
    a->run(Sequence::create(Sequence::create(DelayTime::create(0.2f),
                                             Sequence::create(note(&nested, "x"), DelayTime::create(0.1f))),
                            Sequence::create(Sequence::create(DelayTime::create(0.35f)), note(&nested, "y")),
                            note(&nested, "z")));
    b->run(Sequence::create(DelayTime::create(0.2f), note(&flat, "x"), DelayTime::create(0.1f),
                            DelayTime::create(0.35f), note(&flat, "y"), note(&flat, "z")));
    step(60);
    EXPECT_EQ(nested, flat);
    // 0.2 s is 12 frames, and 6 plus 21 more for the next two delays give 39. Neither the nesting
    // nor the sequence of one member adds a frame.
    EXPECT_EQ(nested, (std::vector<std::string>{"x@12", "y@39", "z@39"}));
}

TEST_F(SequenceTest, SpawnLastsAsLongAsItsLongestMember) {
    std::vector<std::string> log;
    Node* n = addNode();
    n->run(Sequence::create(Spawn::create(Sequence::create(DelayTime::create(0.1f), note(&log, "short")),
                                          MoveBy::create(1.f, Vec2(60, 0)),
                                          Sequence::create(DelayTime::create(0.5f), note(&log, "mid"))),
                            note(&log, "after")));
    step(70);
    // The spawn's members start together, and "after" waits for the longest, the 60-frame move,
    // not for the ones that end on frames 6 and 30.
    EXPECT_EQ(log, (std::vector<std::string>{"short@6", "mid@30", "after@60"}));
    EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(SequenceTest, ReversedSpawnMembersEndTogether) {
    std::vector<std::string> log;
    Node* n = addNode();
    RefPtr<Spawn> s = Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleBy::create(0.1f, 2.f));
    RefPtr<Spawn> back = s->reverse();
    EXPECT_EQ(back->duration(), 0.5f);
    n->run(s.get());
    EXPECT_EQ(framesUntilIdle(n), 30);
    n->run(back.get());
    // The reversed scale takes 6 of the 30 frames and must end with the move, so it waits 24.
    // After those the scale is still 2, and the last 6 frames bring it back to 1.
    step(24);
    EXPECT_EQ(n->scale(), 2.f);  // the scale waits for the move to be near its end
    EXPECT_EQ(framesUntilIdle(n), 6);
    EXPECT_EQ(n->scale(), 1.f);
    EXPECT_EQ(n->position(), Vec2(0, 0));
}

TEST_F(SequenceTest, ReversedSequenceRunsMembersBackwardsLastFirst) {
    std::vector<float> first, second;
    Node* n = addNode();
    RefPtr<Sequence> s =
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10)));
    RefPtr<Sequence> back = s->reverse();
    ASSERT_EQ(back->memberCount(), 2u);
    EXPECT_EQ(static_cast<MoveBy*>(back->member(0))->offset(), Vec2(0, -10));
    EXPECT_EQ(static_cast<MoveBy*>(back->member(1))->offset(), Vec2(-10, 0));
    n->run(back.get());
    step(12);
    // 12 frames are exactly the 0.2 s of the member that now comes first, so y is done and x has
    // not begun to move.
    EXPECT_EQ(n->position(), Vec2(0, -10));
}

TEST_F(SequenceTest, MembersAreStoppedWhenTheirSequenceEnds) {
    std::vector<float> ts;
    Node* n = addNode();
    // Held here so that its target can still be read after the sequence has been stopped.
    RefPtr<Probe> p = Probe::create(0.1f, &ts);
    n->run(Sequence::create(p.get(), DelayTime::create(0.1f)));
    // 3 of the probe's 6 frames, so it is stopped in mid-run.
    step(3);
    EXPECT_EQ(p->target(), n);
    n->stopAllActions();
    // Stopping the outer sequence must reach the member that is running inside it and clear its
    // target.
    EXPECT_EQ(p->target(), nullptr);
    // Emptied after the stop, so that any value found later can only come from an update the
    // stopped probe should not get.
    ts.clear();
    step(10);
    EXPECT_TRUE(ts.empty());
}

}  // namespace
}  // namespace engine::test
