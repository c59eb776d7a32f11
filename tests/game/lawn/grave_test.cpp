// Grave stones: the look steps as they lose health, the grey flash after a
// hit, the enemy marks they leave in their cell every frame, their delayed
// appearance, and breaking one with the hammer.

#include <cstring>
#include <ostream>
#include <vector>

#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "game/actors/cGraveStone.h"
#include "lawn_fakes.h"

namespace {

// Damage reaches a stone in two ways here: straight through hitStone(), or through setRemove(),
// after which update() lets the hammer strike until the stone is destroyed. Both lower the same
// health, and the health decides the look, which is also the index of the movement the skeleton
// plays. The tint and the cell marks depend on update() being called each frame, while the delayed
// appearance runs on engine ticks alone.
class Grave : public LawnTest {
  protected:
    void live(cGraveStone* grave, int n) {
        frames(n, [grave] { grave->update(); });
    }
    // Lets the hammer strike until the grave is destroyed; the health after each strike.
    std::vector<int> hammer(cGraveStone* grave) {
        std::vector<int> healths;
        grave->setRemove();
        // The cap of 600 frames ends the loop if the hammer stalls; the list then comes back short
        // and the caller's comparison fails.
        for (int frame = 0; frame < 600 && !grave->isRemoved(); ++frame) {
            const int before = grave->getHealth();
            live(grave, 1);
            // A strike is recognised by the change in health over one frame, so frames in which
            // the hammer is only swinging add nothing.
            if (grave->getHealth() != before) healths.push_back(grave->getHealth());
        }
        return healths;
    }
};

struct LookCase {
    const char* why;
    std::vector<int> hits;
    // Needs one entry for each hit and at least one in all, because the test calls back() on it.
    std::vector<int> looks;  // after each hit
    int health;              // after the last
};
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.why;
}
class GraveLooks : public Grave, public ::testing::WithParamInterface<LookCase> {};

// Health starts at 250. The stone cracks at 166 or less, is broken at 83 and is destroyed at 0 or
// less, but a hit moves the look by one step at most. So 560 leaves -310 and still only cracks it,
// and the two hits of 20 that follow, to -330 and -350, break and then destroy it.
TEST_P(GraveLooks, StepAtMostOncePerHit) {
    const LookCase& c = GetParam();
    cGraveStone* grave = addGrave(2, 8);
    std::vector<int> looks;
    for (int damage : c.hits) {
        grave->hitStone(damage);
        looks.push_back(grave->getLook());
    }
    EXPECT_EQ(looks, c.looks);
    EXPECT_EQ(grave->getHealth(), c.health);
    EXPECT_EQ(grave->isRemoved(), c.looks.back() == cGraveStone::LOOK_DESTROYED);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, GraveLooks,
    ::testing::Values(
        LookCase{"a missile only cracks it; two more hits destroy it", {560, 20, 20}, {1, 2, 3}, -350},
        LookCase{
            "at 170 a hit of 20 cracks it, the next changes nothing", {80, 20, 20, 47}, {0, 1, 1, 2}, 83},
        LookCase{"166 is cracked, 167 not yet", {83, 1}, {0, 1}, 166},
        LookCase{"0 at the broken look destroys it", {100, 67, 83}, {1, 2, 3}, 0},
        LookCase{"the hammer's four strikes", {83, 83, 83, 83}, {0, 1, 2, 3}, -82}));

TEST_F(Grave, EveryHitSoundsAndACrackBreaksTheStoneToo) {
    cGraveStone* grave = addGrave(2, 8);
    // Drops whatever was logged while the grave was being set up, so that the lists below hold the
    // hits' sounds only.
    SoundLog::clear();
    grave->hitStone(20);
    EXPECT_EQ(SoundLog::played(), std::vector<int>{SOUND_PLASTIC_HIT});
    SoundLog::clear();
    grave->hitStone(100);  // 130: cracked
    EXPECT_EQ(SoundLog::played(), (std::vector<int>{SOUND_PLASTIC_HIT, SOUND_GRAVESTONE_BREAK}));
    EXPECT_EQ(grave->getArmature()->animation().currentMovementIndex(), 1);
    grave->hitStone(100);  // 30: broken
    EXPECT_EQ(grave->getArmature()->animation().currentMovementIndex(), 2);
    EXPECT_TRUE(SoundLog::stopped().empty());
    grave->hitStone(100);  // destroyed: the breaking sound stops, the stone goes
    EXPECT_EQ(SoundLog::stopped(), std::vector<int>{SOUND_GRAVESTONE_BREAK});
    EXPECT_FALSE(grave->getArmature()->isVisible());
}

TEST_F(Grave, StaysGreyFourteenFramesAfterTheLastHit) {
    cGraveStone* grave = addGrave(1, 7);
    const engine::Color3 grey(155, 155, 155);
    grave->hitStone(10);
    EXPECT_EQ(grave->getArmature()->color(), grey);
    live(grave, 10);
    grave->hitStone(10);  // during the tint: it starts again
    // This is 23 frames after the first hit, past the end of its own tint, so grey here shows that
    // the second hit restarted the count.
    live(grave, 13);
    EXPECT_EQ(grave->getArmature()->color(), grey);
    live(grave, 1);
    EXPECT_EQ(grave->getArmature()->color(), engine::Color3::white());
}

