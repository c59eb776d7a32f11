// The zombies that do not simply walk in: the balloon (flying, popped,
// landing, one helicopter loop for every balloon in the air), the bungee that
// steals a plant (with and without a tangle line on it, or nothing to take),
// and the bungee that sets a zombie down.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "game/actors/BalloonFlightSound.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombieBungee.h"
#include "game/actors/cZombieBungeeZombie.h"
#include "social/ScoreManager.h"
#include "zombie_test.h"

namespace {

// Puts balloons and bungees on the lawn, runs the level frame by frame and checks states,
// positions, grids and sounds along the way. Balloons are followed from flight through the pop to
// walking and eating, with the shared helicopter loop judged by the starts and stops in the sound
// log. Bungees are followed through wait, drop, hang, catch and rise, with a tangle line, a blast
// or an empty lawn cutting that path short. A plant to be stolen has to stand before its bungee is
// created, and a bungee looked at after its removal is held by a RefPtr.
int loopsStarted() {
    return SoundLog::count(SOUND_HELICOPTER);
}
// The log lists each stopped sound by its number, so a sound stopped twice counts twice. The list
// is kept in a local so that begin and end belong to the same vector.
int loopsStopped() {
    const std::vector<int> stopped = SoundLog::stopped();
    return static_cast<int>(std::count(stopped.begin(), stopped.end(), SOUND_HELICOPTER));
}

// --- the balloon --------------------------------------------------------------------------------

TEST_F(ZombieTest, BalloonsInTheAirShareOneHelicopterLoopUntilTheLastComesDown) {
    cZombie* a = walker(ZOMBIE_BALLOON, 0, 800.f);
    cZombie* b = walker(ZOMBIE_BALLOON, 2, 800.f);
    cZombie* c = walker(ZOMBIE_BALLOON, 4, 800.f);
    // Three balloons, one start: the loop belongs to the number in the air and not to a single
    // balloon.
    EXPECT_EQ(loopsStarted(), 1);
    EXPECT_EQ(balloonsFlying(), 3);
    // Each of the three goes down in another way, by a bullet, a blast and the hammer, and each
    // way has to lower the shared count. One that forgot to would leave the loop running after the
    // last balloon.
    a->getHit(20, BULLET_CARROT);  // popped
    b->boom(1);                    // blasted out of the air
    EXPECT_EQ(loopsStopped(), 0) << "a balloon still flies";
    // The pause menu stops it; closing it starts it again for the one left.
    pauseBalloonFlightSound();
    EXPECT_EQ(loopsStopped(), 1);
    resumeBalloonFlightSound();
    // Two starts in all, the first balloon's and the resume's. The count of balloons is untouched
    // by the pause, which is how the resume knows that one is left.
    EXPECT_EQ(loopsStarted(), 2);
    c->hitHammer();
    EXPECT_EQ(loopsStopped(), 2);
    EXPECT_EQ(balloonsFlying(), 0);
    // Some frames with no balloon up, to show that the level's own updates don't start the loop
    // again.
    levelFrames(10);
    EXPECT_EQ(loopsStarted(), 2);
}

TEST_F(ZombieTest, ALevelLeftWithBalloonsInTheAirSilencesTheirLoop) {
    walker(ZOMBIE_BALLOON, 1, 800.f);
    walker(ZOMBIE_BALLOON, 3, 800.f);
    // No balloon is popped here. They leave the scene first and then the level's list, and their
    // going alone has to bring the count to 0 and stop the loop once, not once for each.
    for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
        level->m_list_zombies.at(i)->removeFromParent();
    level->m_list_zombies.clear();
    EXPECT_EQ(balloonsFlying(), 0);
    EXPECT_EQ(loopsStopped(), 1);
}

struct BalloonHitCase {
    const char* name;
    int bulletType;
    bool meets;  // the bullet touches the flying balloon
};
void PrintTo(const BalloonHitCase& c, std::ostream* os) {
    *os << c.name;
}

class BalloonHit : public ZombieTest, public ::testing::WithParamInterface<BalloonHitCase> {};

TEST_P(BalloonHit, OnlyTheCarrotsAndTheMissileMeetAFlyingBalloonAndPopIt) {
    const BalloonHitCase& c = GetParam();
    cZombie* balloon = walker(ZOMBIE_BALLOON, 2, 600.f);
    levelFrames(1);
    // The point lies 10 left of the balloon and 60 above its position, in its own lane, so whether
    // they meet depends on the bullet's type and not on a miss.
    cBullet* bullet = createPooledBullet(2, 0, engine::Vec2(balloon->m_posX - 10.f, balloon->m_posY + 60.f),
                                         0, c.bulletType);
    ASSERT_NE(bullet, nullptr);
    // The position is set again after creation, so the collision is tested at exactly this point
    // whatever offset the bullet's type may start with.
    bullet->m_posX = balloon->m_posX - 10.f;
    bullet->m_posY = balloon->m_posY + 60.f;
    EXPECT_EQ(balloon->isCollide(bullet), c.meets);
    // The types that pass through have nothing more to show. The others go on to the hit, which
    // both pops the balloon and takes the full 20 from its health.
    if (!c.meets) return;
    const int health = balloon->m_health;
    balloon->getHit(20, c.bulletType);
    EXPECT_EQ(balloon->m_state, cZombie::STATE_BALLOON_POPPED);
    EXPECT_EQ(balloon->m_health, health - 20);
}

INSTANTIATE_TEST_SUITE_P(Bullets, BalloonHit,
                         ::testing::Values(BalloonHitCase{"pea", BULLET_PEA, false},
                                           BalloonHitCase{"frozen_pea", BULLET_SLOW, false},
                                           BalloonHitCase{"fire_pea", BULLET_FIRE_PEA, false},
                                           BalloonHitCase{"carrot", BULLET_CARROT, true},
                                           BalloonHitCase{"missile", BULLET_MISSILE, true},
                                           BalloonHitCase{"homing_carrot", BULLET_HOMING_CARROT, true}),
                         [](const ::testing::TestParamInfo<BalloonHitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZombieTest, APoppedBalloonDropsIsStunnedThenWalksAndEats) {
    addPlant(PLANT_GUN, 2, 3);
    // This gives 223 + 195 + 40 = 458, inside column 3 where the plant stands, so the balloon is
    // over food from the start and still has to leave it alone.
    cZombie* balloon = walker(ZOMBIE_BALLOON, 2, 223.f + 65.f * 3 + 40.f);
    EXPECT_EQ(movementOf(balloon), 6);
    levelFrames(1);
    // A flying balloon is entered in a grid of its own. Once it has landed, it shows up in
    // m_enemy_in_lane instead, which is checked further down.
    EXPECT_TRUE(m_balloon_in_lane.get(2, 3));
    EXPECT_EQ(balloon->m_state, cZombie::STATE_FLYING) << "a flying balloon eats nothing";
    balloon->getHit(20, BULLET_CARROT);
    EXPECT_EQ(movementOf(balloon), 7);
    // The movement goes from 6 in flight to 7 at the pop and then to 8, while the state stays
    // STATE_BALLOON_POPPED. That is why the end of the stun is waited for separately, by the
    // state.
    ASSERT_GT(framesUntil([&] { return movementOf(balloon) == 8; }, 600), 0);
    // Landed on the plant's cell, it eats, and drops its parts as a normal zombie.
    ASSERT_GT(framesUntil([&] { return balloon->m_state != cZombie::STATE_BALLOON_POPPED; }, 600), 0);
    // Ten frames are enough because it came down in the plant's cell and has no way to walk first.
    ASSERT_GT(framesUntil([&] { return balloon->m_state == cZombie::STATE_EAT; }, 10), 0);
    EXPECT_EQ(movementOf(balloon), 2);
    EXPECT_TRUE(m_enemy_in_lane.get(2, 3));
    // The hit leaves 120 - 30 = 90, low enough for the arm to come off.
    balloon->m_health = 120;
    balloon->getHit(30, BULLET_PEA);
    EXPECT_TRUE(balloon->m_armLost);
}

TEST_F(ZombieTest, AFlyingBalloonSlowedKeepsItsTimerInTicksItDoesNotMove) {
    cZombie* balloon = walker(ZOMBIE_BALLOON, 1, 700.f);
    // A hit of 0 damage puts the slowing on without popping the balloon, so it is still flying in
    // the updates below.
    balloon->getHit(0, cZombie::HIT_SLOW);
    // update() is called directly to get exactly one tick for each check. At speed 0 the timer
    // stays at 180, and with the flying speed back the next tick takes it to 179.
    balloon->m_speed = 0.f;
    balloon->update();
    EXPECT_EQ(balloon->m_slowTimer, 180);
    balloon->m_speed = ZOMBIE_SPEED_FLY;
    balloon->update();
    EXPECT_EQ(balloon->m_slowTimer, 179);
    // Blasted out of the air, it falls in its own movement.
    balloon->boom(0);
    EXPECT_TRUE(balloon->m_isBlasted);
    EXPECT_EQ(movementOf(balloon), 10);
}

// --- the plant-stealing bungee -------------------------------------------------------------------

class BungeeTest : public ZombieTest {
  protected:
    // The cast down is valid because ZOMBIE_BUNGEE is the type asked for. The pointer returned
    // holds no reference of its own, so a test that reads the bungee after its removal wraps it in
    // a RefPtr.
    cZombieBungee* dropBungee() {
        return static_cast<cZombieBungee*>(putOnLawn(createZombie(ZOMBIE_BUNGEE, false)));
    }
    // Frames until the bungee is in that state; the count.
    int until(cZombie* bungee, int state, int most = 1000) {
        return framesUntil([&] { return bungee->m_state == state; }, most);
    }
};

TEST_F(BungeeTest, WaitsDropsHangsCatchesThePlantAndRisesAwayWithIt) {
    addPlant(PLANT_GUN, 3, 2);
    engine::RefPtr<cZombieBungee> bungee(dropBungee());
    ASSERT_EQ(bungee->m_state, cZombie::STATE_BUNGEE_WAIT);
    EXPECT_EQ(bungee->m_lane, 3);
    EXPECT_EQ(bungee->m_col, 2);
    ASSERT_NE(bungee->getTargetMark(), nullptr);
    EXPECT_TRUE(level->getPlant(3, 2)->m_isBungeeTarget);
    EXPECT_FALSE(m_enemy_in_lane.get(3, 2)) << "nothing shoots at it up there";

    EXPECT_EQ(until(bungee.get(), cZombie::STATE_BUNGEE_DROP), 180);
    EXPECT_EQ(bungee->getTargetMark(), nullptr);
    EXPECT_EQ(bungee->m_posY, 735.f - 81.f * 3);
    ASSERT_GT(until(bungee.get(), cZombie::STATE_BUNGEE_HANG), 0);
    ASSERT_NE(bungee->getTangleEffect(), nullptr);
    levelFrames(1);
    EXPECT_TRUE(m_enemy_in_lane.get(3, 2)) << "the plants shoot at it while it hangs";
    EXPECT_NEAR(until(bungee.get(), cZombie::STATE_BUNGEE_CATCH), 300, 2);
    EXPECT_EQ(bungee->getTangleEffect(), nullptr);
    const int score = ScoreManager::getInstance()->getScore();
    ASSERT_GT(until(bungee.get(), cZombie::STATE_BUNGEE_RISE), 0);
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), score) << "the stolen plant's picture scores nothing";
    EXPECT_FALSE(m_slot_plant.get(3, 2)) << "the plant's cell is free from the catch on";
    ASSERT_NE(bungee->getBody()->bone("plant"), nullptr) << "it carries a picture of the plant";
    EXPECT_FLOAT_EQ(bungee->getBody()->bone("plant")->rotation(), 1.5707964f) << "hanging from the hands";
    ASSERT_GT(until(bungee.get(), cZombie::STATE_REMOVED), 0);
    EXPECT_GE(bungee->m_posY, 930.f);
    EXPECT_FALSE(bungee->leavesRawItem());
    EXPECT_TRUE(level->m_list_zombies.empty());
}

