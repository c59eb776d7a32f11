// The shooters: when they fire, how often at game speed 1 and 2, what their
// boosts fire, and whom the carrot shooter aims at.

#include <ostream>

#include "engine/anim/armature.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cBulletCactusFollow.h"
#include "game/actors/cBulletMissile.h"
#include "game/actors/cPlantCactus.h"
#include "game/actors/cPlantCannon.h"
#include "plant_test.h"

namespace {

struct CadenceCase {
    const char* why;
    int type;
    bool upgraded;
    int speed;
    std::vector<int> firstShots;  // frames of the first bullets
};
void PrintTo(const CadenceCase& c, std::ostream* out) {
    *out << c.why << " at speed " << c.speed;
}

class ShooterCadence : public PlantTest, public ::testing::WithParamInterface<CadenceCase> {};

// A zombie stands far ahead in the lane the whole time; a new shooter fires at
// once, its shot leaving when its squash (0.3 s) or its shot movement's "shoot"
// (frame 12) ends; the next waits 108 frames of game speed from there.
TEST_P(ShooterCadence, FiresAtOnceThenEvery108FramesOfGameSpeedPlusItsShotTime) {
    const CadenceCase& c = GetParam();
    m_game_speed = c.speed;
    cPlant* plant = addPlant(c.type, 2, 1);
    ASSERT_NE(plant, nullptr);
    if (c.upgraded) plant->levelUp();
    addZombie(0, 2, 760.f);
    const std::vector<int> shots = shotFrames(c.firstShots.back());
    EXPECT_EQ(shots, c.firstShots);
}

INSTANTIATE_TEST_SUITE_P(
    Shooters, ShooterCadence,
    ::testing::Values(
        CadenceCase{"gun: 18-frame squash, 108 ticks", PLANT_GUN, false, 1, {18, 144, 270}},
        CadenceCase{"gun: the wait halves", PLANT_GUN, false, 2, {18, 90, 162}},
        CadenceCase{"upgraded gun: three squashes a shot", PLANT_GUN, true, 1, {18, 36, 54, 180, 198, 216}},
        CadenceCase{"upgraded gun: the wait halves", PLANT_GUN, true, 2, {18, 36, 54, 126, 144, 162}},
        CadenceCase{"frozen gun", PLANT_FROZEN_GUN, false, 1, {18, 144, 270}},
        CadenceCase{"frozen gun: the wait halves", PLANT_FROZEN_GUN, false, 2, {18, 90, 162}},
        CadenceCase{"carrot: shot on frame 12 of its movement", PLANT_CARROT, false, 1, {13, 134, 255}},
        CadenceCase{"carrot: the wait halves", PLANT_CARROT, false, 2, {13, 80, 147}}));

TEST_F(PlantTest, AGunFiresOnlyAtEnemiesAtOrAheadOfItsColumn) {
    addPlant(PLANT_GUN, 1, 4);
    FakeZombie* behind = addZombie(0, 1, 360.f);  // column 2
    addZombie(0, 0, 700.f);                       // the lane above
    addZombie(0, 2, 700.f);                       // the lane below
    EXPECT_TRUE(shotFrames(200).empty());
    behind->m_posX = 500.f;  // column 4: its own
    // The gun sees the zombie's mark of the frame before: it starts a frame later.
    EXPECT_EQ(shotFrames(20), (std::vector<int>{19}));
}

TEST_F(PlantTest, ABoostedGunFires60PeasWithNoZombieOnTheLawn) {
    auto* gun = static_cast<cPlantCannon*>(addPlant(PLANT_GUN, 3, 0));
    gun->startBoost();
    const std::vector<int> shots = shotFrames(200);
    ASSERT_EQ(shots.size(), 60u);
    // 20 volleys of three, one volley every 4 frames once the first (which a
    // new gun's full shot timer starts at once) is out.
    for (std::size_t i = 0; i < shots.size(); i += 3) {
        EXPECT_EQ(shots[i], shots[i + 2]) << "a volley's peas leave together";
        if (i >= 6) {
            EXPECT_EQ(shots[i] - shots[i - 3], 4) << "volley " << i / 3;
        }
    }
    EXPECT_FALSE(gun->m_isBoosting);
    EXPECT_EQ(gun->getVolleyIndex(), 20);
    // The boost peas fly faster, and their look plays at double speed.
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
        cBullet* pea = m_list_plant_bullets.at(i);
        EXPECT_EQ(pea->m_type, BULLET_PEA);
        if (pea->isFlying()) {
            EXPECT_FLOAT_EQ(pea->m_speed, 11.875f);
            EXPECT_FLOAT_EQ(pea->getArmature()->animation().speedScale(), 2.f);
        }
    }
}

