// Bullets: their flight at game speed 1 and 2, the pool that hands them out
// and takes them back, each kind's own flight, and what they do to the
// zombies and grave stones they meet.

#include <cmath>
#include <ostream>

#include "engine/anim/armature.h"
#include "game/actors/BulletContacts.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cBulletCactus.h"
#include "game/actors/cBulletCactusFollow.h"
#include "game/actors/cBulletMissile.h"
#include "game/actors/cBulletSlow.h"
#include "game/actors/cGraveStone.h"
#include "game/actors/cRowBatchNode.h"
#include "plant_test.h"

namespace {

class Bullets : public PlantTest {
  protected:
    // The type comes first here and the column last, while createPooledBullet takes the row and
    // column first. The result is null when the pool refuses the type or the lane.
    cBullet* fire(int type, int row, engine::Vec2 pos, int targetY, int col = 1) {
        return createPooledBullet(row, col, pos, targetY, type);
    }
    // n frames of the pool's bullet step alone.
    void fly(int n) {
        // No contacts are applied here, so a bullet flies through zombies. Tests that need hits
        // use battleFrames or call the contact functions themselves.
        frames(n, [] { updatePooledBullets(); });
    }
};

// --- flight -------------------------------------------------------------------------------

struct FlightCase {
    const char* why;
    int type, speed, frames;
    float x, y;
};
void PrintTo(const FlightCase& c, std::ostream* out) {
    *out << c.why;
}
class BulletFlight : public Bullets, public ::testing::WithParamInterface<FlightCase> {};

// Fired from (300, 200) toward the height 260.
TEST_P(BulletFlight, MovesByItsSpeedTimesTheGameSpeedAndGlidesAPlainStepAFrame) {
    const FlightCase& c = GetParam();
    // The speed is set before firing, so the first step already uses it.
    m_game_speed = c.speed;
    cBullet* bullet = fire(c.type, 2, engine::Vec2(300, 200), 260);
    fly(c.frames);
    EXPECT_FLOAT_EQ(bullet->m_posX, c.x);
    // The 1.3 glide has no exact float value and its rounding adds up over the frames, so the
    // height gets a tolerance. The steps of 4.875 are exact.
    EXPECT_NEAR(bullet->m_posY, c.y, 1e-3);
    // The drawn armature must follow the position fields, which are what the contact rules work
    // on.
    EXPECT_EQ(bullet->getArmature()->position(), engine::Vec2(bullet->m_posX, bullet->m_posY));
    EXPECT_TRUE(bullet->isFlying());
}

// A step is 4.875 across: ten of them end at 300 + 48.75 = 348.75, or at 397.5 at double speed.
// The glide is 3 a frame at either speed, so ten frames reach 230. From 200 it reaches 257 after
// 19 frames; that is 3 short of 260, within 4, so it stays there through frame 25. The carrot's
// ten glides of 1.3 give 213.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BulletFlight,
    ::testing::Values(FlightCase{"a pea", BULLET_PEA, 1, 10, 348.75f, 230.f},
                      FlightCase{"a pea at double speed: twice as far, the same glide", BULLET_PEA, 2, 10,
                                 397.5f, 230.f},
                      FlightCase{"a pea within 4 of its height glides no more, unsnapped", BULLET_PEA, 1, 25,
                                 421.875f, 257.f},
                      FlightCase{"a slowing ball", BULLET_SLOW, 1, 10, 348.75f, 230.f},
                      FlightCase{"a fire pea", BULLET_FIRE_PEA, 2, 10, 397.5f, 230.f},
                      FlightCase{"a carrot glides 1.3 a frame", BULLET_CARROT, 1, 10, 348.75f, 213.f},
                      FlightCase{"a carrot at double speed", BULLET_CARROT, 2, 10, 397.5f, 213.f}));

TEST_F(Bullets, ABulletPastX820IsRemovedAndHidden) {
    cBullet* pea = fire(BULLET_PEA, 0, engine::Vec2(810, 387), 387);
    // Two steps give 810 + 9.75 = 819.75, still inside; the third gives 824.625 and passes 820.
    fly(2);
    EXPECT_FLOAT_EQ(pea->m_posX, 819.75f);
    EXPECT_TRUE(pea->isFlying());
    fly(1);
    EXPECT_TRUE(pea->isRemoved());
    EXPECT_FALSE(pea->getArmature()->isVisible());
    EXPECT_NE(pea->parent(), nullptr) << "it waits hidden on its lane for the next shot";
}

