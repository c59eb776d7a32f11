/*
 * Checks when and in what order the frame loop calls user code. The scheduling tests hang nodes on
 * the fixture's `scene`, advance whole frames with `tick()` and compare counters, frame numbers or
 * recorded names. The director tests start their own `Runtime`, and a scene passed to
 * `runWithScene` needs one `tick()` before it is running. Several of them let probe scenes, probe
 * actions and callbacks append to one shared log, whose sequence is the result; the probes keep
 * raw pointers to that log, so it has to outlive the engine.
 */
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine_fixture.h"

using engine::FramePhase;
using engine::Node;

class Scheduling : public EngineTest {};

TEST_F(Scheduling, FrameUpdatesRunInPriorityThenRegistrationOrder) {
    std::vector<std::string> order;
    auto make = [&](const char* name, int priority) {
        auto* n = engine::makeAutoreleased<RecordingNode>(nullptr, name);
        n->onUpdate = [&order, n] { order.push_back(n->name()); };
        scene->addChild(n);
        n->enableFrameUpdate(priority);
    };
    // Registered as b, late, a, c. Sorting by priority gives a (-1), b and c (0), late (5), and b
    // stays ahead of c because it was registered first.
    make("b", 0);
    make("late", 5);
    make("a", -1);
    make("c", 0);
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST_F(Scheduling, SomethingScheduledDuringAFrameFirstRunsOnTheNext) {
    auto* n = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    scene->addChild(n);
    int once = 0;
    n->enableFrameUpdate();
    n->onUpdate = [&] {
        // Asking on the first update alone matters: a request in each frame would keep raising
        // `once` past the 1 expected at the end.
        if (n->updates == 1) n->scheduleOnce([&](float) { ++once; }, 0.f, "once");
    };
    tick();
    EXPECT_EQ(once, 0);
    tick();
    EXPECT_EQ(once, 1);
    tick(3);
    EXPECT_EQ(once, 1);
}

TEST_F(Scheduling, IntervalsDelaysAndRepeatsCountInFrameSeconds) {
    auto* n = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    scene->addChild(n);
    std::vector<uint64_t> frames;
    // Every 0.5 s, three times in all, after a 1 s delay.
    n->schedule([&](float) { frames.push_back(director().frameCount()); }, 0.5f, "t", 2, 1.0f);
    // Later frame numbers are taken relative to this one, so frames already run by the fixture
    // don't matter.
    uint64_t start = director().frameCount();
    tick(300);
    // Fatal on purpose, as the lines below index three elements. The 300 frames run far past the
    // last expected call, so a fourth one would be caught here.
    ASSERT_EQ(frames.size(), 3u);
    // The first call comes when the delay ends, not an interval later: 1 s is 60 frames, then 0.5
    // s adds 30 each time, giving 90 and 120. The repeat count of 2 is on top of that first call.
    EXPECT_EQ(frames[0] - start, 60u);
    EXPECT_EQ(frames[1] - start, 90u);
    EXPECT_EQ(frames[2] - start, 120u);
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(Scheduling, ReschedulingAKeyReplacesIt) {
    auto* n = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    scene->addChild(n);
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 0.f, "k");
    n->schedule([&](float) { ++b; }, 0.f, "k");
    // An interval of 0 means once per frame, so two frames give `b` two calls.
    tick(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    n->unschedule("k");
    tick();
    EXPECT_EQ(b, 2);
}

TEST_F(Scheduling, ACallbackMayUnscheduleItselfAndRemoveItsNode) {
    auto* n = engine::makeAutoreleased<RecordingNode>(&log, "n");
    scene->addChild(n);
    n->schedule([n](float) { n->removeFromParent(); }, 0.f, "bye");
    tick();
    EXPECT_EQ(log.back(), "destroy n");
    // One more frame after the node is destroyed: an entry left in the scheduler would now call
    // into freed memory.
    tick();
}

// Records the order in which the frame's steps run.
class OrderProbe : public engine::IntervalAction {
  public:
    // 100 seconds is far longer than the few frames a test runs, so the action is never finished
    // midway.
    OrderProbe(std::vector<std::string>* log) : engine::IntervalAction(100.f), log_(log) {}
    Action* clone() const override { return new OrderProbe(log_); }
    void update(float) override { log_->push_back("action"); }

  private:
    std::vector<std::string>* log_;
};

class ProbeScene : public engine::Scene {
  public:
    ProbeScene(std::vector<std::string>* log, std::string name) : log_(log) { setName(std::move(name)); }
    void onEnter() override {
        engine::Scene::onEnter();
        log_->push_back("enter " + name());
    }
    void onExit() override {
        engine::Scene::onExit();
        log_->push_back("exit " + name());
    }

  private:
    std::vector<std::string>* log_;
};

TEST(DirectorFrame, StepsRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    // Declared after `log` and therefore destroyed before it, so anything the engine still tears
    // down can write to the log.
    engine::Runtime run;
    auto& d = engine::Director::instance();
    auto* first = engine::makeAutoreleased<ProbeScene>(&log, "first");
    d.runWithScene(first);
    d.tick();
    auto* node = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    first->addChild(node);
    node->enableFrameUpdate();
    node->onUpdate = [&] { log.push_back("update"); };
    node->run(new OrderProbe(&log))->autorelease();
    d.addFrameHook(FramePhase::Animations, [&] { log.push_back("animations"); });
    d.addFrameHook(FramePhase::Draw, [&] { log.push_back("draw"); });
    d.addFrameHook(FramePhase::Commit, [&] {
        // An empty pool at this point shows that the drain took place before the commit hooks.
        log.push_back(engine::AutoreleasePool::pending() == 0 ? "commit after drain" : "commit before drain");
    });
    // The scene change and the post are requested after the hooks are added, yet are expected
    // first, so the log reflects the frame's own order and not the order of these calls.
    d.replaceScene(engine::makeAutoreleased<ProbeScene>(&log, "second"));
    d.post([&] { log.push_back("posted"); });
    // Drops the "enter first" left by the setup frame.
    log.clear();
    d.tick();
    // The old scene's node is gone with it, so the second frame shows no update or action.
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second", "posted", "animations", "draw",
                                             "commit after drain"}));
}

