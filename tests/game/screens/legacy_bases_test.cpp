/*
 * Checks the number sequence of Random and the life of a State, which plays its show timeline when
 * added to the scene and leaves the scene after its hide timeline.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/State.h"
#include "engine/ref.h"
#include "screen_test_env.h"

TEST(LinearCongruential, FollowsItsRecurrenceFromTheLow31BitsOfTheSeed) {
    Random r;
    EXPECT_EQ(Random::seed, 0);
    EXPECT_EQ(r.next(), 12345);
    EXPECT_EQ(r.next(), static_cast<int>((12345LL * 1103515245LL + 12345LL) & 0x7fffffff));
    Random fromNegative(-1L);
    EXPECT_EQ(Random::seed, 0x7fffffff) << "the seed keeps its low 31 bits";
    Random a(7), b(7);
    (void)b;
    const int first = a.next();
    a.setSeed(7);
    EXPECT_EQ(a.next(), first) << "one class-wide seed: reseeding replays";
}

using SimpleState = ScreenTest;

TEST_F(SimpleState, PlaysShowOnEntryAndRemovesItselfAfterHide) {
    // The reference keeps the state alive after it removes itself, so its parent can still be
    // checked.
    engine::RefPtr<State> state(State::create("dlgFixture.ExportJson"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getRootWidget()->contentSize(), engine::Size(800, 480));
    scene->addChild(state.get());
    EXPECT_FALSE(state->isStarted());

    // Only 10 + 20 frames count towards the show timeline. The 60 paused ones would otherwise be
    // enough to finish it.
    tick(10);
    state->pauseActions();
    tick(60);
    EXPECT_FALSE(state->isStarted()) << "paused: the timeline does not advance";
    state->resumeActions();
    tick(20);
    EXPECT_TRUE(state->isStarted());

    int hidden = 0;
    state->hide([&] { ++hidden; });
    EXPECT_FALSE(state->isStarted());
    tick(12);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(state->parent(), nullptr);
    EXPECT_EQ(State::create("dlgMissing.ExportJson"), nullptr);
}