// --- the pool -----------------------------------------------------------------------------

TEST_F(Bullets, ANewBulletIsAttachedByTheNextBulletStepTheHomingCarrotAboveTheLanes) {
    cBullet* pea = fire(BULLET_PEA, 3, engine::Vec2(300, 144), 144);
    cBullet* homing = fire(BULLET_HOMING_CARROT, 3, engine::Vec2(300, 144), 144);
    // With no finished bullet to reuse, the pool makes a new one that has no parent until the
    // pool's next step. That step also moves it, as the flight cases show: ten frames give ten
    // steps.
    EXPECT_TRUE(pea->isCreated());
    EXPECT_EQ(pea->parent(), nullptr);
    fly(1);
    EXPECT_TRUE(pea->isFlying());
    EXPECT_EQ(pea->parent(), static_cast<engine::Node*>(laneNode(3)));
    EXPECT_EQ(pea->zOrder(), Z_BULLET);
    EXPECT_EQ(homing->parent(), gameNode);
    EXPECT_EQ(homing->zOrder(), Z_HOMING_BULLET);
}

TEST_F(Bullets, AFinishedBulletIsHandedOutAgainForItsOwnTypeOnlyAndAsIfNew) {
    cBulletSlow* ball = static_cast<cBulletSlow*>(fire(BULLET_SLOW, 0, engine::Vec2(800, 387), 387));
    fly(1);
    // This and the next three lines leave the ball in a state a new one does not have, so a field
    // that reuse fails to reset shows up in the comparison with the fresh ball.
    ball->boost();
    ball->m_hasHit = true;
    ball->m_speed = 1.f;
    ball->getArmature()->animation().setSpeedScale(2.f);
    // At the speed of 1 set above, the ball goes from 804.875 past 820 in 16 frames, so 20 are
    // enough to finish it.
    fly(20);
    ASSERT_TRUE(ball->isRemoved());

    EXPECT_NE(fire(BULLET_PEA, 1, engine::Vec2(300, 306), 306), ball) << "not for another type";
    // The reused ball gets 250.7 and 63.9 and the fresh one 250 and 63, yet both must end at the
    // same place, so the pool drops the fractions of the start position.
    cBullet* again = fire(BULLET_SLOW, 4, engine::Vec2(250.7f, 63.9f), 70, 6);
    cBullet* fresh = fire(BULLET_SLOW, 4, engine::Vec2(250, 63), 70, 6);
    EXPECT_EQ(again, ball);
    // The first ball, the pea and the fresh ball; handing the first one out again adds no entry.
    EXPECT_EQ(m_list_plant_bullets.size(), 3u);
    // Reused, it is put back at once on its new lane, flying, and every field is as in a new one.
    EXPECT_EQ(again->parent(), static_cast<engine::Node*>(laneNode(4)));
    EXPECT_TRUE(again->isFlying());
    // One common step attaches the fresh ball and moves both, so their positions can be compared.
    fly(1);
    EXPECT_EQ(again->m_posX, fresh->m_posX);
    EXPECT_EQ(again->m_posY, fresh->m_posY);
    EXPECT_EQ(again->m_targetY, fresh->m_targetY);
    EXPECT_EQ(again->m_speed, fresh->m_speed);
    EXPECT_EQ(again->m_damage, fresh->m_damage);
    EXPECT_EQ(again->m_isBoosted, fresh->m_isBoosted);
    EXPECT_EQ(again->m_boostTimer, 0);
    EXPECT_EQ(again->m_col, fresh->m_col);
    EXPECT_EQ(again->m_row, 4);
    EXPECT_FALSE(ball->m_hasHit);
    EXPECT_FLOAT_EQ(again->getArmature()->scale(), fresh->getArmature()->scale());
    EXPECT_FLOAT_EQ(again->getArmature()->animation().speedScale(), 1.f);
    EXPECT_TRUE(again->getArmature()->isVisible());
}

TEST_F(Bullets, TheLevelsBulletServiceIsThePool) {
    cBullet* carrot = level->createBullet(1, 2, engine::Vec2(360, 306), 306, BULLET_CARROT);
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(m_list_plant_bullets.at(0), carrot);
    EXPECT_EQ(carrot->m_type, BULLET_CARROT);
    EXPECT_EQ(carrot->m_posX, 360.f);
}

