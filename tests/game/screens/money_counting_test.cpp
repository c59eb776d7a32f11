/*
 * Checks MoneyCounting, an action that writes a number moving from one value to another into a
 * text. The table test drives update() by hand with a fraction of the duration, while the others
 * run the action through the scene's ticks or inspect copies of it.
 */
#include <gtest/gtest.h>

#include "core/MoneyCounting.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "screen_test_env.h"

using engine::RefPtr;

class Counting : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        label = engine::TextBitmap::create("start", "publish/fonts/victoria_normal.fnt");
        scene->addChild(label);
    }
    engine::TextBitmap* label = nullptr;
};

TEST_F(Counting, ShowsTheTruncatedValueAtEachPoint) {
    struct Case {
        int64_t from, to;
        float t;
        const char* expected;
    };
    // The value is from + (to - from) * t, cut toward zero: 0 to 125 at 0.5 is 62.5 and shows
    // "62". The large rows need 64-bit values and an end point that does not pass through a float.
    const Case cases[] = {
        {100, 0, 0.5f, "50"},
        {100, 0, 1.f, "0"},
        {0, 3, 0.999f, "2"},
        {0, 3, 1.f, "3"},
        {0, 125, 0.5f, "62"},
        {-10, 10, 0.25f, "-5"},
        {10, -10, 0.9f, "-8"},
        {0, 20000001, 1.f, "20000001"},  // beyond what a float holds exactly
        {5000000000LL, 5000000123LL, 1.f, "5000000123"},
        {5000000000LL, 5000000100LL, 0.5f, "5000000050"},
    };
    for (const Case& c : cases) {
        RefPtr<MoneyCounting> action(MoneyCounting::create(1.f, c.from, c.to));
        action->startWithTarget(label);
        action->update(c.t);
        EXPECT_EQ(label->string(), c.expected) << c.from << " -> " << c.to << " at " << c.t;
    }
}

TEST_F(Counting, AtZeroTheTextIsLeftAlone) {
    RefPtr<MoneyCounting> action(MoneyCounting::create(1.f, 7, 9));
    action->startWithTarget(label);
    action->update(0.f);
    EXPECT_EQ(label->string(), "start");
}

TEST_F(Counting, RunOnATextItEndsExactlyOnItsValue) {
    label->run(MoneyCounting::create(0.5f, 1000, 1337));
    // The 0.5 second count takes 30 ticks, so here it must be strictly between its ends.
    tick(15);
    const int64_t halfway = std::stoll(label->string());
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 1337);
    tick(15);
    EXPECT_EQ(label->string(), "1337");
    EXPECT_EQ(label->runningActionCount(), 0u);
    // The finished action has been dropped, so further ticks must not change the text.
    tick(10);
    EXPECT_EQ(label->string(), "1337");

    // A TTF text counts as well.
    engine::Text* ttf = engine::Text::create("", "", 12);
    scene->addChild(ttf);
    ttf->run(MoneyCounting::create(0.2f, 3, 0));
    tick(20);
    EXPECT_EQ(ttf->string(), "0");
}

TEST_F(Counting, CloneAndReverseCountTheSameWay) {
    RefPtr<MoneyCounting> original(MoneyCounting::create(2.f, 10, 20));
    // reverse() is expected to act like clone(): it keeps from and to in place and does not swap
    // them.
    for (RefPtr<MoneyCounting> copy :
         {RefPtr<MoneyCounting>(original->clone()), RefPtr<MoneyCounting>(original->reverse())}) {
        EXPECT_FLOAT_EQ(copy->duration(), 2.f);
        EXPECT_EQ(copy->m_from, 10);
        EXPECT_EQ(copy->m_to, 20);
    }
    RefPtr<MoneyCounting> odd(MoneyCounting::create(-1.f, 1, 2));
    EXPECT_FLOAT_EQ(odd->duration(), 0.f) << "a negative duration finishes at once";
}