TEST_F(BungeeTest, APlantInATangleLineCatchesItAndTheLineIsUsedUp) {
    cPlant* plant = addPlant(PLANT_WALL, 1, 5);
    // The line is on the plant before the bungee is made, so the catch comes without any change
    // during the hang.
    plant->addTangleToLayer();
    engine::RefPtr<cZombieBungee> bungee(dropBungee());
    ASSERT_GT(until(bungee.get(), cZombie::STATE_BUNGEE_TANGLED), 0);
    EXPECT_EQ(bungee->getTangleEffect(), nullptr);
    // The limit is twice the usual one, to leave room for the whole way from being caught to the
    // removal.
    ASSERT_GT(until(bungee.get(), cZombie::STATE_REMOVED, 2000), 0);
    EXPECT_TRUE(m_slot_plant.get(1, 5)) << "the plant stays";
    EXPECT_FALSE(plant->isHaveTangle());
    // The plant has to be released as well, or it would stay marked for a bungee that is gone.
    EXPECT_FALSE(plant->m_isBungeeTarget);
}

TEST_F(BungeeTest, ATangleLinePutOnWhileItHangsCatchesItToo) {
    cPlant* plant = addPlant(PLANT_GUN, 4, 7);
    engine::RefPtr<cZombieBungee> bungee(dropBungee());
    ASSERT_GT(until(bungee.get(), cZombie::STATE_BUNGEE_HANG), 0);
    // 30 frames are well inside the hang of about 300, so the line arrives while the bungee is
    // still waiting.
    levelFrames(30);
    plant->addTangleToLayer();
    // The plant's own line and the grid's entry for its cell are both set by hand here, and the
    // bungee has to react in the next frame.
    m_slot_tangle.set(4, 7, true);
    levelFrames(1);
    EXPECT_EQ(bungee->m_state, cZombie::STATE_BUNGEE_TANGLED);
}