TEST_F(Bullets, ThePoolRefusesATypeOffTheTableAndALaneOffTheBoard) {
    // The types run from 0 to 5 and the lanes from 0 to 4, so these calls try one past the last
    // type, one before the first, and one past the last lane. Each refusal returns null and logs
    // one error.
    EXPECT_EQ(fire(6, 2, engine::Vec2(300, 225), 225), nullptr);
    EXPECT_EQ(fire(-1, 2, engine::Vec2(300, 225), 225), nullptr);
    EXPECT_EQ(fire(BULLET_PEA, 5, engine::Vec2(300, 225), 225), nullptr);
    EXPECT_EQ(errorsAbout("no bullet"), 3u);
    // A refused shot must not leave an entry for later bullet steps to visit.
    EXPECT_TRUE(m_list_plant_bullets.empty());
}

TEST_F(Bullets, ThePoolWorksWithNoLevelRunningOverTheLaneNodesAlone) {
    // The zombie puzzle fires through it: no classic level needs to run.
    engine::RefPtr<FakeLevel> gone(level);
    level->removeFromParent();
    tick();
    engine::Node* board = engine::Node::create();
    scene->addChild(board);
    // The lane nodes have to exist before the bullet step, which attaches the pea to the node of
    // lane 2.
    createLaneNodes(board);
    cBullet* pea = fire(BULLET_PEA, 2, engine::Vec2(300, 225), 225);
    ASSERT_NE(pea, nullptr);
    fly(1);
    EXPECT_TRUE(pea->isFlying());
    EXPECT_EQ(pea->parent(), static_cast<engine::Node*>(laneNode(2)));
    EXPECT_EQ(logs.errors(), 0u);
    scene->addChild(level);  // back for the end of the test
}

// --- the kinds' flights -----------------------------------------------------------------

TEST_F(Bullets, ACarrotRisesTowardABalloonAheadButNotPastAWalkerInFront) {
    cBulletCactus* carrot = static_cast<cBulletCactus*>(fire(BULLET_CARROT, 2, engine::Vec2(260, 225), 225));
    fly(1);  // column 0
    // The cells are addressed by lane, then column: a walker in column 1 stands between the carrot
    // and the balloon in column 2.
    m_enemy_in_lane.set(2, 1, true);
    m_balloon_in_lane.set(2, 2, true);
    fly(5);
    EXPECT_FALSE(carrot->m_aimAtBalloon) << "the walker's cell comes first";
    EXPECT_FLOAT_EQ(carrot->m_posY, 225.f);
    // With the walker's cell cleared the balloon is the first thing ahead, and a single step is
    // enough to change the aim.
    m_enemy_in_lane.set(2, 1, false);
    fly(1);
    EXPECT_TRUE(carrot->m_aimAtBalloon);
    EXPECT_FLOAT_EQ(carrot->m_targetY, 225.f + 72.f) << "above its own cell";
    fly(5);
    EXPECT_GT(carrot->m_posY, 225.f);
    EXPECT_NE(carrot->getArmature()->rotation(), 0.f) << "it turns as it rises";
}

TEST_F(Bullets, AHomingCarrotSettlesWithin14PixelsThenFliesStraightOn) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        m_game_speed = speed;
        auto* carrot =
            static_cast<cBulletCactusFollow*>(fire(BULLET_HOMING_CARROT, 2, engine::Vec2(300, 225), 225));
        // The target is set by hand because no cell is marked as holding an enemy for the carrot
        // to pick.
        carrot->m_targetX = 500.f;
        carrot->m_targetY = 300.f;
        EXPECT_FLOAT_EQ(carrot->m_rotation, -30.f);
        fly(1);
        EXPECT_FLOAT_EQ(carrot->m_rotation, -30.f + speed) << "it turns a degree a frame of game speed";
        int settled = 0;
        // The limit of 200 ends the loop if the carrot keeps circling its target; the assertion
        // after it then fails.
        for (int frame = 2; frame < 200 && carrot->isHoming(); ++frame) {
            fly(1);
            settled = frame;
        }
        ASSERT_FALSE(carrot->isHoming());
        const engine::Vec2 at(carrot->m_posX, carrot->m_posY);
        // What is left of the way to the target on settling, kept as the direction the later
        // flight is held against.
        const float dx = 500.f - at.x, dy = 300.f - at.y;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 14.f) << "settled on frame " << settled;
        // It stays put for the frame it settles, then flies straight on along that line, past the target.
        fly(30);
        const float ex = carrot->m_posX - at.x, ey = carrot->m_posY - at.y;
        // The cross product divided by the length flown is the distance from the target to the
        // line of flight, so this allows a miss of half a pixel.
        EXPECT_NEAR(ex * dy - ey * dx, 0.f, 0.5f * std::sqrt(ex * ex + ey * ey));
        // A positive dot product means it flew toward the target; the check before would also pass
        // for a flight straight back.
        EXPECT_GT(ex * dx + ey * dy, 0.f);
        // Empties the pool, so the round at double speed starts with a new carrot.
        releasePooledBullets();
    }
}

