/*
 * Checks that Random follows next = (seed * 1103515245 + 12345) & 0x7fffffff, starts from seed 0,
 * and shares a single seed between all its objects.
 */
#include <gtest/gtest.h>

#include "core/Random.h"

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
