// Where each action leaves its target, on its last frame and halfway.

#include <functional>

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// Compares a node's whole visible state with an expected one after an action has run. Tables hold
// a factory for each action, the state before it and the change it should make; the tests apply
// the first state, run the action and compare the result. The parameterized tests cover the last
// frame, for the action and for its clone. The path tests then look at frames in between, and at
// an action followed by its reverse.
struct State {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0.f;
    uint8_t opacity = 255;
    // Uses the default of Color3. The reverse test compares untouched nodes with a default State,
    // so the defaults here must match those of a new node.
    Color3 color;
    bool visible = true;
};

void apply(Node* n, const State& s) {
    n->setPosition(s.position);
    n->setScale(s.scale.x, s.scale.y);
    n->setRotation(s.rotation);
    n->setOpacity(s.opacity);
    n->setColor(s.color);
    n->setVisible(s.visible);
}

// Checks all six properties, so an action that also disturbs one it should leave alone is caught.
void expectState(const State& want, const Node* n) {
    // Exact comparisons: actions end on their exact values.
    EXPECT_EQ(n->position(), want.position);
    EXPECT_EQ(n->scaleX(), want.scale.x);
    EXPECT_EQ(n->scaleY(), want.scale.y);
    EXPECT_EQ(n->rotation(), want.rotation);
    EXPECT_EQ(n->opacity(), want.opacity);
    EXPECT_EQ(n->color(), want.color);
    EXPECT_EQ(n->isVisible(), want.visible);
}

// Holds a factory because the table is built before any test has its engine, and because each test
// needs a new action of its own.
struct EndCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    State before;
    std::function<void(State&)> after;  // the change from `before`
    int frames;
};

// A default state except for its position.
State at(Vec2 p) {
    State s;
    s.position = p;
    return s;
}

// For start states that differ in something other than position: the function edits a default
// state.
State with(std::function<void(State&)> f) {
    State s;
    f(s);
    return s;
}

// The frame count is the duration times 60, so 0.7 s is 42 and 2.2 s is 132; instant actions take
// 1. The ScaleBy result is written as 2.f * 1.2f to get the same rounding as the action. A turn
// from 350 to 10 must end stored as 10, not 370.
const EndCase kEndCases[] = {
    {"MoveTo", [] { return MoveTo::create(0.7f, Vec2(193, 460)); }, at(Vec2(12.3f, 45.6f)),
     [](State& s) { s.position = Vec2(193, 460); }, 42},
    {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(0, 50)); }, at(Vec2(100, 200)),
     [](State& s) { s.position = Vec2(100, 250); }, 30},
    {"JumpTo", [] { return JumpTo::create(1.f, Vec2(311.7f, 97.1f), 78.f, 1); }, at(Vec2(300, 120)),
     [](State& s) { s.position = Vec2(311.7f, 97.1f); }, 60},
    {"JumpBy two jumps", [] { return JumpBy::create(1.f, Vec2(-40, 0), 10.f, 2); }, at(Vec2(50, 60)),
     [](State& s) { s.position = Vec2(10, 60); }, 60},
    {"JumpBy downward", [] { return JumpBy::create(0.5f, Vec2(20, -20), -30.f, 1); }, at(Vec2(50, 60)),
     [](State& s) { s.position = Vec2(70, 40); }, 30},
    {"ScaleTo uniform", [] { return ScaleTo::create(0.5f, 0.7f); }, State(),
     [](State& s) { s.scale = Vec2(0.7f, 0.7f); }, 30},
    {"ScaleTo per axis", [] { return ScaleTo::create(2.2f, 1.1f, 1.02f); }, State(),
     [](State& s) { s.scale = Vec2(1.1f, 1.02f); }, 132},
    {"ScaleBy", [] { return ScaleBy::create(0.2f, 1.2f, 0.5f); },
     with([](State& s) { s.scale = Vec2(2, 3); }), [](State& s) { s.scale = Vec2(2.f * 1.2f, 1.5f); }, 12},
    {"RotateTo", [] { return RotateTo::create(0.5f, -80.f); }, State(), [](State& s) { s.rotation = -80.f; },
     30},
    {"RotateTo the short way", [] { return RotateTo::create(0.5f, 10.f); },
     with([](State& s) { s.rotation = 350.f; }), [](State& s) { s.rotation = 10.f; }, 30},
    {"RotateBy", [] { return RotateBy::create(1.f, 1.f); }, with([](State& s) { s.rotation = 30.f; }),
     [](State& s) { s.rotation = 31.f; }, 60},
    {"FadeOut", [] { return FadeOut::create(0.3f); }, State(), [](State& s) { s.opacity = 0; }, 18},
    {"FadeIn", [] { return FadeIn::create(0.3f); }, with([](State& s) { s.opacity = 3; }),
     [](State& s) { s.opacity = 255; }, 18},
    {"FadeTo", [] { return FadeTo::create(0.2f, 100); }, State(), [](State& s) { s.opacity = 100; }, 12},
    {"TintTo", [] { return TintTo::create(0.25f, Color3(255, 0, 10)); }, State(),
     [](State& s) { s.color = Color3(255, 0, 10); }, 15},
    {"Hide", [] { return Hide::create(); }, State(), [](State& s) { s.visible = false; }, 1},
    {"Show", [] { return Show::create(); }, with([](State& s) { s.visible = false; }),
     [](State& s) { s.visible = true; }, 1},
    {"DelayTime", [] { return DelayTime::create(1.f); }, at(Vec2(1, 2)), [](State&) {}, 60},
};