TEST_F(PlantTest, ABoostedGunsVolleysComeEvery3FramesAtDoubleSpeed) {
    m_game_speed = 2;
    addPlant(PLANT_GUN, 3, 0)->startBoost();
    const std::vector<int> shots = shotFrames(150);
    ASSERT_EQ(shots.size(), 60u);
    for (std::size_t i = 6; i < shots.size(); i += 3) EXPECT_EQ(shots[i] - shots[i - 3], 3);
}

TEST_F(PlantTest, AnUpgradedBoostedGunFiresFirePeas) {
    cPlant* gun = addPlant(PLANT_GUN, 3, 0);
    gun->levelUp();
    gun->startBoost();
    shotFrames(60);
    EXPECT_GT(bulletsOfType(BULLET_FIRE_PEA), 0);
    EXPECT_EQ(bulletsOfType(BULLET_PEA), 0);
}

TEST_F(PlantTest, ABoostedFrozenGunForcesAVolleyOnItsTwentyFirstUpdateAtEitherSpeed) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        m_game_speed = speed;
        releasePooledBullets();
        cPlant* gun = addPlant(PLANT_FROZEN_GUN, speed, 0);
        gun->m_shootTimer = 0;  // it just fired
        gun->startBoost();
        // No zombie anywhere; the volley's squash takes 18 frames from the 21st update.
        const std::vector<int> shots = shotFrames(40);
        EXPECT_EQ(shots, (std::vector<int>{21 + 17}));
        ASSERT_EQ(m_list_plant_bullets.size(), 1u);
        cBullet* ball = m_list_plant_bullets.at(0);
        EXPECT_TRUE(ball->m_isBoosted) << "the first ball of a boost is boosted";
        EXPECT_EQ(ball->getDamage(), 100);
        EXPECT_FALSE(gun->m_isBoosting);
    }
}

TEST_F(PlantTest, AnUpgradedFrozenGunOnTheTopLaneFiresTwoBallsNeverThree) {
    cPlant* gun = addPlant(PLANT_FROZEN_GUN, 0, 2);
    gun->levelUp();
    addZombie(0, 1, 700.f);  // only the lane below holds an enemy
    const std::vector<int> shots = shotFrames(60);
    EXPECT_EQ(shots, (std::vector<int>{18, 18 + 36})) << "its own lane, then the lane below after 0.6 s";
    std::vector<int> lanes;
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i)
        lanes.push_back(m_list_plant_bullets.at(i)->m_row);
    EXPECT_EQ(lanes, (std::vector<int>{0, 1}));
    // The side ball starts at the gun's height and glides down into its lane.
    cBullet* side = m_list_plant_bullets.at(1);
    EXPECT_FLOAT_EQ(side->m_targetY, 387.f - 81.f);
}

// --- the carrot shooter's aim ------------------------------------------------------------

struct Mark {
    int row, col;
    bool balloon;
};
struct AimCase {
    const char* why;
    bool upgraded;
    std::vector<Mark> marks;
    int targetRow, targetCol;  // -1: it does not fire
};
void PrintTo(const AimCase& c, std::ostream* out) {
    *out << c.why;
}

