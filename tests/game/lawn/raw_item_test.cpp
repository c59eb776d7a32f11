// Raw items: which one a dying zombie drops (one draw against its type's
// chances), the drop jump, and the collect that adds the item and saves it.

#include <ostream>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/key_value_store.h"
#include "engine/sprite.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cRawItem.h"
#include "lawn_fakes.h"

namespace {

// A test gets its item either from level->generateRawItem(), which rolls for the kind and may drop
// nothing, or from drop(), which fixes the kind and spends no draw on it. Engine ticks then carry
// the item through its jump, its time on the lawn and, once it is touched, its flight to the
// counter. The counts in m_raw_items_number and the key-value store change only when that flight
// arrives, and the item leaves the list and the scene in the removal pass after that.
class RawItem : public LawnTest {
  protected:
    // A raw item dropped by a zombie at (x, y) whose draw gave `type`; r1..r3
    // then place its landing: (x - 50 + 50 r1, y + 20 - 10 r2).
    cRawItem* drop(int type, int x, int y) {
        cRawItem* item = cRawItem::create(type, x, y);
        // The item goes both on the node, which draws it, and in the level's list, whose removal
        // pass later takes it off both.
        _nodeGP->addChild(item, Z_RAW_ITEM);
        level->m_list_raw_items.add(item);
        return item;
    }
};

struct DrawCase {
    const char* why;
    int zombieType;
    // Turned into a roll from 0 to 99. The values lie half way between two rolls, as 0.045 does
    // for a roll of 4, so that floating-point rounding cannot tip them into the next one.
    double fraction;
    int dropped;  // -1 none
};
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.why;
}
class RawItemDraw : public RawItem, public ::testing::WithParamInterface<DrawCase> {};

