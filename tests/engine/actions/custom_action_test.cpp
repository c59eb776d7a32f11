// A user-defined interval action, built the way game code builds one: counts
// a value from a to b on a target node over a duration.

#include <cmath>

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// The node whose number is counted (stands in for a text widget).
class Counter : public Node {
  public:
    static Counter* create() { return makeAutoreleased<Counter>(); }
    // No test counts through -1, so it shows that no action has started yet.
    int value = -1;
    std::vector<float> seen;  // every t the action passed
};

// Keeps only the two end values and the target. Timing, progress and the done state come from
// IntervalAction, which calls update() with t up to exactly 1.
class CountAction : public IntervalAction {
  public:
    CountAction(float seconds, int from, int to) : IntervalAction(seconds), from_(from), to_(to) {}
    static CountAction* create(float seconds, int from, int to) {
        return makeAutoreleased<CountAction>(seconds, from, to);
    }
    // Built from the settings alone, so a copy taken during a run would carry over neither
    // progress nor target.
    CountAction* clone() const override { return create(duration_, from_, to_); }
    CountAction* reverse() const override { return create(duration_, to_, from_); }
    // The target must be a Counter, because the cast is unchecked. Taking it anew at each start
    // lets one retained action run again, on the same counter or another.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        counter_ = static_cast<Counter*>(target);
        counter_->value = from_;
    }
    void update(float t) override {
        counter_->seen.push_back(t);
        // Rounds to the nearest integer, also when counting down. From 120 to 1337, t = 1/30 adds
        // 40.57, so the value is 161; t = 1 adds the whole 1217.
        counter_->value = from_ + static_cast<int>(std::lround((to_ - from_) * t));
    }
    int from() const { return from_; }
    int to() const { return to_; }

  private:
    int from_, to_;
    // Not owned. It is null until the first start, so update() relies on startWithTarget() having
    // run.
    Counter* counter_ = nullptr;
};

class CustomActionTest : public ActionFixture {
  protected:
    Counter* addCounter() {
        Counter* c = Counter::create();
        scene_->addChild(c);
        return c;
    }
};

TEST_F(CustomActionTest, CountsToTheExactEndValueInHalfASecond) {
    Counter* c = addCounter();
    c->run(CountAction::create(0.5f, 120, 1337));
    EXPECT_EQ(c->value, 120);  // start sets it at once
    EXPECT_EQ(framesUntilIdle(c), 30);
    EXPECT_EQ(c->value, 1337);
    ASSERT_EQ(c->seen.size(), 30u);
    EXPECT_GT(c->seen.front(), 0.f);  // the first update is one frame in, not t = 0
    EXPECT_NEAR(c->seen.front(), 1.f / 30.f, 1e-5f);
    EXPECT_EQ(c->seen.back(), 1.f);
    // Strictly rising progress means no frame is passed twice.
    for (std::size_t i = 1; i < c->seen.size(); ++i) EXPECT_GT(c->seen[i], c->seen[i - 1]);
}

TEST_F(CustomActionTest, CloneAndReverseAreIndependentActions) {
    RefPtr<CountAction> original = CountAction::create(0.25f, 0, 50);
    RefPtr<CountAction> copy = original->clone();
    RefPtr<CountAction> back = original->reverse();
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->duration(), 0.25f);
    EXPECT_EQ(copy->from(), 0);
    EXPECT_EQ(copy->to(), 50);
    EXPECT_EQ(back->from(), 50);
    EXPECT_EQ(back->to(), 0);

    Counter* a = addCounter();
    Counter* b = addCounter();
    a->run(copy.get());
    b->run(back.get());
    // 15 frames are the full 0.25 s, so both counters have reached their opposite ends.
    tick(15);
    EXPECT_EQ(a->value, 50);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(original->target(), nullptr);  // never started
}

TEST_F(CustomActionTest, RunsInsideSequencesAndRepeatsWithTheSameUpdates) {
    Counter* c = addCounter();
    int done = 0;
    c->run(Sequence::create(DelayTime::create(0.1f), Repeat::create(CountAction::create(0.5f, 0, 10), 2),
                            CallFunc::create([&] { ++done; })));
    // 6 frames of delay, then two cycles of 30. The callback takes no frame of its own.
    EXPECT_EQ(framesUntilIdle(c), 6 + 60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c->value, 10);
    ASSERT_EQ(c->seen.size(), 60u);  // 30 a cycle, none at t = 0
    EXPECT_EQ(c->seen[29], 1.f);
    // The second cycle also begins one frame in, so the boundary between cycles neither loses nor
    // repeats a frame.
    EXPECT_NEAR(c->seen[30], 1.f / 30.f, 1e-4f);
    EXPECT_EQ(c->seen[59], 1.f);
}

TEST_F(CustomActionTest, StartWithTargetResetsARetainedActionForAnotherRun) {
    RefPtr<CountAction> count = CountAction::create(0.1f, 5, 9);
    Counter* c = addCounter();
    c->run(count.get());
    EXPECT_EQ(framesUntilIdle(c), 6);
    EXPECT_EQ(count->target(), nullptr);  // stopped when done
    c->seen.clear();
    // The same object again: start must put back the first value and clear the elapsed time, or
    // the action would count as done at once.
    c->run(count.get());
    EXPECT_EQ(c->value, 5);
    EXPECT_FALSE(count->isDone());
    EXPECT_EQ(count->target(), c);
    EXPECT_EQ(framesUntilIdle(c), 6);
    EXPECT_EQ(c->value, 9);
    EXPECT_EQ(c->seen.size(), 6u);
}

}  // namespace
}  // namespace engine::test
