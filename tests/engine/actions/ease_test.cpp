// Easing curves and the wrappers that apply them.

#include <algorithm>
#include <functional>

#include "action_fixture.h"
#include "engine/actions.h"

namespace engine::test {
namespace {

// Checks the easing functions by themselves, then the actions that wrap another action and feed it
// eased progress. A table gives each curve and its value at 0.5, and a parameterized test runs the
// same checks on every row. The action tests expect those halfway values again in a node's
// position. The later ones cover curves that run backwards for a while, which makes a wrapped
// sequence step back into an earlier member.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float half;  // value at t = 0.5
};

// Halfway values worked out by hand: powerIn2 is 0.5 squared, powerOut2 is 1 - 0.25, and
// exponentialIn is 2^-5 = 0.03125. Each In and Out pair adds up to 1, as with bounce: 0.234375 +
// 0.765625.
const CurveCase kCurves[] = {
    {"powerIn2", [](float t) { return easing::powerIn(t, 2.f); }, 0.25f},
    {"powerIn3", [](float t) { return easing::powerIn(t, 3.f); }, 0.125f},
    {"powerOut2", [](float t) { return easing::powerOut(t, 2.f); }, 0.75f},
    {"powerInOut2", [](float t) { return easing::powerInOut(t, 2.f); }, 0.5f},
    {"powerInOut3", [](float t) { return easing::powerInOut(t, 3.f); }, 0.5f},
    {"exponentialIn", easing::exponentialIn, 0.03125f},
    {"exponentialOut", easing::exponentialOut, 0.96875f},
    {"bounceOut", easing::bounceOut, 0.765625f},
    {"bounceIn", easing::bounceIn, 0.234375f},
    {"bounceInOut", easing::bounceInOut, 0.5f},
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, PinnedEndsAndHalfwayValue) {
    const CurveCase& c = GetParam();
    // The ends are compared exactly because an eased action must finish on its exact value. A
    // plain 2^(10(t - 1)) would give about 0.001 at t = 0, so the curve has to pin it.
    EXPECT_EQ(c.curve(0.f), 0.f);
    EXPECT_EQ(c.curve(1.f), 1.f);
    EXPECT_NEAR(c.curve(0.5f), c.half, 1e-6f);
    // Progress outside 0 to 1 is held at the nearer end.
    EXPECT_EQ(c.curve(-0.5f), 0.f);
    EXPECT_EQ(c.curve(1.5f), 1.f);
    // 1/64 is exact in binary, so the loop really reaches t = 1.
    for (float t = 0.f; t <= 1.f; t += 1.f / 64.f) {
        EXPECT_GE(c.curve(t), -1e-6f) << t;
        EXPECT_LE(c.curve(t), 1.f + 1e-6f) << t;
    }
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Easing, CurveTest, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(CurveShapeTest, MirrorImagesAndBounces) {
    for (float t = 0.f; t <= 1.f; t += 1.f / 32.f) {
        EXPECT_NEAR(easing::powerOut(t, 2.5f), 1.f - easing::powerIn(1.f - t, 2.5f), 1e-6f);
        EXPECT_NEAR(easing::exponentialOut(t), 1.f - easing::exponentialIn(1.f - t), 1e-6f);
        EXPECT_NEAR(easing::bounceIn(t), 1.f - easing::bounceOut(1.f - t), 1e-6f);
    }
    // Bounce out touches 1 at the ends of its arcs before it comes to rest.
    EXPECT_NEAR(easing::bounceOut(1.f / 2.75f), 1.f, 1e-5f);
    EXPECT_NEAR(easing::bounceOut(2.f / 2.75f), 1.f, 1e-5f);
    // Halfway between the two touches the curve is at its lowest there, 0.75.
    EXPECT_LT(easing::bounceOut(1.5f / 2.75f), 0.76f);
}

TEST(CurveShapeTest, BackCurvesPullBackOrOvershootAndEndExactly) {
    EXPECT_EQ(easing::backIn(0.f), 0.f);
    EXPECT_EQ(easing::backIn(1.f), 1.f);
    EXPECT_EQ(easing::backOut(0.f), 0.f);
    EXPECT_EQ(easing::backOut(1.f), 1.f);
    float lowest = 0.f, highest = 1.f;
    for (float t = 0.f; t <= 1.f; t += 1.f / 64.f) {
        EXPECT_NEAR(easing::backIn(t), 1.f - easing::backOut(1.f - t), 1e-6f) << t;
        lowest = std::min(lowest, easing::backIn(t));
        highest = std::max(highest, easing::backOut(t));
    }
    // About a tenth the wrong way, and no more.
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(lowest, -0.11f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);
}

class EaseActionTest : public ActionFixture {};

TEST_F(EaseActionTest, WrappersReshapeProgressAndEndExactly) {
    struct Case {
        const char* name;
        std::function<IntervalAction*(IntervalAction*)> wrap;
        float half;
    };
    const Case cases[] = {
        {"EaseIn", [](IntervalAction* a) { return EaseIn::create(a, 2.f); }, 0.25f},
        {"EaseOut", [](IntervalAction* a) { return EaseOut::create(a, 2.f); }, 0.75f},
        {"EaseInOut", [](IntervalAction* a) { return EaseInOut::create(a); }, 0.5f},
        {"EaseExponentialIn", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        {"EaseExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::create(a); }, 0.96875f},
        {"EaseBounceIn", [](IntervalAction* a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"EaseBounceOut", [](IntervalAction* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"EaseBounceInOut", [](IntervalAction* a) { return EaseBounceInOut::create(a); }, 0.5f},
        {"EaseBackIn", [](IntervalAction* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"EaseBackOut", [](IntervalAction* a) { return EaseBackOut::create(a); }, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(3, 7);
        IntervalAction* eased = c.wrap(MoveTo::create(1.f, Vec2(103.3f, 7)));
        EXPECT_EQ(eased->duration(), 1.f);
        n->run(eased);
        tick(30);
        EXPECT_NEAR(n->positionX(), 3.f + 100.3f * c.half, 0.02f);
        EXPECT_EQ(framesUntilIdle(n), 30);
        EXPECT_EQ(n->position(), Vec2(103.3f, 7));
    }
}

// Played backwards, a slow start becomes a slow end. So the reverse of an ease-in is an ease-out
// with the same rate around the reversed inner action.
TEST_F(EaseActionTest, ReversesMirrorTheCurve) {
    RefPtr<EaseIn> in = EaseIn::create(MoveBy::create(0.5f, Vec2(10, 0)), 3.f);
    RefPtr<EaseAction> back = in->reverse();
    auto* out = dynamic_cast<EaseOut*>(back.get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->rate(), 3.f);
    EXPECT_EQ(static_cast<MoveBy*>(out->inner())->offset(), Vec2(-10, 0));
    // Only the wrapper's type matters here, so a delay serves as the inner action.
    RefPtr<EaseAction> bounce = EaseBounceOut::create(DelayTime::create(1.f))->reverse();
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(bounce.get()), nullptr);
    RefPtr<EaseAction> expo = EaseExponentialOut::create(DelayTime::create(1.f))->reverse();
    EXPECT_NE(dynamic_cast<EaseExponentialIn*>(expo.get()), nullptr);
}

TEST_F(EaseActionTest, BouncingBackAcrossSequenceMembersEndsOnTheirEnds) {
    // Bounce progress reaches 1 early, then falls back to 0.75 and below 0.8:
    // time runs back from the second member into the first.
    Node* n = addNode();
    n->run(EaseBounceOut::create(
        Sequence::create(MoveBy::create(0.8f, Vec2(40, 0)), MoveBy::create(0.2f, Vec2(0, 40)))));
    float lowestX = 1e9f;
    for (int f = 0; f < 40; ++f) {
        tick();
        // The curve first reaches 1 at 60 / 2.75 = 21.8 frames. Earlier frames are left out
        // because x is still small on the way up. At the dip, progress 0.75 is 0.75 / 0.8 of the
        // first move, so x falls to about 37.5.
        if (f > 22) lowestX = std::min(lowestX, n->positionX());
    }
    EXPECT_LT(lowestX, 39.f);  // really went back into the first member
    EXPECT_EQ(framesUntilIdle(n), 20);
    EXPECT_NEAR(n->positionX(), 40.f, 1e-3f);
    EXPECT_NEAR(n->positionY(), 40.f, 1e-3f);
}

TEST_F(EaseActionTest, BouncingOverACallbackFiresItOnce) {
    int calls = 0;
    Node* n = addNode();
    // The callback sits at progress 0.8, which the curve crosses upwards, then downwards in the
    // dip, then upwards again. Only one crossing may fire it.
    n->run(EaseBounceOut::create(Sequence::create(MoveBy::create(0.8f, Vec2(40, 0)),
                                                  CallFunc::create([&] { ++calls; }),
                                                  MoveBy::create(0.2f, Vec2(0, 40)))));
    EXPECT_EQ(framesUntilIdle(n), 60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->positionX(), 40.f, 1e-3f);
    EXPECT_NEAR(n->positionY(), 40.f, 1e-3f);
}

TEST_F(EaseActionTest, AnEaseInASequenceStartsOnTime) {
    std::vector<float> ts;
    Node* n = addNode();
    n->run(Sequence::create(DelayTime::create(0.5f), EaseIn::create(Probe::create(0.5f, &ts), 2.f)));
    EXPECT_EQ(framesUntilIdle(n), 60);
    ASSERT_FALSE(ts.empty());
    EXPECT_EQ(ts.back(), 1.f);
    // The middle sample is near t = 0.5, which squares to 0.25. An ease that started late or
    // counted the delay as its own time would miss this.
    EXPECT_NEAR(ts[ts.size() / 2], 0.25f, 0.05f);
}

}  // namespace
}  // namespace engine::test