class CarrotAim : public PlantTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CarrotAim, ChoosesItsTargetFromTheLaneFlags) {
    const AimCase& c = GetParam();
    auto* carrot = static_cast<cPlantCactus*>(addPlant(PLANT_CARROT, 2, 2));
    if (c.upgraded) {
        carrot->levelUp();
        carrot->m_shootTimer = cPlantCactus::UPGRADED_WAIT;  // an upgraded carrot waits 120, not 108
    }
    carrot->m_targetRow = carrot->m_targetCol = -1;
    for (const Mark& m : c.marks) (m.balloon ? m_balloon_in_lane : m_enemy_in_lane).set(m.row, m.col, true);
    carrot->update();
    EXPECT_EQ(carrot->m_isShooting, c.targetRow >= 0);
    if (c.targetRow < 0) return;
    EXPECT_EQ(carrot->m_targetRow, c.targetRow);
    EXPECT_EQ(carrot->m_targetCol, c.targetCol);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CarrotAim,
    ::testing::Values(
        AimCase{"nothing anywhere", false, {}, -1, -1},
        AimCase{"an enemy behind it only", false, {{2, 1, false}}, -1, -1},
        AimCase{"an enemy in another lane, level 1", false, {{0, 5, false}}, -1, -1},
        AimCase{"the nearest of two in its lane", false, {{2, 7, false}, {2, 4, false}}, 2, 4},
        AimCase{"its own column counts", false, {{2, 2, false}}, 2, 2},
        AimCase{"a balloon before a walker of the same column", false, {{2, 5, false}, {2, 5, true}}, 2, 5},
        AimCase{"a nearer walker before a farther balloon", false, {{2, 4, false}, {2, 6, true}}, 2, 4},
        AimCase{"upgraded: its own lane first", true, {{0, 0, false}, {2, 8, false}}, 2, 8},
        AimCase{"upgraded: else the leftmost on the lawn", true, {{4, 6, false}, {1, 3, false}}, 1, 3},
        AimCase{"upgraded: the lower lane number in one column", true, {{3, 1, false}, {0, 1, true}}, 0, 1},
        AimCase{"upgraded: behind it counts on the lawn", true, {{2, 0, false}}, 2, 0}));

TEST_F(PlantTest, ABoostedLevelOneCarrotDropsFourMissilesOnColumns1To10AndHoldsItsShots) {
    auto* carrot = static_cast<cPlantCactus*>(addPlant(PLANT_CARROT, 1, 0));
    addZombie(0, 1, 700.f);
    carrot->startBoost();
    battleFrames(200);
    std::vector<int> columns;
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
        cBullet* b = m_list_plant_bullets.at(i);
        if (b->m_type == BULLET_MISSILE) columns.push_back(b->m_col);
    }
    EXPECT_EQ(columns, (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(bulletsOfType(BULLET_CARROT), 0) << "no carrot while the attack plays";
    EXPECT_FALSE(carrot->m_isBoosting);
    EXPECT_FALSE(carrot->m_isShooting);
    EXPECT_EQ(carrot->m_animIndex, 0);
}

TEST_F(PlantTest, AnUpgradedCarrotFiresCyclesOfFourHomingCarrotsThenWaits120Frames) {
    auto* carrot = static_cast<cPlantCactus*>(addPlant(PLANT_CARROT, 1, 0));
    carrot->levelUp();
    addZombie(0, 1, 700.f);
    const std::vector<int> shots = shotFrames(400);
    ASSERT_GE(shots.size(), 8u);
    EXPECT_EQ(bulletsOfType(BULLET_HOMING_CARROT), static_cast<int>(m_list_plant_bullets.size()));
    // Each of the four steps follows the last as soon as it ends; the next cycle waits.
    const std::vector<int> between = gaps(shots);
    EXPECT_EQ(between[0], between[1]);
    EXPECT_EQ(between[1], between[2]);
    EXPECT_GT(between[3], 120);
}

TEST_F(PlantTest, AnUpgradedBoostedCarrotFiresTwentyStepsOneAfterTheOther) {
    auto* carrot = static_cast<cPlantCactus*>(addPlant(PLANT_CARROT, 1, 0));
    carrot->levelUp();
    addZombie(0, 1, 700.f);
    carrot->startBoost();
    const std::vector<int> shots = shotFrames(1200);
    ASSERT_GE(shots.size(), 20u);
    for (std::size_t i = 1; i < 20; ++i) EXPECT_LT(shots[i] - shots[i - 1], 60) << "step " << i;
    EXPECT_FALSE(carrot->m_isBoosting);
}

TEST_F(PlantTest, AnUpgradedCarrotWithNothingInSightKeepsItsIdleMoving) {
    auto* carrot = static_cast<cPlantCactus*>(addPlant(PLANT_CARROT, 1, 0));
    carrot->levelUp();
    battleFrames(30);
    EXPECT_EQ(carrot->m_animIndex, cPlantCactus::MOVE_IDLE);
    EXPECT_GT(carrot->getBody()->animation().currentFrameIndex(), 10) << "not started over every frame";
}

TEST_F(PlantTest, TheLevelRefusesABlastOfAStrengthOffTheTable) {
    FakeZombie* zombie = addZombie(0, 2, 400.f);
    level->boomEnemy(engine::Vec2(3, 2), 1, 2);
    EXPECT_TRUE(zombie->booms.empty());
    EXPECT_EQ(errorsAbout("strength 2"), 1u);
}

}  // namespace
