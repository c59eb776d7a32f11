// Actions and the life of their node: removal with and without clean-up,
// pause and resume, callbacks that remove or stop what runs them, tags, and
// retained actions run again.

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// Checks what happens to running actions when their node is removed, paused or changed from inside
// a callback, and when an action is run again. The tests stop the engine at a chosen frame, make
// the change, and then tick for longer than the action had left, to show that it stopped or
// waited. Tests that read a node after its removal hold it in a RefPtr, since the parent no longer
// keeps it.
class LifecycleTest : public ActionFixture {};

TEST_F(LifecycleTest, RemovalWithCleanUpStopsActionsAndTheNodeWorksWhenAddedBack) {
    RefPtr<Node> n = addNode();
    n->run(MoveBy::create(1.f, Vec2(60, 0)));
    // Never ends by itself, so a count of 0 after the removal can only come from the clean-up.
    n->run(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    tick(30);
    n->removeFromParent();
    EXPECT_EQ(n->runningActionCount(), 0u);
    const Vec2 stoppedAt = n->position();
    scene_->addChild(n.get());
    // Twice the 30 frames the move had left, enough to expose one that had survived.
    tick(60);
    EXPECT_EQ(n->position(), stoppedAt);  // the old move is gone for good
    n->run(MoveBy::create(0.5f, Vec2(0, 10)));
    EXPECT_EQ(framesUntilIdle(n.get()), 30);
    EXPECT_EQ(n->position(), stoppedAt + Vec2(0, 10));
}

TEST_F(LifecycleTest, RemovalWithoutCleanUpPausesActionsUntilAddedBack) {
    RefPtr<Node> n = addNode();
    int calls = 0;
    n->run(Sequence::create(MoveBy::create(1.f, Vec2(60, 0)), CallFunc::create([&] { ++calls; })));
    tick(30);
    // False leaves the actions attached to the node. They wait while it is outside the scene.
    n->removeFromParent(false);
    EXPECT_EQ(n->runningActionCount(), 1u);
    const Vec2 pausedAt = n->position();
    tick(100);
    EXPECT_EQ(n->position(), pausedAt);
    EXPECT_EQ(calls, 0);
    addNode()->addChild(n.get());  // a different parent, same scene
    // Half the move was done before the removal, so exactly the other 30 frames remain.
    EXPECT_EQ(framesUntilIdle(n.get()), 30);
    EXPECT_EQ(n->position(), Vec2(60, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(LifecycleTest, PauseStopsOnlyThatNodesActions) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    parent->run(MoveBy::create(1.f, Vec2(60, 0)));
    child->run(MoveBy::create(1.f, Vec2(0, 60)));
    tick(15);
    parent->pause();
    tick(30);
    EXPECT_NEAR(parent->positionX(), 15.f, 1e-3f);
    // 15 + 30 frames: pausing the parent doesn't pause its child.
    EXPECT_NEAR(child->positionY(), 45.f, 1e-3f);
    // Actions started while paused wait too.
    parent->run(FadeOut::create(0.1f));
    // The fade needs only 6 frames, so it would be over by now if it were running.
    tick(30);
    EXPECT_EQ(parent->opacity(), 255);
    parent->resume();
    // The move still has 45 of its 60 frames to go; the fade fits inside them.
    EXPECT_EQ(framesUntilIdle(parent), 45);
    EXPECT_EQ(parent->position(), Vec2(60, 0));
    EXPECT_EQ(parent->opacity(), 0);
}

TEST_F(LifecycleTest, CallbacksThatEndWhatRunsThemAreSafe) {
    // Each callback sits mid-sequence, with members after it that must not run.
    struct Case {
        const char* name;
        std::function<void(Node*)> callback;
        bool nodeStaysInScene;
    };
    // The last two cases find the sequence by the tag 7 set on it below.
    const Case cases[] = {
        {"removes its target with clean-up", [](Node* n) { n->removeFromParent(); }, false},
        {"stops all actions of its target", [](Node* n) { n->stopAllActions(); }, true},
        {"stops its own sequence by tag", [](Node* n) { n->stopActionsByTag(7); }, true},
        {"stops its own sequence", [](Node* n) { n->stopAction(n->actionByTag(7)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        RefPtr<Node> keep = n;
        bool after = false;
        Action* seq =
            Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::createWithTarget(c.callback),
                             CallFunc::create([&] { after = true; }), MoveBy::create(0.1f, Vec2(10, 0)));
        seq->setTag(7);
        n->run(seq);
        // The first move takes 6 frames, and the callback runs in the same frame as its end.
        tick(6);
        EXPECT_EQ(n->position(), Vec2(10, 0));
        EXPECT_EQ(n->parent() != nullptr, c.nodeStaysInScene);
        tick(20);
        EXPECT_FALSE(after);
        EXPECT_EQ(n->position(), Vec2(10, 0));
        if (c.nodeStaysInScene) {
            EXPECT_EQ(n->runningActionCount(), 0u);
        }
    }
}

TEST_F(LifecycleTest, RemoveSelfAfterAFade) {
    Node* n = addNode();
    RefPtr<Node> keep = n;
    n->run(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create()));
    // The removal is instant and happens in the last frame of the fade, so 0.2 s is still 12
    // frames.
    EXPECT_EQ(framesUntilIdle(n), 12);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(n->opacity(), 0);
}

TEST_F(LifecycleTest, RemoveSelfWithoutCleanUpPausesTheRestUntilAddedBack) {
    // The rest of its own sequence included: what is due in the same frame
    // still runs, what takes time waits for the node to come back.
    Node* n = addNode();
    RefPtr<Node> keep = n;
    int calls = 0;
    n->run(MoveBy::create(1.f, Vec2(60, 0)));
    n->run(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(false),
                            CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, Vec2(0, 60))));
    // The node leaves at frame 30 and 10 more frames pass. The callback was due in frame 30 and
    // has run. The first move is held at x = 30 and the sequence waits before its last move.
    tick(40);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->runningActionCount(), 2u);
    EXPECT_NEAR(n->positionX(), 30.f, 1e-3f);
    scene_->addChild(n);
    EXPECT_EQ(framesUntilIdle(n), 30);
    EXPECT_EQ(n->position(), Vec2(60, 60));
}

TEST_F(LifecycleTest, ACallbackInsideRepeatForeverMayRemoveItsNode) {
    Node* n = addNode();
    int calls = 0;
    // The third call comes at frame 18, while 60 ticks would allow ten. The test holds no
    // reference to the node, so it is not used after the loop.
    n->run(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::createWithTarget([&](Node* t) {
                             if (++calls == 3) t->removeFromParent();
                         }))));
    tick(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(LifecycleTest, ACallbackMayRestartItsOwnSequence) {
    Node* n = addNode();
    int calls = 0;
    RefPtr<Sequence> seq;
    // The callback captures the RefPtr by reference. It sees the sequence assigned here, and the
    // two don't keep each other alive.
    seq = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::createWithTarget([&](Node* t) {
                               if (++calls < 3) t->run(seq.get());  // again, while it runs
                           }),
                           MoveBy::create(0.1f, Vec2(0, 1)));
    n->run(seq.get());
    // Three passes through the first move at 6 frames each, then 6 for the last. The first two
    // passes are cut off before the second move, hence (3, 1).
    tick(6 * 3 + 6);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->position(), Vec2(3, 1));
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(LifecycleTest, RunningAnActionThatIsAlreadyRunningRestartsIt) {
    // Not a second copy stepping twice a frame.
    Node* n = addNode();
    RefPtr<Action> move = MoveBy::create(0.5f, Vec2(30, 0));
    n->run(move.get());
    tick(10);
    // Starts over from x = 10 with the full offset and duration, so it ends at 10 + 30 = 40.
    n->run(move.get());
    EXPECT_EQ(n->runningActionCount(), 1u);
    EXPECT_EQ(framesUntilIdle(n), 30);
    EXPECT_NEAR(n->positionX(), 40.f, 1e-3f);
    // On another node it moves there.
    Node* other = addNode();
    n->run(move.get());
    tick(5);
    other->run(move.get());
    EXPECT_EQ(n->runningActionCount(), 0u);
    EXPECT_EQ(other->runningActionCount(), 1u);
    EXPECT_EQ(framesUntilIdle(other), 30);
    // The 5 frames spent on the first node don't count: the second gets the whole 30.
    EXPECT_NEAR(other->positionX(), 30.f, 1e-3f);
}

