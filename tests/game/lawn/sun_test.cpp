// Suns: their plain-frame life, the collect flight that pays 25 suns, the
// guard that keeps a collected sun from expiring (and the other way round),
// the tutorial's rules, and their timings at game speed 1 and 2.

#include <cmath>
#include <ostream>

#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cSun.h"
#include "game/states/cTutorial.h"
#include "lawn_fakes.h"
#include "social/ScoreManager.h"

namespace {

// Every sun here goes through setState(), which starts the jump, the collect flight or the expiry
// fade and turns down requests that come too late. update() ages the sun and lets a sky sun fall,
// while the frames run by live() also carry the flights and fades forward. Payment goes into the
// shared m_scoreSun, and the tutorial's current step changes some of the rules, so a test sets the
// step before the event it looks at.
class Sun : public LawnTest {
  protected:
    void live(cSun* sun, int n) {
        frames(n, [sun] { sun->update(); });
    }
};

class SunAtSpeed : public Sun, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        Sun::SetUp();
        // Comes after the base set-up, so that nothing done there can replace the speed under
        // test.
        m_game_speed = GetParam();
    }
};

TEST_P(SunAtSpeed, LivesNineHundredPlainFramesThenFadesIn0_3Seconds) {
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    // Goes to the last frame before the limit, and the next one makes it 900. The same count holds
    // at both speeds because the age goes up by one a frame.
    live(sun, 899);
    EXPECT_EQ(sun->getState(), cSun::STATE_LAWN);
    live(sun, 1);
    EXPECT_EQ(sun->getState(), cSun::STATE_EXPIRE);
    live(sun, ticksIn(0.3f) - 2);
    EXPECT_EQ(sun->getState(), cSun::STATE_EXPIRE) << "the expiry fade is not scaled";
    live(sun, 4);
    EXPECT_TRUE(sun->isRemoved());
    EXPECT_EQ(m_scoreSun, 0);
}

// The flight and the fade after it each last 0.7 seconds divided by the speed. The first two runs
// end two frames past the flight, where the score goes from 50 to 75. The next ends two frames
// short of twice the flight, with the sun still there, and the last goes two frames beyond that.
TEST_P(SunAtSpeed, PaysTwentyFiveWhenItsFlightEndsAndGoesWhenItHasFaded) {
    m_scoreSun = 50;
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    live(sun, 10);
    SoundLog::clear();
    sun->setState(cSun::STATE_COLLECT);
    EXPECT_EQ(SoundLog::played(), std::vector<int>{SOUND_MONEY});
    const int flight = ticksIn(0.7f / static_cast<float>(GetParam()));
    live(sun, flight - 2);
    EXPECT_EQ(m_scoreSun, 50);
    live(sun, 4);
    EXPECT_EQ(m_scoreSun, 75);
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), 1);
    EXPECT_TRUE(m_isSubmitScore);
    EXPECT_EQ(level->colorButtonUpdates, 1);
    const engine::Vec2 counter = sun->getArmature()->position();
    EXPECT_FLOAT_EQ(counter.x, 193.f);
    EXPECT_FLOAT_EQ(counter.y, 460.f);
    live(sun, flight - 4);
    EXPECT_FALSE(sun->isRemoved());
    live(sun, 4);
    EXPECT_TRUE(sun->isRemoved());
    EXPECT_EQ(m_scoreSun, 75) << "paid once";
}

// A draw d becomes 2d - 1, so 0.75, 0.25 and 0.5 give the three values below. The position is
// checked three frames before the end of the jump and one frame after it.
TEST_P(SunAtSpeed, JumpsOutOfAPlantInASecondDividedByTheSpeed) {
    // r1 = 0.5, r2 = -0.5, r3 = 0: the landing is (300 + 25, 200 + 5), 70 high.
    script({0.75, 0.25, 0.5});
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    const int jump = ticksIn(1.f / static_cast<float>(GetParam()));
    live(sun, jump - 3);
    EXPECT_NE(sun->getArmature()->position(), engine::Vec2(325, 205));
    live(sun, 4);
    EXPECT_EQ(sun->getArmature()->position(), engine::Vec2(325, 205));
}