TEST_F(Bullets, AHomingCarrotLeftOfTheBoardLooksOnlyAtItsOwnLane) {
    auto* carrot =
        static_cast<cBulletCactusFollow*>(fire(BULLET_HOMING_CARROT, 2, engine::Vec2(100, 225), 225));
    // Works as a marker: if the step picks no enemy, 90 is still there afterwards.
    carrot->m_targetX = 90.f;
    carrot->m_targetY = 225.f;
    // The cell just before lane 2's first, in memory, is the last of lane 1.
    m_enemy_in_lane.set(1, 8, true);
    fly(1);
    // With nine cells to a lane, column -1 of lane 2 would be index 2 x 9 - 1 = 17, the same as
    // column 8 of lane 1. A negative column must therefore not be used to index the cells.
    ASSERT_LT(carrot->m_col, 0);
    EXPECT_FLOAT_EQ(carrot->m_targetX, 90.f) << "no target taken from lane 1";
    m_enemy_in_lane.set(2, 0, true);
    fly(1);
    EXPECT_FLOAT_EQ(carrot->m_targetX, 223.f) << "its own lane's first cell is looked at";
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(Bullets, AMissileRisesComesDownOnItsColumnAndHurtsColumns0To2OfItsLaneForOneFrame) {
    // The three x values fall in columns 0, 1 and 2. The zombie at 430 is one column too far and
    // the one in lane 1 is beside the blast, so each tests one edge of it.
    FakeZombie* inColumn[] = {addZombie(0, 2, 230.f), addZombie(0, 2, 300.f), addZombie(0, 2, 360.f)};
    FakeZombie* farther = addZombie(0, 2, 430.f);
    FakeZombie* otherLane = addZombie(0, 1, 300.f);
    auto* missile = static_cast<cBulletMissile*>(fire(BULLET_MISSILE, 2, engine::Vec2(250, 300), 225));
    int fallingFrames = 0;
    // The limit keeps a missile that does not land from looping forever; the phase is asserted
    // right after.
    for (int frame = 0; frame < 200 && missile->m_phase != cBulletMissile::PHASE_EXPLODING; ++frame) {
        battleFrames(1);
        // The phase is read after the frame, so the frame of the turn counts too. 66 steps down
        // from 553.5 give 231.75, still more than 4 away; the 67th gives 226.875 and lands.
        if (missile->m_phase == cBulletMissile::PHASE_FALLING) ++fallingFrames;
    }
    ASSERT_EQ(missile->m_phase, cBulletMissile::PHASE_EXPLODING);
    EXPECT_FLOAT_EQ(missile->m_posX, 288.f);
    EXPECT_NEAR(missile->m_posY, 225.f, 4.f);
    // The landing, and each of the three zombies hit by it.
    EXPECT_EQ(SoundLog::count(SOUND_HIT_ROCKET), 1 + 3);
    // It turns at 553.5 and comes down 4.875 a frame to within 4 of 225: 67 steps after the turn.
    EXPECT_EQ(fallingFrames, 1 + 67);
    for (FakeZombie* z : inColumn) {
        // Asserted because the next lines read the first hit. Exactly one hit also shows that the
        // missile did no harm on its way up or down.
        ASSERT_EQ(z->hits.size(), 1u);
        EXPECT_EQ(z->hits[0].damage, 560);
        EXPECT_EQ(z->hits[0].kind, 4);
    }
    EXPECT_TRUE(farther->hits.empty());
    EXPECT_TRUE(otherLane->hits.empty());
    // Added once the damage is dealt but while the explosion is still showing, in a column the
    // blast covers.
    FakeZombie* late = addZombie(0, 2, 300.f);
    battleFrames(1);
    EXPECT_EQ(missile->m_phase, cBulletMissile::PHASE_EXPLODED);
    EXPECT_TRUE(late->hits.empty()) << "a zombie that walks in a frame later takes nothing";
    // The zombie already hit is not hurt again while the explosion plays out.
    EXPECT_EQ(inColumn[1]->hits.size(), 1u);
    battleFrames(40);
    EXPECT_TRUE(missile->isRemoved()) << "its explosion has ended";
    EXPECT_FALSE(missile->getExplosion()->isVisible());
}

TEST_F(Bullets, AMissileFallsAtThePlainSpeedAtDoubleGameSpeed) {
    std::vector<int> falls;
    for (int speed : {1, 2}) {
        m_game_speed = speed;
        auto* missile = static_cast<cBulletMissile*>(fire(BULLET_MISSILE, 2, engine::Vec2(250, 300), 225));
        int falling = 0;
        for (int frame = 0; frame < 300 && missile->m_phase != cBulletMissile::PHASE_EXPLODING; ++frame) {
            fly(1);
            if (missile->m_phase == cBulletMissile::PHASE_FALLING) ++falling;
        }
        falls.push_back(falling);
        releasePooledBullets();
    }
    // Were the fall multiplied by the game speed, the second count would be about half the first.
    EXPECT_EQ(falls[0], falls[1]);
}

// --- the frozen ball's boost ---------------------------------------------------------------

TEST_F(Bullets, ANewFrozenBallIsNotBoostedUntilBoostedAndItsBoostWaitsForAZombie) {
    cBulletSlow* ball = static_cast<cBulletSlow*>(fire(BULLET_SLOW, 2, engine::Vec2(250, 225), 225));
    EXPECT_EQ(ball->m_boostTimer, 0);
    EXPECT_FALSE(ball->isBoosting());
    fly(1);
    ball->boost();
    EXPECT_TRUE(ball->isBoosting());
    EXPECT_FLOAT_EQ(ball->getArmature()->scale(), 2.f);
    // The plain 26 and the boost of 74 from the damage tables.
    EXPECT_EQ(ball->getDamage(), 100);
    fly(100);
    // The boost timer does not run down in free flight, so a boosted ball can cross the whole
    // board and still have its full push left.
    EXPECT_EQ(ball->m_boostTimer, 60) << "it never touched a zombie";
    fly(60);
    EXPECT_TRUE(ball->isRemoved()) << "past x 820, still boosted";
}

TEST_F(Bullets, ABoostedBallPushesItsZombieAtHalfSpeedThenSlowsTheCellsAroundIt) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        m_game_speed = speed;
        FakeZombie* pushed = addZombie(0, 2, 500.f);
        // Where the pushed zombie ends (column 6), and around it.
        FakeZombie* near[] = {addZombie(0, 1, 620.f), addZombie(0, 3, 700.f)};
        // One is two lanes away and the other too far left: the pushed zombie ends in column 6, so
        // the slow covers columns 5 to 7 of lanes 1 to 3.
        FakeZombie* far[] = {addZombie(0, 4, 650.f), addZombie(0, 1, 420.f)};
        cBulletSlow* ball = static_cast<cBulletSlow*>(fire(BULLET_SLOW, 2, engine::Vec2(300, 225), 225));
        // The ball takes one step before the boost, so it is already attached and flying.
        battleFrames(1);
        ball->boost();
        int pushFrames = 0;
        while (ball->isFlying() && pushFrames < 400) {
            battleFrames(1);
            // Frames before the first contact are not counted, so the result does not depend on
            // how far the ball flew to reach the zombie.
            if (ball->m_hasHit) ++pushFrames;
        }
        ASSERT_FALSE(ball->isFlying());
        EXPECT_FLOAT_EQ(ball->m_speed, 4.875f / 2.f);
        // That is 61 frames at speed 1 and 31 at speed 2. The distance is the same, 60 x 2.4375 or
        // 30 x 4.875, both 146.25, which is why the zombie ends in column 6 in both rounds.
        EXPECT_EQ(pushFrames, 60 / speed + 1) << "60 frames of game speed, then the last contact";
        // The ball carries the zombie 30 ahead of itself; the tolerance is one full step.
        EXPECT_NEAR(pushed->m_posX, ball->m_posX + 30.f, 4.875f);
        EXPECT_EQ(pushed->m_col, 6);
        // The deep slow and 100 damage on the 3 x 3 cells around the pushed zombie.
        for (FakeZombie* z : {pushed, near[0], near[1]}) {
            ASSERT_EQ(z->hits.size(), 1u);
            EXPECT_EQ(z->hits[0].damage, 100);
            EXPECT_EQ(z->hits[0].kind, 1);
            EXPECT_TRUE(z->m_isDeepSlowed);
            EXPECT_EQ(z->m_slowTimer, 180);
        }
        for (FakeZombie* z : far) EXPECT_TRUE(z->hits.empty());
        // The zombies of this round would otherwise stand in the way of the next round's ball.
        level->m_list_zombies.clear();
        releasePooledBullets();
    }
}