TEST_F(LifecycleTest, ARetainedActionRunsAgainFromItsStart) {
    Node* n = addNode();
    int calls = 0;
    RefPtr<Action> anim = Sequence::create(
        Spawn::create(MoveBy::create(0.2f, Vec2(10, 0)), Repeat::create(RotateBy::create(0.05f, 5.f), 2)),
        EaseOut::create(ScaleTo::create(0.1f, 2.f), 2.f), CallFunc::create([&] { ++calls; }));
    for (int run = 1; run <= 3; ++run) {
        // ScaleTo has a fixed goal, so without this later runs would start at 2 and show nothing.
        // Position and rotation are left to add up by 10 a run.
        n->setScale(1.f);
        n->run(anim.get());
        // The spawn lasts as long as its longer member, 12 frames, and the eased scaling takes 6.
        EXPECT_EQ(framesUntilIdle(n), 18);
        EXPECT_EQ(calls, run);
        EXPECT_EQ(n->positionX(), 10.f * static_cast<float>(run));
        EXPECT_EQ(n->rotation(), 10.f * static_cast<float>(run));
        EXPECT_EQ(n->scale(), 2.f);
    }
}

TEST_F(LifecycleTest, TagsFindAndStopActions) {
    Node* n = addNode();
    Action* a = n->run(MoveBy::create(1.f, Vec2(60, 0)));
    a->setTag(1);
    Action* b = n->run(FadeOut::create(1.f));
    b->setTag(2);
    Action* c = n->run(ScaleTo::create(1.f, 2.f));
    c->setTag(2);
    EXPECT_EQ(n->actionByTag(1), a);
    // Two actions share tag 2. The lookup gives the one started first, while stopActionsByTag()
    // below stops both.
    EXPECT_EQ(n->actionByTag(2), b);
    EXPECT_EQ(n->actionByTag(3), nullptr);
    tick(30);
    n->stopActionsByTag(2);
    EXPECT_EQ(n->runningActionCount(), 1u);
    EXPECT_EQ(n->actionByTag(2), nullptr);
    const uint8_t opacity = n->opacity();
    tick(30);
    EXPECT_EQ(n->opacity(), opacity);
    EXPECT_EQ(n->position(), Vec2(60, 0));
    EXPECT_EQ(n->actionByTag(1), nullptr);  // finished actions are gone
}

}  // namespace
}  // namespace engine::test
