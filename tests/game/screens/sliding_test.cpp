/*
 * Steps a scroller by hand and compares its offset, velocity and limits with worked numbers, with
 * no scene or engine running. The constructor takes the content size and then the view size, and
 * their difference gives the limit on each axis. Placement and Movement feed in touches that
 * become a velocity, and Update then advances the offset by one step, so the tests count Update
 * calls as frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/cSliding.h"

TEST(Sliding, AnOvershootIsPulledBackByTheElasticShare) {
    struct Case {
        int start;
        std::vector<int> expected;
    };
    // Content 1000 wide in a view 600 wide: the offset rests within -400..0.
    const Case cases[] = {
        {100, {30, 9, 3, 1, 1}},                 // past the start edge; an overshoot of 1 stays
        {-500, {-430, -409, -403, -401, -401}},  // past the far edge
        {-250, {-250, -250}},                    // inside: left alone
    };
    for (const Case& c : cases) {
        // With no touch placed, the start offset alone gives the scroller something to correct.
        // From 100 the overshoot shrinks to 0.3 of itself, rounded: 30, 9, then 2.7 to 3 and 0.9
        // to 1.
        cSliding s(1000, 480, 600, 480);
        s.m_posX = c.start;
        s.StartMoving();
        std::vector<int> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            s.Update();
            got.push_back(s.m_posX);
        }
        EXPECT_EQ(got, c.expected) << "from " << c.start;
    }
}

TEST(Sliding, FingerMotionFeedsTheVelocity) {
    cSliding s(800, 2000, 800, 480);
    EXPECT_EQ(s.m_limitY, 1520);
    s.Placement(100, 200);
    EXPECT_FALSE(s.m_moving);
    s.Movement(100, 210);  // up by 10 pixels on screen
    EXPECT_FLOAT_EQ(s.m_velY, -7.f);
    EXPECT_FLOAT_EQ(s.m_velX, 0.f);
    EXPECT_TRUE(s.m_moving);
    // Velocity is 0.7 of the finger's step, and the axes differ in sign: x gives (90 - 100) * 0.7
    // = -7, while y above gave -(210 - 200) * 0.7 = -7.
    s.Movement(90, 210);
    EXPECT_FLOAT_EQ(s.m_velX, -7.f);
    EXPECT_EQ(s.m_lastTouchX, 90);
    EXPECT_EQ(s.m_lastTouchY, 210);
}

TEST(Sliding, AFlickDeceleratesAndStops) {
    cSliding s(800, 3000, 800, 480);
    s.Placement(400, 100);
    s.Movement(400, 160);  // a flick: the content scrolls toward its far end
    ASSERT_FLOAT_EQ(s.m_velY, -42.f);
    std::vector<int> steps;
    int last = s.m_posY;
    for (int i = 0; i < 60; ++i) {
        s.Update();
        steps.push_back(std::abs(s.m_posY - last));
        last = s.m_posY;
    }
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << "step " << i;
    EXPECT_GT(steps.front(), 0);
    EXPECT_EQ(steps.back(), 0) << "it comes to rest";
    EXPECT_LT(s.m_posY, 0);
    EXPECT_GE(s.m_posY, -s.m_limitY);
    EXPECT_TRUE(s.m_moving) << "moving stays set";
}

TEST(Sliding, ContentSmallerThanTheViewStaysPut) {
    cSliding s(300, 200, 800, 480);
    // The plain difference would be 300 - 800 = -500, so a limit of 0 shows that negative room is
    // cut off.
    EXPECT_EQ(s.m_limitX, 0);
    EXPECT_EQ(s.m_limitY, 0);
    s.StartMoving();
    for (int i = 0; i < 20; ++i) s.Update();
    EXPECT_EQ(s.m_posX, 0);
    EXPECT_EQ(s.m_posY, 0);
}

TEST(Sliding, ResetAndRecalculate) {
    cSliding s(1000, 1000, 500, 500);
    s.Placement(10, 10);
    s.Movement(30, 30);
    s.Update();
    s.Reset();
    EXPECT_EQ(s.m_posX, 0);
    EXPECT_EQ(s.m_posY, 0);
    EXPECT_FLOAT_EQ(s.m_velX, 0.f);
    EXPECT_FLOAT_EQ(s.m_velY, 0.f);
    EXPECT_EQ(s.m_lastTouchX, 0);
    EXPECT_TRUE(s.m_moving) << "reset keeps the moving flag";
    s.RecalculatingAll(900, 700, 600, 400);
    EXPECT_EQ(s.m_contentWidth, 900);
    EXPECT_EQ(s.m_limitX, 300);
    EXPECT_EQ(s.m_limitY, 300);
}