TEST(DirectorFrame, UpdateBeforeActionsWithinAFrame) {
    std::vector<std::string> log;
    engine::Runtime run;
    auto& d = engine::Director::instance();
    auto* scene = engine::Scene::create();
    d.runWithScene(scene);
    d.tick();
    auto* node = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    scene->addChild(node);
    node->enableFrameUpdate();
    node->onUpdate = [&] { log.push_back("update"); };
    node->run(new OrderProbe(&log))->autorelease();
    d.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "action"}));
}

TEST(DirectorFrame, SceneReplacementAskedDuringAFrameWaitsForTheNextOne) {
    std::vector<std::string> log;
    engine::Runtime run;
    auto& d = engine::Director::instance();
    auto* first = engine::makeAutoreleased<ProbeScene>(&log, "first");
    d.runWithScene(first);
    EXPECT_EQ(d.runningScene(), nullptr);  // even the first scene enters on the next frame
    d.tick();
    EXPECT_EQ(d.runningScene(), first);
    auto* trigger = engine::makeAutoreleased<RecordingNode>(nullptr, "t");
    first->addChild(trigger);
    trigger->enableFrameUpdate();
    trigger->onUpdate = [&] {
        if (trigger->updates == 1) {
            d.replaceScene(engine::makeAutoreleased<ProbeScene>(&log, "second"));
            log.push_back("asked");
        }
    };
    d.tick();
    EXPECT_EQ(d.runningScene(), first);
    EXPECT_TRUE(d.hasPendingScene());
    d.tick();
    EXPECT_EQ(d.runningScene()->name(), "second");
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "asked", "exit first", "enter second"}));
}

TEST(DirectorFrame, StoppedAnimationRunsNoFrames) {
    engine::Runtime run;
    auto& d = engine::Director::instance();
    d.runWithScene(engine::Scene::create());
    d.tick();
    uint64_t f = d.frameCount();
    d.stopAnimation();
    d.tick();
    EXPECT_EQ(d.frameCount(), f);
    d.startAnimation();
    d.tick();
    // One more, not two: the frame skipped while stopped is not made up for.
    EXPECT_EQ(d.frameCount(), f + 1);
}

TEST(DirectorFrame, StoppingTheEngineFreesTheRunningScene) {
    // Compared with a count taken before the engine starts, not with zero, so objects already
    // alive don't disturb the result.
    std::size_t before = engine::Ref::liveObjects();
    {
        engine::Runtime run;
        auto& d = engine::Director::instance();
        auto* scene = engine::Scene::create();
        scene->addChild(Node::create());
        d.runWithScene(scene);
        d.tick();
    }
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}