TEST_F(BungeeTest, WithNothingToTakeItLeavesAtOnceWithoutAMark) {
    // A plain pointer is enough, because the bungee isn't touched again after the frame that takes
    // it out of the list.
    cZombieBungee* bungee = dropBungee();
    EXPECT_EQ(bungee->m_state, cZombie::STATE_REMOVED);
    EXPECT_EQ(bungee->getTargetMark(), nullptr);
    EXPECT_FALSE(bungee->leavesRawItem());
    useScriptedRandom({}, 0.0);  // a drop draw of 0 would give its type's eye
    levelFrames(1);
    EXPECT_TRUE(level->m_list_zombies.empty());
    EXPECT_TRUE(level->m_list_raw_items.empty()) << "a bungee never fought drops nothing";
}

TEST_F(BungeeTest, KilledWhileHangingItLeavesThePlantAndItsMarks) {
    addPlant(PLANT_GUN, 0, 4);
    engine::RefPtr<cZombieBungee> bungee(dropBungee());
    ASSERT_GT(until(bungee.get(), cZombie::STATE_BUNGEE_HANG), 0);
    // Unlike the bungee that found no plant or got away with one, this one was beaten, so it may
    // leave an item. The plant stays because the catch never came.
    bungee->boom(0);
    EXPECT_TRUE(bungee->m_isBlasted);
    EXPECT_EQ(bungee->m_state, cZombie::STATE_KILLED);
    EXPECT_EQ(bungee->getTangleEffect(), nullptr);
    ASSERT_GT(until(bungee.get(), cZombie::STATE_REMOVED), 0);
    EXPECT_TRUE(m_slot_plant.get(0, 4));
    EXPECT_TRUE(bungee->leavesRawItem());
}