// The roll is compared with the chances added up kind by kind. For zombie type 2 the sums are 0
// for the eye, 3 for the brain and 6 for the heart: a roll of 2 is below 3 and gives a brain, 3
// gives a heart, and 6 exceeds no sum and gives nothing.
TEST_P(RawItemDraw, TakesTheFirstKindWhoseRunningSumExceedsTheRoll) {
    const DrawCase& c = GetParam();
    script({c.fraction});
    level->generateRawItem(c.zombieType, engine::Vec2(450, 200));
    if (c.dropped < 0) {
        EXPECT_TRUE(level->m_list_raw_items.empty());
        // Leaves before the list is read, as there is no first item to look at.
        return;
    }
    ASSERT_EQ(level->m_list_raw_items.size(), 1u);
    cRawItem* item = level->m_list_raw_items.at(0);
    EXPECT_EQ(item->getType(), c.dropped);
    EXPECT_EQ(item->parent(), _nodeGP);
    EXPECT_EQ(item->zOrder(), 100000);
    // The picture starts 20 right of the point 50 left of the zombie.
    EXPECT_EQ(item->getItemSprite()->position(), engine::Vec2(420, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Chances, RawItemDraw,
    ::testing::Values(DrawCase{"a normal zombie drops an eye on a roll of 4", 0, 0.045, RAW_ITEM_EYE},
                      DrawCase{"and nothing on 5", 0, 0.055, -1},
                      DrawCase{"a pot helmet never drops an eye: 0 is a brain", 2, 0.0, RAW_ITEM_BRAIN},
                      DrawCase{"its brains are 0..2", 2, 0.025, RAW_ITEM_BRAIN},
                      DrawCase{"its hearts 3..5", 2, 0.035, RAW_ITEM_HEART},
                      DrawCase{"and 6 is nothing", 2, 0.065, -1},
                      DrawCase{"the hopper has all three: 7 is a brain", 4, 0.075, RAW_ITEM_BRAIN},
                      DrawCase{"12 a heart", 4, 0.125, RAW_ITEM_HEART}, DrawCase{"15 nothing", 4, 0.155, -1},
                      DrawCase{"a bungee skips the brain: 5 is a heart", 6, 0.055, RAW_ITEM_HEART},
                      DrawCase{"the last type, 9 a heart", 7, 0.095, RAW_ITEM_HEART},
                      DrawCase{"the last type, 99 nothing", 7, 0.999, -1}));

TEST_F(RawItem, AZombieTypeOffTheTableDropsNothing) {
    // A roll of 0 is the one likeliest to drop something, so an empty list is owed to the type and
    // not to bad luck.
    script({0.0});
    // Types run from 0 to 7; 8 and -1 are the nearest values outside on either side.
    level->generateRawItem(8, engine::Vec2(450, 200));
    level->generateRawItem(-1, engine::Vec2(450, 200));
    EXPECT_TRUE(level->m_list_raw_items.empty());
    EXPECT_EQ(errorsAbout("zombie type"), 2u);
}

TEST_F(RawItem, ATypeOffTheTableBecomesAnEye) {
    cRawItem* item = drop(3, 400, 200);
    EXPECT_EQ(item->getType(), RAW_ITEM_EYE);
    EXPECT_EQ(errorsAbout("raw item type 3"), 1u);
}

TEST_F(RawItem, ACollectedBrainIsCountedSavedAndTheCountersShown) {
    script({}, 0.5);  // r = 0: the landing is (400, 220)
    // Starting from 4 shows that the collect adds one to the count; from 0 it could not be told
    // from storing a 1.
    m_raw_items_number[RAW_ITEM_BRAIN] = 4;
    cRawItem* item = drop(RAW_ITEM_BRAIN, 400, 200);
    tick(ticksIn(1.f) + 2);  // landed: the skeleton shows
    EXPECT_TRUE(item->getArmature()->isVisible());
    EXPECT_FALSE(item->getItemSprite()->isVisible());
    SoundLog::clear();

    ASSERT_TRUE(item->touchIt(engine::Vec2(400, 220)));
    EXPECT_EQ(item->getState(), cRawItem::STATE_FLYING);
    EXPECT_EQ(SoundLog::played(), std::vector<int>{SOUND_MONEY});
    tick(ticksIn(0.7f) - 2);
    // Two ticks before the 0.7-second flight ends nothing has been counted yet, although the money
    // sound has already played.
    EXPECT_EQ(m_raw_items_number[RAW_ITEM_BRAIN], 4);
    tick(4);
    EXPECT_EQ(m_raw_items_number[RAW_ITEM_BRAIN], 5);
    EXPECT_EQ(item->getItemSprite()->position(), engine::Vec2(390, 41)) << "the brain counter";
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_EQ(store.getInt("rawItemNumber1", 0), 5);
    EXPECT_TRUE(store.getBool("EatRawItem", false));
    EXPECT_EQ(level->rawItemCounterUpdates, 1);
    EXPECT_EQ(level->m_countHideLab, 30);
    EXPECT_EQ(SoundLog::count(SOUND_COIN_ADD), 1);

    // After it arrives the item stays for another 0.7 seconds before it counts as removed.
    tick(ticksIn(0.7f) + 2);
    EXPECT_TRUE(item->isRemoved());
    // Taken before the removal pass, so that the node can be seen to lose exactly this one child.
    const std::size_t onScene = _nodeGP->childCount();
    EXPECT_EQ(level->m_list_raw_items.removeFinished(), 1);
    EXPECT_TRUE(level->m_list_raw_items.empty());
    EXPECT_EQ(_nodeGP->childCount(), onScene - 1);
}

TEST_F(RawItem, TouchedDuringItsJumpItsBoxIsAtTheLandingAndThePictureFliesFromWhereItIs) {
    script({}, 0.5);
    cRawItem* item = drop(RAW_ITEM_HEART, 400, 200);
    tick(ticksIn(0.5f));
    // Kept as a copy, because the picture moves on while the test still needs the point it left
    // from.
    const engine::Vec2 midJump = item->getItemSprite()->position();
    EXPECT_FALSE(item->touchIt(midJump + engine::Vec2(0, 60))) << "the picture is high in its arc";
    ASSERT_TRUE(item->touchIt(engine::Vec2(400, 220)));
    tick(1);
    const engine::Vec2 afterOneFrame = item->getItemSprite()->position();
    EXPECT_LT(afterOneFrame.distanceTo(midJump), 20.f) << "it set off from mid-jump";
    tick(ticksIn(0.7f) + 2);
    EXPECT_EQ(item->getItemSprite()->position(), engine::Vec2(500, 41)) << "the heart counter";
    EXPECT_EQ(m_raw_items_number[RAW_ITEM_HEART], 1);
}

TEST_F(RawItem, AtDoubleSpeedTheJumpTakesHalfAsLongButTheLifeDoesNot) {
    m_game_speed = 2;
    script({}, 0.5);
    cRawItem* item = drop(RAW_ITEM_EYE, 400, 200);
    tick(ticksIn(0.5f) + 2);
    EXPECT_TRUE(item->getArmature()->isVisible()) << "landed";
    // Together with the ticks above this comes to four short of 15.3 seconds, and the item still
    // lies there. The six ticks below go two past the end. Were the life scaled by the speed of 2,
    // it would have been gone long before.
    tick(ticksIn(15.3f) - ticksIn(0.5f) - 6);
    EXPECT_EQ(item->getState(), cRawItem::STATE_LYING);
    tick(6);
    EXPECT_TRUE(item->isRemoved());
    EXPECT_EQ(m_raw_items_number[RAW_ITEM_EYE], 0);
}

TEST_F(RawItem, OutsideALevelWhatArrivesIsNotCounted) {
    // Set before the item arrives, since it decides whether the arrival is counted and saved.
    currentState = STATE_MINIGAME_ZOMBIE;
    cRawItem* item = drop(RAW_ITEM_EYE, 400, 200);
    item->moveToEat();
    // Covers both stretches of 0.7 seconds, the flight and the wait after it, with four ticks to
    // spare.
    tick(ticksIn(1.4f) + 4);
    EXPECT_TRUE(item->isRemoved());
    EXPECT_EQ(m_raw_items_number[RAW_ITEM_EYE], 0);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("EatRawItem", false));
}

}  // namespace