class EndStateTest : public ActionFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndStateTest, EndsExactlyOnItsValueOnItsLastFrame) {
    const EndCase& c = GetParam();
    Node* n = addNode();
    apply(n, c.before);
    n->run(c.make());
    EXPECT_EQ(framesUntilIdle(n), c.frames);
    // The change is applied to a copy of the start state, so whatever a case doesn't mention is
    // expected to stay as it was.
    State want = c.before;
    c.after(want);
    expectState(want, n);
}

TEST_P(EndStateTest, CloneDoesTheSameOnAnotherNode) {
    const EndCase& c = GetParam();
    RefPtr<FiniteTimeAction> original = c.make();
    Node* n = addNode();
    apply(n, c.before);
    // Only the clone runs. It must carry all settings of an original that was never started.
    n->run(static_cast<Action*>(original->clone()));
    EXPECT_EQ(framesUntilIdle(n), c.frames);
    State want = c.before;
    c.after(want);
    expectState(want, n);
}

INSTANTIATE_TEST_SUITE_P(Actions, EndStateTest, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             // Case names contain spaces, which test names may not. "JumpBy two
                             // jumps" becomes "JumpBy_two_jumps", and names must still differ
                             // after this.
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

class ActionPathTest : public ActionFixture {};

TEST_F(ActionPathTest, JumpsRiseByTheirHeightAtTheTopOfEachArc) {
    struct Case {
        float height;
        int jumps;
        int topFrame;  // the top of the first arc
    };
    // The first top comes at 60 / (2 * jumps) frames: 30 for one jump, 15 for two, 10 for three.
    for (Case c : {Case{50.f, 1, 30}, Case{-50.f, 1, 30}, Case{20.f, 2, 15}, Case{20.f, 3, 10}}) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << " jumps " << c.jumps);
        Node* n = addNode();
        n->setPosition(0, 100);
        // 60 units in 60 frames, so x equals the number of frames passed.
        n->run(JumpBy::create(1.f, Vec2(60, 0), c.height, c.jumps));
        tick(c.topFrame);
        EXPECT_NEAR(n->positionX(), static_cast<float>(c.topFrame), 1e-3f);
        EXPECT_NEAR(n->positionY(), 100.f + c.height, 1e-3f);  // negative: below the line
        // As many frames again as it took to reach the top, which completes the first arc.
        tick(2 * c.topFrame - c.topFrame);
        EXPECT_NEAR(n->positionY(), 100.f, 1e-3f);  // back on the line between arcs
    }
}

TEST_F(ActionPathTest, HalfwayValuesLieOnTheStraightPath) {
    Node* n = addNode();
    n->setPosition(10, 10);
    n->setOpacity(255);
    n->run(MoveTo::create(1.f, Vec2(110, 210)));
    n->run(FadeTo::create(1.f, 55));
    n->run(TintTo::create(1.f, Color3(55, 155, 255)));
    n->run(RotateTo::create(1.f, 90.f));
    n->run(ScaleTo::create(1.f, 2.f, 3.f));
    // Halfway through all five. Opacity is (255 + 55) / 2 = 155, and red goes from 255 to 55 by
    // way of 155. Scale y goes from 1 to 3, so it is 2.
    tick(30);
    EXPECT_NEAR(n->positionX(), 60.f, 1e-3f);
    EXPECT_NEAR(n->positionY(), 110.f, 1e-3f);
    EXPECT_EQ(n->opacity(), 155);
    EXPECT_EQ(n->color(), Color3(155, 205, 255));
    EXPECT_NEAR(n->rotation(), 45.f, 1e-3f);
    EXPECT_NEAR(n->scaleX(), 1.5f, 1e-5f);
    EXPECT_NEAR(n->scaleY(), 2.f, 1e-5f);
}

TEST_F(ActionPathTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the turn is +20, passing 360. From 10 to 350 it is -20, passing 0. 720 counts
    // as 0, so going to 90 is +90 and passes 765.
    for (Case c : {Case{350.f, 10.f, 360.f}, Case{10.f, 350.f, 0.f}, Case{0.f, -80.f, -40.f},
                   Case{720.f, 90.f, 765.f}}) {
        Node* n = addNode();
        n->setRotation(c.from);
        n->run(RotateTo::create(1.f, c.to));
        tick(30);
        EXPECT_NEAR(n->rotation(), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        tick(30);
        // The path may leave the 0 to 360 range, but the last frame stores the requested angle
        // exactly.
        EXPECT_EQ(n->rotation(), c.to);
    }
}

TEST_F(ActionPathTest, ReversesUndoTheirAction) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    // Small whole numbers and powers of two keep the sums and products exact, which the exact
    // comparison below needs.
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30, -8)); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(30, 8), 20.f, 2); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 4.f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 45.f); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }},
        {"Hide", [] { return Hide::create(); }},
        {"Sequence",
         [] { return Sequence::create(MoveBy::create(0.2f, Vec2(4, 0)), RotateBy::create(0.3f, 8.f)); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.2f, Vec2(4, 0)), ScaleBy::create(0.5f, 2.f)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(0, 2)), 3); }},
        {"Ease", [] { return EaseIn::create(MoveBy::create(0.5f, Vec2(16, 0)), 2.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(8, 16);
        n->setScale(0.5f, 0.25f);
        RefPtr<FiniteTimeAction> forward = c.make();
        // The reverse is made before the forward action has run, so it can depend only on its
        // settings. Running both in one sequence must bring the node back to where it began.
        n->run(Sequence::create(forward.get(), static_cast<FiniteTimeAction*>(forward->reverse())));
        framesUntilIdle(n);
        // Only position and scale were set on the node. Opacity, rotation, colour and visibility
        // must be back at their defaults, which is what the FadeOut and Hide cases test.
        State want = at(Vec2(8, 16));
        want.scale = Vec2(0.5f, 0.25f);
        expectState(want, n);
    }
}

}  // namespace
}  // namespace engine::test