// --- the zombie-dropping bungee ------------------------------------------------------------------

struct DropperCase {
    double draw;  // every random draw
    int lane, col;
};
void PrintTo(const DropperCase& c, std::ostream* os) {
    *os << "draws " << c.draw << ": lane " << c.lane << ", column " << c.col;
}

class Dropper : public BungeeTest, public ::testing::WithParamInterface<DropperCase> {};

TEST_P(Dropper, SetsAWalkingZombieDownInColumnsFiveToEight) {
    const DropperCase& c = GetParam();
    // The draws have to be fixed before the dropper is created, since its lane and column are
    // checked right after.
    script({}, c.draw);
    engine::RefPtr<cZombieBungeeZombie> dropper(
        static_cast<cZombieBungeeZombie*>(putOnLawn(createZombie(ZOMBIE_BUNGEE_DROPPER, 2, false))));
    EXPECT_EQ(dropper->m_lane, c.lane);
    EXPECT_EQ(dropper->m_col, c.col);
    ASSERT_NE(dropper->getCarried(), nullptr);
    EXPECT_EQ(until(dropper.get(), cZombie::STATE_BUNGEE_DROP), 180);
    ASSERT_GT(until(dropper.get(), cZombie::STATE_BUNGEE_RISE), 0);
    // The dropper is still in the list while it rises, so the zombie it set down is the second
    // entry.
    ASSERT_EQ(level->m_list_zombies.size(), 2u);
    cZombie* zombie = level->m_list_zombies.at(1);
    EXPECT_EQ(zombie->m_type, ZOMBIE_NORMAL);
    EXPECT_EQ(zombie->m_lane, c.lane);
    // All these numbers are small whole ones that a float holds exactly, so EXPECT_EQ is fit for
    // them. Lane 2 gives 345 - 162 = 183, and column 7 gives x = 255 + 455 = 710.
    EXPECT_EQ(zombie->m_posY, 345.f - 81.f * static_cast<float>(c.lane));
    // The cast gives both sides the same pointer type. The zombie has to hang under its lane's
    // node like one that walked in.
    EXPECT_EQ(zombie->parent(), static_cast<engine::Node*>(laneNode(c.lane)));
    const float x = zombie->m_posX;
    EXPECT_EQ(x, 255.f + 65.f * static_cast<float>(c.col));
    ASSERT_GT(until(dropper.get(), cZombie::STATE_REMOVED), 0);
    levelFrames(120);
    // More than 10 to the left of where it was set down shows that it walks by itself once the
    // dropper has gone.
    EXPECT_LT(zombie->m_posX, x - 10.f);
}

// The expected cells fit five lanes and four columns from 5 on: 0.5 gives lane 2 (2.5 cut down)
// and column 5 + 2 = 7, while 0.999 gives the last of both, 4 and 8.
INSTANTIATE_TEST_SUITE_P(Draws, Dropper,
                         ::testing::Values(DropperCase{0.0, 0, 5}, DropperCase{0.5, 2, 7},
                                           DropperCase{0.999, 4, 8}));

}  // namespace
