// Several actions on one node at once: on different properties they run side
// by side; relative moves, turns and scalings on the same property add up.

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// Runs several actions on one node and checks their combined effect. The tests start actions with
// run(), step the engine through the fixture's tick() or framesUntilIdle(), then read the node's
// properties. A second is 60 frames, so a duration of 0.5 is 30 ticks. The expected sums hold only
// if an action adds its change to the node's current value, instead of writing a path fixed when
// it started.
class ConcurrentTest : public ActionFixture {};

TEST_F(ConcurrentTest, FadeMoveAndScaleRunTogether) {
    Node* n = addNode();
    n->run(FadeTo::create(1.f, 0));
    n->run(MoveTo::create(0.5f, Vec2(300, 204)));
    n->run(ScaleTo::create(0.5f, 10.f));
    EXPECT_EQ(n->runningActionCount(), 3u);
    // Half a second in, the move and the scaling end on this frame and are dropped, while the fade
    // is only halfway.
    tick(30);
    EXPECT_EQ(n->position(), Vec2(300, 204));
    EXPECT_EQ(n->scale(), 10.f);
    EXPECT_EQ(n->runningActionCount(), 1u);
    EXPECT_GT(n->opacity(), 0);
    tick(30);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ConcurrentTest, RelativeActionsOnOneNodeAddUp) {
    struct Case {
        const char* name;
        std::vector<std::function<Action*()>> actions;
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    // Each node starts at (10, 20), unturned and at scale 1. Two moves give (10 + 100, 20 - 40) =
    // (110, -20). Scalings multiply: x is 2 * 4 = 8 and y is 2 * 0.5 = 1.
    const Case cases[] = {
        {"two moves",
         {[] { return MoveBy::create(1.f, Vec2(100, 0)); },
          [] { return MoveBy::create(0.5f, Vec2(0, -40)); }},
         Vec2(110, -20),
         0.f,
         Vec2(1, 1)},
        {"move and jump",
         {[] { return MoveBy::create(1.f, Vec2(64, 0)); },
          [] { return JumpBy::create(1.f, Vec2(0, 32), 80.f, 2); }},
         Vec2(74, 52),
         0.f,
         Vec2(1, 1)},
        {"move to and move by",
         {[] { return MoveTo::create(1.f, Vec2(50, 50)); }, [] { return MoveBy::create(0.25f, Vec2(8, 0)); }},
         Vec2(58, 50),
         0.f,
         Vec2(1, 1)},
        {"two turns",
         {[] { return RotateBy::create(1.f, 90.f); }, [] { return RotateBy::create(0.5f, -30.f); }},
         Vec2(10, 20),
         60.f,
         Vec2(1, 1)},
        {"two scalings",
         {[] { return ScaleBy::create(1.f, 2.f); }, [] { return ScaleBy::create(0.5f, 4.f, 0.5f); }},
         Vec2(10, 20),
         0.f,
         Vec2(8, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(10, 20);
        for (auto& make : c.actions) n->run(make());
        // The longest action in each case lasts 1 s, whatever the shorter one does.
        EXPECT_EQ(framesUntilIdle(n), 60);
        EXPECT_NEAR(n->positionX(), c.position.x, 1e-3f);
        EXPECT_NEAR(n->positionY(), c.position.y, 1e-3f);
        EXPECT_NEAR(n->rotation(), c.rotation, 1e-3f);
        EXPECT_NEAR(n->scaleX(), c.scale.x, 1e-4f);
        EXPECT_NEAR(n->scaleY(), c.scale.y, 1e-4f);
    }
}

TEST_F(ConcurrentTest, AJumpOnTopOfAMoveStillArcs) {
    Node* n = addNode();
    n->run(MoveBy::create(1.f, Vec2(60, 0)));
    n->run(JumpBy::create(1.f, Vec2(0, 0), 50.f, 1));
    tick(30);
    EXPECT_NEAR(n->positionX(), 30.f, 1e-3f);
    EXPECT_NEAR(n->positionY(), 50.f, 1e-3f);
}

TEST_F(ConcurrentTest, GameCodeMovingTheNodeDuringAMoveIsKept) {
    Node* n = addNode();
    n->run(MoveBy::create(1.f, Vec2(60, 0)));
    tick(30);
    // Shifts y between two frames of the move. Writing start + offset * t would pull y back to 0
    // on the next tick.
    n->setPosition(n->position() + Vec2(0, 100));
    tick(30);
    EXPECT_NEAR(n->positionX(), 60.f, 1e-3f);
    EXPECT_NEAR(n->positionY(), 100.f, 1e-3f);
}

TEST_F(ConcurrentTest, ThreeRetainedVolleysOnOneNodeRunIndependently) {
    // Different objects of one kind at once, as the boosted gun does.
    Node* n = addNode();
    int ends = 0;
    std::vector<RefPtr<Action>> volleys;
    for (int i = 0; i < 3; ++i)
        volleys.emplace_back(Sequence::create(ScaleTo::create(0.05f, 0.8f), ScaleTo::create(0.05f, 1.f),
                                              CallFunc::create([&] { ++ends; })));
    // Each volley takes 6 frames and they start at frames 0, 2 and 4. After these 6 ticks only the
    // first has ended; the others end at frames 8 and 10.
    for (int i = 0; i < 3; ++i) {
        n->run(volleys[i].get());
        tick(2);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(framesUntilIdle(n), 4);  // the last one started 2 frames ago
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(n->scale(), 1.f);
    for (auto& v : volleys) n->run(v.get());  // again, once finished
    EXPECT_EQ(framesUntilIdle(n), 6);
    EXPECT_EQ(ends, 6);
}

}  // namespace
}  // namespace engine::test