// --- contact ------------------------------------------------------------------------------

struct ContactCase {
    const char* why;
    int bullet;
    int bulletLane;
    // For the homing carrot this is not a position: a negative value puts it beside the body's
    // box, anything else in the middle.
    float bulletX;  // against a zombie at x 500 in lane 2
    int zombieType;
    int zombieState;
    bool aimAtBalloon;
    int damage, kind;  // of the hit; damage 0: no contact
};
void PrintTo(const ContactCase& c, std::ostream* out) {
    *out << c.why;
}
class Contact : public Bullets, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contact, FollowsTheRulesOfItsKind) {
    const ContactCase& c = GetParam();
    FakeZombie* zombie = addZombie(c.zombieType, 2, 500.f);
    zombie->m_state = c.zombieState;
    cBullet* bullet = fire(c.bullet, c.bulletLane, engine::Vec2(300, 225), 225);
    // A bullet not yet stepped is still in its created state; one step makes it fly before it is
    // placed by hand.
    fly(1);
    bullet->m_posX = c.bulletX;
    bullet->m_posY = 230.f;
    // Set after the step, because a step works out the aim again from the cells ahead.
    if (c.bullet == BULLET_CARROT) static_cast<cBulletCactus*>(bullet)->m_aimAtBalloon = c.aimAtBalloon;
    if (c.bullet == BULLET_HOMING_CARROT) {
        // Its point, not its lane, decides: put it in the middle of the body's box, or beside it.
        const engine::Rect box = zombie->getBody()->boundingBox();
        bullet->m_posX = c.bulletX < 0.f ? box.maxX() + 1.f : box.midX();
        // The height is centred for both placements, so x alone decides whether the point is
        // inside.
        bullet->m_posY = box.midY();
    }
    applyBulletContact(bullet, zombie, level->m_list_zombies);
    if (c.damage == 0) {
        EXPECT_TRUE(zombie->hits.empty());
        EXPECT_TRUE(bullet->isFlying()) << "a bullet that met nothing flies on";
        return;
    }
    ASSERT_EQ(zombie->hits.size(), 1u);
    EXPECT_EQ(zombie->hits[0].damage, c.damage);
    EXPECT_EQ(zombie->hits[0].kind, c.kind);
    EXPECT_EQ(bullet->m_state, cBullet::STATE_HIT);
    // Kind 1 is the hit that slows; the others must leave the timer at 0.
    EXPECT_EQ(zombie->m_slowTimer, c.kind == 1 ? 180 : 0);
}

