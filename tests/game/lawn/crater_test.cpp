// Craters: the 10800-tick timer that shrinks them step by step and ends them,
// at game speed 1 and 2, the cell they block, and one restored with a low timer.

#include <ostream>

#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cNuclearHole.h"
#include "game/actors/cRowBatchNode.h"
#include "lawn_fakes.h"

namespace {

// Each test puts a crater on the lawn with addHole, runs its updates, and reads back its state,
// its sprite's scale and the shared m_slot_nuclear map. Updates alone take a crater no further
// than the removed state. Its cell is freed later, when removeFinished() runs on
// level->m_list_holes, so the updates have to come before that pass.
class Crater : public LawnTest {
  protected:
    void live(cNuclearHole* hole, int n) {
        frames(n, [hole] { hole->update(); });
    }
};

struct ShrinkCase {
    int speed;
    int updates;
    int state;
    // The picture stops shrinking at 0.4 in state 3; states 4 and 5 keep that size.
    float scale;
};
void PrintTo(const ShrinkCase& c, std::ostream* out) {
    *out << c.updates << " updates at speed " << c.speed;
}
class CraterShrink : public Crater, public ::testing::WithParamInterface<ShrinkCase> {};

// A step is due every 1800 timer ticks, and an update takes off as many ticks as the game speed:
// 1800 updates at speed 1 or 900 at speed 2 both give state 1. After 10800 ticks the timer is at 0
// and the crater still in state 4; it takes one more update to end it.
TEST_P(CraterShrink, FollowsItsTimer) {
    const ShrinkCase& c = GetParam();
    m_game_speed = c.speed;
    cNuclearHole* hole = addHole(2, 4);
    for (int i = 0; i < c.updates; ++i) hole->update();
    EXPECT_EQ(hole->getState(), c.state);
    EXPECT_FLOAT_EQ(hole->getCraterSprite()->scale(), c.scale);
    EXPECT_EQ(hole->isRemoved(), c.state == cNuclearHole::STATE_REMOVED);
}

INSTANTIATE_TEST_SUITE_P(Timer, CraterShrink,
                         ::testing::Values(ShrinkCase{1, 1799, 0, 1.f}, ShrinkCase{1, 1800, 1, 0.8f},
                                           ShrinkCase{1, 3600, 2, 0.6f}, ShrinkCase{1, 5400, 3, 0.4f},
                                           ShrinkCase{1, 7200, 4, 0.4f}, ShrinkCase{1, 10800, 4, 0.4f},
                                           ShrinkCase{1, 10801, 5, 0.4f}, ShrinkCase{2, 899, 0, 1.f},
                                           ShrinkCase{2, 900, 1, 0.8f}, ShrinkCase{2, 3600, 4, 0.4f},
                                           ShrinkCase{2, 5400, 4, 0.4f}, ShrinkCase{2, 5401, 5, 0.4f}));

TEST_F(Crater, BlocksItsCellUntilTheRemovalPassTakesItAway) {
    cNuclearHole* hole = addHole(3, 5);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->parent(), laneNode(3));
    EXPECT_EQ(hole->zOrder(), 900);
    EXPECT_EQ(hole->getRow(), 3);
    EXPECT_EQ(hole->getCol(), 5);
    EXPECT_EQ(hole->getPosition(), engine::Vec2(548, 144));
    EXPECT_TRUE(m_slot_nuclear.get(3, 5));
    // The first update brings the timer to 0 and the second removes the crater, hence two frames.
    hole->m_timer = 1;
    live(hole, 2);
    ASSERT_TRUE(hole->isRemoved());
    EXPECT_TRUE(m_slot_nuclear.get(3, 5)) << "still there until the removal pass";
    EXPECT_EQ(level->m_list_holes.removeFinished(), 1);
    EXPECT_FALSE(m_slot_nuclear.get(3, 5)) << "plantable from the next frame";
    EXPECT_TRUE(level->m_list_holes.empty());
}

TEST_F(Crater, RestoredWithALowTimerItCatchesUpOneStepAFrame) {
    cNuclearHole* hole = addHole(0, 0);
    hole->m_timer = 3000;
    // With 3000 ticks left 7800 have passed, so state 4 is due (4 * 1800 = 7200). This call still
    // gives only state 1, the next frame 2, and two more frames 4.
    hole->updateState();
    EXPECT_EQ(hole->getState(), 1);
    live(hole, 1);
    EXPECT_EQ(hole->getState(), 2);
    live(hole, 2);
    EXPECT_EQ(hole->getState(), 4);
    EXPECT_FLOAT_EQ(hole->getCraterSprite()->scale(), 0.4f);
}

TEST_F(Crater, ShowsAfterARandomDelayAndLeavesNoTextureInTheCache) {
    script({0.25});  // half a second
    cNuclearHole* hole = addHole(1, 1);
    EXPECT_FALSE(engine::TextureCache::instance().has("Nuclear_hole.png"));
    EXPECT_NE(hole->getCraterSprite()->texture(), nullptr) << "the sprite keeps its picture";
    // Looks two ticks before the delay ends and two after it, which leaves room for rounding to
    // whole ticks.
    tick(ticksIn(0.5f) - 2);
    EXPECT_FALSE(hole->getCraterSprite()->isVisible());
    tick(4);
    EXPECT_TRUE(hole->getCraterSprite()->isVisible());
}

TEST_F(Crater, OffTheBoardThereIsNone) {
    EXPECT_EQ(addHole(5, 0), nullptr);
    EXPECT_EQ(cNuclearHole::create(engine::Vec2(2.5f, 1.f)), nullptr);
    EXPECT_TRUE(level->m_list_holes.empty());
    EXPECT_EQ(errorsAbout("no crater"), 2u);
    // A refused crater must leave no cell blocked, since the list holds nothing that could free it
    // later.
    for (int cell = 0; cell < NUM_CELLS; ++cell) EXPECT_FALSE(m_slot_nuclear.getAt(cell));
}

}  // namespace