TEST_F(Grave, MarksItsCellAsAnEnemyAndAFlyerEveryFrame) {
    cGraveStone* grave = addGrave(3, 6);
    grave->update();
    EXPECT_TRUE(m_enemy_in_lane.get(3, 6));
    EXPECT_TRUE(m_balloon_in_lane.get(3, 6));
    // In a frame the flags have to be cleared before the graves update; the other way round the
    // marks would be wiped as soon as they were set.
    clearLaneFlags();  // the level's frame
    EXPECT_FALSE(m_enemy_in_lane.get(3, 6));
    grave->update();
    EXPECT_TRUE(m_enemy_in_lane.get(3, 6));
    EXPECT_TRUE(m_balloon_in_lane.get(3, 6));
    for (int cell = 0; cell < NUM_CELLS; ++cell) {
        // Cells are numbered row by row, nine to a row, so row 3, column 6 is cell 33.
        if (cell != 3 * 9 + 6) {
            EXPECT_FALSE(m_enemy_in_lane.getAt(cell)) << "cell " << cell;
        }
    }
}

TEST_F(Grave, SitsOnItsCellCentreAndPopsUpAfterARandomDelay) {
    script({0.5});  // one second
    cGraveStone* grave = addGrave(1, 7);
    EXPECT_EQ(grave->getPosX(), 678);
    EXPECT_EQ(grave->getPosY(), 306);
    EXPECT_EQ(grave->getArmature()->position(), engine::Vec2(678, 306));
    EXPECT_EQ(grave->getHammer()->position(), engine::Vec2(678, 356));
    EXPECT_EQ(grave->zOrder(), 801);
    tick(ticksIn(1.f) - 2);
    EXPECT_FALSE(grave->getArmature()->isVisible());
    tick(4);
    EXPECT_TRUE(grave->getArmature()->isVisible());
    EXPECT_EQ(grave->getArmature()->animation().currentMovementIndex(), 0);
}

TEST_F(Grave, HitBeforeItPoppedUpItShowsTheLookItHas) {
    script({0.5});
    cGraveStone* grave = addGrave(1, 7);
    // The hit leaves 150, which is cracked, while the stone is still hidden. Popping up must then
    // play the current look and not start again from look 0.
    grave->hitStone(100);
    tick(ticksIn(1.f) + 2);
    EXPECT_EQ(grave->getArmature()->animation().currentMovementIndex(), cGraveStone::LOOK_CRACKED);
}

TEST_F(Grave, TheHammerBreaksAFreshGraveInFourStrikes) {
    cGraveStone* grave = addGrave(0, 8);
    SoundLog::clear();
    // 250 less 83 four times. The third strike leaves a single point of health, which is why a
    // fourth is needed.
    EXPECT_EQ(hammer(grave), (std::vector<int>{167, 84, 1, -82}));
    EXPECT_TRUE(grave->isRemoved());
    EXPECT_TRUE(grave->getHammer()->isVisible());
    EXPECT_EQ(SoundLog::count(SOUND_PLASTIC_HIT), 4);
}

TEST_F(Grave, EachHammerStrikeWaitsForTheHammerToFinishTheLastOne) {
    cGraveStone* grave = addGrave(0, 8);
    grave->setRemove();
    const int strike = grave->getHammer()->animation().durationFrames();
    // The frames below add up to strike + 2. A second strike would be due at about 2 * strike,
    // which lies beyond that only when strike is more than 2.
    ASSERT_GT(strike, 2);
    live(grave, strike - 1);
    EXPECT_EQ(grave->getHealth(), cGraveStone::HEALTH);
    live(grave, 3);
    EXPECT_EQ(grave->getHealth(), cGraveStone::HEALTH - cGraveStone::HAMMER_DAMAGE);
}

// A grave skeleton whose looks loop for ever.
const char kLoopingGrave[] = R"({
  "version": 1,
  "armatures": [{
    "name": "animGraveStone",
    "bones": [{"name": "stone", "displays": [{}]}],
    "movements": [
      {"name": "look0", "duration": 10, "loop": true},
      {"name": "look1", "duration": 10, "loop": true},
      {"name": "look2", "duration": 10, "loop": true}
    ]
  }]
})";

TEST_F(Grave, LookMovementsThatLoopDoNotStallTheHammer) {
    // Has to be registered before addGrave, which builds the skeleton from the data known by then.
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureData(
        "publish/animGraveStone.ExportJson", kLoopingGrave, std::strlen(kLoopingGrave)));
    cGraveStone* grave = addGrave(0, 8);
    // The delay is two seconds times a draw below 1, so two seconds are enough whatever was drawn.
    tick(ticksIn(2.f) + 2);  // popped up: its look plays for ever
    // Without a look that is really still playing, the hammer run below would prove nothing about
    // waiting for one.
    ASSERT_TRUE(grave->getArmature()->animation().isPlaying());
    EXPECT_EQ(hammer(grave), (std::vector<int>{167, 84, 1, -82}));
}

TEST_F(Grave, OffTheBoardThereIsNone) {
    // Columns run from 0 to 8, so 9 is the first one off the board.
    EXPECT_EQ(cGraveStone::create(0, 9), nullptr);
    EXPECT_EQ(cGraveStone::create(-1, 3), nullptr);
    EXPECT_EQ(errorsAbout("no grave"), 2u);
}

}  // namespace