TEST_P(SunAtSpeed, ABoostedFlowersSunJumpsInHalfTheTime) {
    script({0.75, 0.25, 0.5});
    cSun* sun = cSun::create(300, 200, cSun::TYPE_FROM_PLANT);
    // Has to be set before setState(STATE_LAWN), which starts the jump. That is why this test puts
    // the sun together by hand and does not call addSun.
    sun->m_fastJump = true;
    m_batchNodeAnimSun->addChild(sun, Z_SUN);
    m_list_suns.add(sun);
    sun->setState(cSun::STATE_LAWN);
    live(sun, ticksIn(0.5f / static_cast<float>(GetParam())) + 1);
    EXPECT_EQ(sun->getArmature()->position(), engine::Vec2(325, 205));
}

TEST_P(SunAtSpeed, ASkySunFallsBySpeedPixelsAFrameAndStopsAtItsLandingHeight) {
    script({0.25});  // lands at 100 + 25
    cSun* sun = addSun(400, 580, cSun::TYPE_FROM_SKY);
    EXPECT_EQ(sun->getLandingY(), 125);
    live(sun, 10);
    EXPECT_FLOAT_EQ(sun->getArmature()->positionY(), 580.f - 10.f * static_cast<float>(GetParam()));
    // The fall is 455 pixels. At speed 1 it ends exactly on 125; at speed 2 the 228th step ends on
    // 124, one pixel low, which is why the check allows an error of one step. The 510 frames in
    // all stay below the 900 at which the sun would expire.
    live(sun, 500);
    EXPECT_NEAR(sun->getArmature()->positionY(), 125.f, static_cast<float>(GetParam()));
    EXPECT_LE(sun->getArmature()->positionY(), 125.f);
    EXPECT_EQ(sun->getArmature()->positionX(), 400.f);
}

INSTANTIATE_TEST_SUITE_P(GameSpeed, SunAtSpeed, ::testing::Values(1, 2));

// --- the state guard --------------------------------------------------------------------

TEST_F(Sun, TouchedOnFrame899ItStillPaysAndItsExpiryIsIgnored) {
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    live(sun, 899);
    sun->setState(cSun::STATE_COLLECT);
    live(sun, 1);  // the 900th frame
    EXPECT_EQ(sun->getState(), cSun::STATE_COLLECT);
    // Long enough for the flight and the fade together, so the payment and the removal can both be
    // checked.
    live(sun, ticksIn(1.4f) + 4);
    EXPECT_EQ(m_scoreSun, 25);
    EXPECT_TRUE(sun->isRemoved());
}

// The numbers are the sun's states: 1 on the lawn, 3 being collected, 4 expiring and 5 removed.
struct GuardCase {
    const char* why;
    int start;    // the state the sun is put in
    int request;  // what is asked of it then
    int after;    // the state right after the request
};
void PrintTo(const GuardCase& c, std::ostream* out) {
    *out << c.why;
}
class SunGuard : public Sun, public ::testing::WithParamInterface<GuardCase> {};