// For a zombie at 500 the window is 470 < x < 500, so 480 and 490 hit while 470 and 500 miss. The
// carrot's aim flag swaps what it can meet: unset it hits the walker and passes the flying
// balloon, set it does the opposite. The homing carrot hits from lane 1 because its lane is not
// compared. The last two cases lie inside the window, so the zombie's state is what turns the pea
// away.
INSTANTIATE_TEST_SUITE_P(
    Rules, Contact,
    ::testing::Values(
        ContactCase{"a pea in the window", BULLET_PEA, 2, 480.f, 0, 0, false, 20, 0},
        ContactCase{"a pea at x - 30 is out (bounds excluded)", BULLET_PEA, 2, 470.f, 0, 0, false, 0, 0},
        ContactCase{"a pea at the zombie's x is out", BULLET_PEA, 2, 500.f, 0, 0, false, 0, 0},
        ContactCase{"a pea in another lane", BULLET_PEA, 1, 480.f, 0, 0, false, 0, 0},
        ContactCase{"a fire pea", BULLET_FIRE_PEA, 2, 490.f, 0, 0, false, 20, 3},
        ContactCase{"an unboosted ball slows", BULLET_SLOW, 2, 490.f, 0, 0, false, 26, 1},
        ContactCase{"a carrot stops on a walker", BULLET_CARROT, 2, 490.f, 0, 0, false, 40, 2},
        ContactCase{"a carrot passes under a flying balloon", BULLET_CARROT, 2, 490.f, 5, 9, false, 0, 0},
        ContactCase{"a carrot aimed up stops on a flying balloon", BULLET_CARROT, 2, 490.f, 5, 9, true, 40,
                    2},
        ContactCase{"a carrot aimed up passes over a walker", BULLET_CARROT, 2, 490.f, 0, 0, true, 0, 0},
        ContactCase{"a homing carrot in the body's box, from another lane", BULLET_HOMING_CARROT, 1, 0.f, 0,
                    0, false, 30, 5},
        ContactCase{"a homing carrot beside the box", BULLET_HOMING_CARROT, 2, -1.f, 0, 0, false, 0, 0},
        ContactCase{"a dying zombie takes no bullet", BULLET_PEA, 2, 480.f, 0, 3, false, 0, 0},
        ContactCase{"a bungee waiting above takes none", BULLET_PEA, 2, 480.f, 6, 11, false, 0, 0}));