// From 3 or 4 only 5 is accepted, and 5 is final. Without this a touched sun could expire before
// it pays, or a second touch could pay twice.
TEST_P(SunGuard, LetsOnlyTheRemovalThroughOnceTheSunIsOnItsWayOut) {
    const GuardCase& c = GetParam();
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    sun->setState(c.start);
    sun->setState(c.request);
    EXPECT_EQ(sun->getState(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Requests, SunGuard,
                         ::testing::Values(GuardCase{"a sun being collected cannot expire", 3, 4, 3},
                                           GuardCase{"nor be collected twice", 3, 3, 3},
                                           GuardCase{"nor go back to the lawn", 3, 1, 3},
                                           GuardCase{"an expiring sun cannot be collected", 4, 3, 4},
                                           GuardCase{"a removed sun stays removed", 5, 1, 5},
                                           GuardCase{"removal is always taken", 3, 5, 5},
                                           GuardCase{"a sun on the lawn can be collected", 1, 3, 3}));

TEST_F(Sun, AnExpiringSunThatIsTouchedPaysNothing) {
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    sun->setState(cSun::STATE_EXPIRE);
    sun->setState(cSun::STATE_COLLECT);
    // 60 frames outlast the fade, so a payment wrongly started by the touch would have time to
    // show.
    live(sun, 60);
    EXPECT_TRUE(sun->isRemoved());
    EXPECT_EQ(m_scoreSun, 0);
}

// --- the tutorial ---------------------------------------------------------------------------

TEST_F(Sun, TheTutorialsSkySunComesToRestAt250) {
    // Set before the sun is added, because the landing height is already fixed when addSun
    // returns.
    cTutorial::getInstance()->setStep(1);
    cSun* sun = addSun(400, 580, cSun::TYPE_FROM_SKY);
    EXPECT_EQ(sun->getLandingY(), 250);
}

TEST_F(Sun, AFallingSunBelow270EndsTutorialStepTwo) {
    cTutorial::getInstance()->setStep(2);
    cSun* sun = addSun(400, 275, cSun::TYPE_FROM_SKY);
    // Five frames of one pixel each bring it from 275 to exactly 270, which does not count as
    // below.
    live(sun, 5);  // at 270
    EXPECT_EQ(cTutorial::getInstance()->getStep(), 2);
    live(sun, 1);  // at 269
    EXPECT_EQ(cTutorial::getInstance()->getStep(), 3);
}

TEST_F(Sun, ASunThatComesOfAgeInStepThreeNeverExpires) {
    cTutorial::getInstance()->setStep(3);
    cSun* sun = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    // The age of 900 is reached while step 3 holds the expiry back. The later frames show that it
    // is not made up for once the step has changed.
    live(sun, 900);
    cTutorial::getInstance()->setStep(4);  // the age is tested once only
    live(sun, 200);
    EXPECT_EQ(sun->getState(), cSun::STATE_LAWN);
}

TEST_F(Sun, CollectingMovesTheTutorialOnFromStepThreeThenFour) {
    cTutorial* tutorial = cTutorial::getInstance();
    tutorial->setStep(3);
    // The step moves on as soon as the collect is requested; no frame runs between these calls.
    addSun(300, 200, cSun::TYPE_FROM_PLANT)->setState(cSun::STATE_COLLECT);
    EXPECT_EQ(tutorial->getStep(), 4);
    addSun(300, 200, cSun::TYPE_FROM_PLANT)->setState(cSun::STATE_COLLECT);
    EXPECT_EQ(tutorial->getStep(), 5);
    addSun(300, 200, cSun::TYPE_FROM_PLANT)->setState(cSun::STATE_COLLECT);
    EXPECT_EQ(tutorial->getStep(), 5);
}

TEST_F(Sun, TheRemovalPassTakesRemovedSunsOffTheSunLayer) {
    cSun* gone = addSun(300, 200, cSun::TYPE_FROM_PLANT);
    addSun(400, 200, cSun::TYPE_FROM_PLANT);
    gone->setState(cSun::STATE_EXPIRE);
    // Thirty frames see the fade through, while the other sun, only thirty frames old, stays on
    // the lawn.
    frames(30, [] { m_list_suns.updateAll(); });
    EXPECT_EQ(m_list_suns.removeFinished(), 1);
    EXPECT_EQ(m_list_suns.size(), 1u);
    // The pass must take the sun off the layer as well as out of the list, or it would go on being
    // drawn.
    EXPECT_EQ(m_batchNodeAnimSun->childCount(), 1u);
}

}  // namespace