TEST_F(Bullets, ABulletEndsOnTheFirstZombieOfTheListAndAKilledZombieTakesNoMore) {
    // Its health of 20 equals the damage of one pea, so the first contact kills it.
    FakeZombie* first = addZombie(0, 2, 500.f, 20);
    FakeZombie* second = addZombie(0, 2, 505.f);
    cBullet* a = fire(BULLET_PEA, 2, engine::Vec2(300, 225), 225);
    cBullet* b = fire(BULLET_PEA, 2, engine::Vec2(300, 225), 225);
    fly(1);
    // 485 lies in both windows, 470 to 500 and 475 to 505, so either pea could hit either zombie
    // and the outcome rests on the order of the calls.
    a->m_posX = b->m_posX = 485.f;
    // Goes through the bullets for one zombie. The second pea must be left flying here, although
    // it is within reach, or the next call would have nothing to hit with.
    applyBulletContacts(first, level->m_list_zombies);
    applyBulletContacts(second, level->m_list_zombies);
    EXPECT_EQ(first->hits.size(), 1u) << "killed by the first pea";
    EXPECT_EQ(first->m_state, cZombie::STATE_KILLED);
    EXPECT_EQ(second->hits.size(), 1u) << "the second pea flew on to the next zombie";
    EXPECT_FALSE(a->isFlying());
    EXPECT_FALSE(b->isFlying());
}

TEST_F(Bullets, AGraveStoneStopsTheBulletsOfItsLaneInItsWindow) {
    cGraveStone* stone = addGrave(3, 7);  // x 678
    cBullet* pea = fire(BULLET_PEA, 3, engine::Vec2(300, 144), 144);
    cBullet* elsewhere = fire(BULLET_PEA, 2, engine::Vec2(300, 225), 225);
    fly(1);
    // Both peas get the same x, 18 left of the stone, so the lane is the one thing that tells them
    // apart.
    pea->m_posX = elsewhere->m_posX = 660.f;
    applyBulletContacts(stone);
    EXPECT_EQ(pea->m_state, cBullet::STATE_HIT);
    EXPECT_TRUE(elsewhere->isFlying());
    EXPECT_EQ(stone->getHealth(), cGraveStone::HEALTH - 20);
}

TEST_F(Bullets, AnImpactEndsInThePoolOnceItsMovementIsOver) {
    cBullet* pea = fire(BULLET_PEA, 2, engine::Vec2(300, 225), 225);
    fly(1);
    // Starts the impact without a zombie. The bullet stays in the hit state while its animation
    // plays and counts as removed, free for the pool to hand out again, once that is over.
    pea->setBoom();
    fly(1);
    EXPECT_EQ(pea->m_state, cBullet::STATE_HIT) << "the impact plays";
    fly(30);
    EXPECT_TRUE(pea->isRemoved());
}

}  // namespace
