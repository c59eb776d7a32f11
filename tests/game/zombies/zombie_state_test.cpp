// The ground zombies' state machines on the generated skeletons, stepped as
// the level steps them: eating (one bite an eating cycle), taking hits and
// dropping parts, shields wearing, the slow, the hammer and explosions,
// level-ups, flag bearers, the hopper's hop, and the left edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cPlant.h"
#include "game/actors/cZombieCuongThi.h"
#include "social/ScoreManager.h"
#include "zombie_test.h"

namespace {

// Counts the chomps in the sound log, taking any id from SOUND_CHOMP to SOUND_CHOMP_5 as one bite,
// so those ids must stay contiguous. The log doesn't say who bit: the count belongs to one zombie
// only while no other eats.
int bitesHeard() {
    int n = 0;
    for (int id : SoundLog::played()) n += id >= SOUND_CHOMP && id <= SOUND_CHOMP_5 ? 1 : 0;
    return n;
}

// --- eating ------------------------------------------------------------------------------------

struct BiteCase {
    const char* name;
    int plantType;
    int speed;
    // The number of the bite that fells the plant, counted from 1. It doesn't depend on the speed,
    // which only changes how many frames the bites take.
    int fallsOnBite;
};
// GoogleTest finds PrintTo by the argument's type and shows this text when a case fails, in place
// of the struct's raw bytes. The other case structs have one for the same reason.
void PrintTo(const BiteCase& c, std::ostream* os) {
    *os << c.name << " at speed " << c.speed;
}

class Bites : public ZombieTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(Bites, APlantFallsOnTheBiteThatTakesItsHealthAndTheZombieWalksOn) {
    const BiteCase& c = GetParam();
    m_game_speed = c.speed;
    addPlant(c.plantType, 2, 4);
    cZombie* zombie = onCell(ZOMBIE_NORMAL, 2, 4);
    // One frame is enough for the zombie to meet the plant on its own cell and change from walking
    // to eating.
    levelFrames(1);
    ASSERT_EQ(zombie->m_state, cZombie::STATE_EAT);
    EXPECT_EQ(movementOf(zombie), 2);
    // Expected near fallsOnBite * 60 / speed, give or take one eating cycle: 180 for the gun at
    // speed 1, 90 at speed 2, 2160 for the wall.
    int frames = 0;
    // The plant's slot is what tells that it fell. The cap is well above the longest case, so it
    // only stops a run in which the plant never falls.
    while (m_slot_plant.get(2, 4) && frames < 5000) {
        levelFrames(1);
        ++frames;
    }
    // Had an earlier bite felled it, no later one would have come.
    EXPECT_EQ(bitesHeard(), c.fallsOnBite);
    // One bite an eating cycle: a second at speed 1, half that at speed 2.
    EXPECT_NEAR(frames, c.fallsOnBite * 60 / c.speed, 60 / c.speed);
    // The zombie gets one more frame to find its cell empty before its state is read.
    levelFrames(1);
    EXPECT_EQ(zombie->m_state, cZombie::STATE_WALK);
    // Walking goes left, so x must shrink. The state alone would also read as walking for a zombie
    // that stands still.
    const float x = zombie->m_posX;
    levelFrames(120);
    EXPECT_LT(zombie->m_posX, x - 10.f);
}

INSTANTIATE_TEST_SUITE_P(Plants, Bites,
                         ::testing::Values(BiteCase{"gun", PLANT_GUN, 1, 3}, BiteCase{"gun", PLANT_GUN, 2, 3},
                                           BiteCase{"wall", PLANT_WALL, 1, 36}),
                         [](const ::testing::TestParamInfo<BiteCase>& info) {
                             // The speed is part of the name because the gun appears twice and
                             // GoogleTest needs unique names: gun_speed1 and gun_speed2.
                             return std::string(info.param.name) + "_speed" +
                                    std::to_string(info.param.speed);
                         });

TEST_F(ZombieTest, BitesCycleThroughAllFiveChompSounds) {
    addPlant(PLANT_WALL, 2, 4);
    onCell(ZOMBIE_NORMAL, 2, 4);
    std::vector<int> chomps;
    for (int frames = 0; chomps.size() < 6 && frames < 2000; ++frames) {
        levelFrames(1);
        for (int id : SoundLog::played())
            if (id >= SOUND_CHOMP && id <= SOUND_CHOMP_5) chomps.push_back(id);
        SoundLog::clear();
    }
    EXPECT_EQ(chomps, (std::vector<int>{SOUND_CHOMP, SOUND_CHOMP_2, SOUND_CHOMP_3, SOUND_CHOMP_4, SOUND_CHOMP_5,
                                        SOUND_CHOMP}));
}

// Calls update() on the zombies themselves and not the level's loop, so the health lost in the
// cell can be read as a running sum between steps.
TEST_F(ZombieTest, TwoZombiesBitingInOneTickAddTwoBitesAndAHeadlessOneBitesNothing) {
    addPlant(PLANT_WALL, 1, 6);
    cZombie* a = onCell(ZOMBIE_NORMAL, 1, 6);
    cZombie* b = onCell(ZOMBIE_BUCKET, 1, 6);
    for (cZombie* z : {a, b}) z->update();  // both arrive: a mark each
    ASSERT_EQ(m_lost_health_plant.get(1, 6), 2);
    for (cZombie* z : {a, b}) {
        // Clearing the wait by hand lets the next update bite at once, with no eating cycle to
        // step through. Each bite adds 100 to the cell, so the 2 marks become 2 + 2 * 100 = 202.
        z->m_biteWait = false;
        z->update();
    }
    EXPECT_EQ(m_lost_health_plant.get(1, 6), 202);
    // Without its head it stands at the plant and bites no more.
    a->m_headLost = true;
    // The wait is cleared again so that only the missing head can be what holds the bite back.
    a->m_biteWait = false;
    a->update();
    EXPECT_EQ(m_lost_health_plant.get(1, 6), 202);
    EXPECT_EQ(a->m_state, cZombie::STATE_EAT);
}

// The two plants stand where a wrong column could lead. In a grid stored row by row with nine
// columns, lane 2 column -1 is the same element as lane 1 column 8, and lane 2 column 0 is the
// nearest real cell.
TEST_F(ZombieTest, AZombieLeftOfTheBoardMarksAndEatsNothing) {
    addPlant(PLANT_GUN, 1, 8);
    addPlant(PLANT_GUN, 2, 0);
    cZombie* zombie = walker(ZOMBIE_NORMAL, 2, 150.f);  // column -1
    // With the level already ended, a zombie this far left has nothing more to end.
    m_isGameEnd = true;
    levelFrames(1);
    EXPECT_EQ(zombie->m_state, cZombie::STATE_WALK);
    // An enemy mark in any cell of the lane would mean that column -1 had been written as a real
    // one.
    for (int col = 0; col < NUM_COLUMNS; ++col) EXPECT_FALSE(m_enemy_in_lane.get(2, col)) << col;
}

// --- hits and the parts they drop ------------------------------------------------------------

struct DropStep {
    // One hit's damage. The other fields are what must hold right after it, so they carry over
    // what earlier hits did.
    int damage;
    bool armLost, headLost;
    int state;
};
struct DropCase {
    const char* name;
    int health;
    std::vector<DropStep> hits;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class PartDrops : public ZombieTest, public ::testing::WithParamInterface<DropCase> {};

// A hit that goes low enough for both parts still takes only the arm. From 150, a hit of 140
// leaves 10 with the head on; the next hit of 1 leaves 9 and takes the head, and the zombie walks
// on headless.
TEST_P(PartDrops, OnePartAHitArmFirst) {
    const DropCase& c = GetParam();
    cZombie* zombie = onCell(ZOMBIE_NORMAL, 2, 6);
    // Overrides the health the zombie was created with, so each case starts from its own number.
    zombie->m_health = c.health;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        const DropStep& step = c.hits[i];
        SCOPED_TRACE("hit " + std::to_string(i + 1) + " leaves " +
                     std::to_string(zombie->m_health - step.damage));
        // Cleared for every hit, so the falling sound counted below belongs to this hit alone.
        SoundLog::clear();
        // Read before the hit, since the falling sound is due only on the hit that takes the head
        // and not on later hits to a headless zombie.
        const bool headBefore = zombie->m_headLost;
        EXPECT_TRUE(zombie->getHit(step.damage, BULLET_PEA));
        EXPECT_EQ(zombie->m_armLost, step.armLost);
        EXPECT_EQ(zombie->m_headLost, step.headLost);
        EXPECT_EQ(zombie->m_state, step.state);
        // A lost part lives on as a sprite of its own, so the sprite must exist exactly when the
        // part is lost.
        EXPECT_EQ(zombie->m_armSprite.get() != nullptr, step.armLost);
        EXPECT_EQ(zombie->m_headSprite.get() != nullptr, step.headLost);
        EXPECT_EQ(SoundLog::count(SOUND_ZOMBIE_FALLING), !headBefore && step.headLost ? 1 : 0);
    }
    // Dying, it takes no more hits.
    if (zombie->m_state == cZombie::STATE_KILLED) {
        // Only the peas case gets here, after ten hits of 20 have used up its 200 health. A false
        // return means that the hit was not taken.
        EXPECT_FALSE(zombie->getHit(20, BULLET_PEA));
    }
}

const int W = cZombie::STATE_WALK, K = cZombie::STATE_KILLED;
INSTANTIATE_TEST_SUITE_P(Hits, PartDrops,
                         ::testing::Values(
                             // 200 health, peas of 20: the arm at 80, the head with the killing hit.
                             DropCase{"peas",
                                      200,
                                      {{20, false, false, W},
                                       {20, false, false, W},
                                       {20, false, false, W},
                                       {20, false, false, W},
                                       {20, false, false, W},
                                       {20, true, false, W},
                                       {20, true, false, W},
                                       {20, true, false, W},
                                       {20, true, false, W},
                                       {20, true, true, K}}},
                             DropCase{"150_to_10", 150, {{140, true, false, W}, {1, true, true, W}}},
                             DropCase{"120_to_15", 120, {{105, true, false, W}, {5, true, true, W}}}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });

// --- shields ---------------------------------------------------------------------------------

struct ShieldStep {
    int damage;
    // The stages add up: a flag that is set stays set in the later steps, and the shield goes only
    // after both stages.
    bool stage1, stage2, lost;
    bool killed;
};
struct ShieldCase {
    const char* name;
    int type;
    int health;
    std::vector<ShieldStep> hits;
};
void PrintTo(const ShieldCase& c, std::ostream* os) {
    *os << c.name;
}

class ShieldStages : public ZombieTest, public ::testing::WithParamInterface<ShieldCase> {};

// However far one hit goes, it moves the shield on by one stage. The bucket at 520 shows it: 400
// leaves 120 and only the first stage, then hits of 1 bring the second stage at 119 and the loss
// at 118. The pot finds the first boundary from both sides, with nothing at 1001 and the first
// stage at 999.
TEST_P(ShieldStages, AdvanceOneStageAHitAtMost) {
    const ShieldCase& c = GetParam();
    cZombie* zombie = onCell(c.type, 3, 6);
    zombie->m_health = c.health;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        const ShieldStep& s = c.hits[i];
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        zombie->getHit(s.damage, BULLET_PEA);
        EXPECT_EQ(zombie->m_shieldStage1, s.stage1);
        EXPECT_EQ(zombie->m_shieldStage2, s.stage2);
        EXPECT_EQ(zombie->m_shieldLost, s.lost);
        EXPECT_EQ(zombie->m_state == cZombie::STATE_KILLED, s.killed);
    }
    // A lost helmet becomes a sprite, as an arm or head does. The tombstone is not held to this:
    // its stone is a bone of the body, m_shieldBone.
    if (c.type != ZOMBIE_TOMBSTONE) {
        EXPECT_EQ(zombie->m_shieldSprite.get() != nullptr, zombie->m_shieldLost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShieldStages,
    ::testing::Values(ShieldCase{"bucket_one_missile", ZOMBIE_BUCKET, 560, {{560, true, false, false, true}}},
                      ShieldCase{"bucket_catching_up",
                                 ZOMBIE_BUCKET,
                                 520,
                                 {{400, true, false, false, false},
                                  {1, true, true, false, false},
                                  {1, true, true, true, false}}},
                      ShieldCase{"pot",
                                 ZOMBIE_POT,
                                 1300,
                                 {{299, false, false, false, false},
                                  {2, true, false, false, false},
                                  {450, true, true, false, false},
                                  {350, true, true, true, false}}},
                      ShieldCase{"tombstone",
                                 ZOMBIE_TOMBSTONE,
                                 1300,
                                 {{301, true, false, false, false},
                                  {450, true, true, false, false},
                                  {350, true, true, true, false}}}),
    [](const ::testing::TestParamInfo<ShieldCase>& info) { return std::string(info.param.name); });

// The sound depends on the bullet as well as on the helmet: a carrot plays the rocket hit in place
// of the clang.
TEST_F(ZombieTest, AHelmetClangsUnderPeasButNotUnderACarrot) {
    cZombie* bucket = onCell(ZOMBIE_BUCKET, 2, 6);
    bucket->getHit(20, BULLET_PEA);
    EXPECT_EQ(SoundLog::count(SOUND_SHIELD_HIT), 1);
    SoundLog::clear();
    bucket->getHit(20, BULLET_CARROT);
    EXPECT_EQ(SoundLog::count(SOUND_SHIELD_HIT), 0);
    EXPECT_EQ(SoundLog::count(SOUND_HIT_ROCKET), 1);
}

// Three hits are needed although the first leaves just 100 health, because a single hit can't skip
// a stage. The movement changes from 4 to 5 in the hit that loses the stone, before any frame is
// stepped.
TEST_F(ZombieTest, TheTombstoneSlidesOffAndTheZombieWalksOnWithoutIt) {
    cZombie* zombie = walker(ZOMBIE_TOMBSTONE, 2, 700.f);
    EXPECT_EQ(movementOf(zombie), 4);
    zombie->getHit(1200, BULLET_PEA);  // 100 left: the first look only
    zombie->getHit(1, BULLET_PEA);
    zombie->getHit(1, BULLET_PEA);
    ASSERT_TRUE(zombie->m_shieldLost);
    EXPECT_EQ(movementOf(zombie), 5);
    levelFrames(120);  // the stone has gone
    // Measured only after the stone is gone, so the distance is that of the zombie without it.
    const float x = zombie->m_posX;
    levelFrames(240);
    EXPECT_LT(zombie->m_posX, x - 10.f) << "the stoneless zombie stands still";
}

// --- the slow ------------------------------------------------------------------------------------

class Slow : public ZombieTest, public ::testing::WithParamInterface<int> {};

// The slow is counted in ticks and the game speed does not shorten it: 180 at speed 1 and at speed
// 2, though the zombie's animation runs twice as fast in the second.
TEST_P(Slow, LastsOneHundredEightyPlainTicksAtEitherSpeed) {
    m_game_speed = GetParam();
    const float gs = static_cast<float>(GetParam());
    // The animation scale of an unslowed normal zombie at game speed 1. The scales expected below
    // are this value times the slow, if any, and the game speed.
    const float walk = ZOMBIE_SPEED[0] / ZOMBIE_SPEED_NORMAL[0];
    cZombie* zombie = walker(ZOMBIE_NORMAL, 2, 800.f);
    levelFrames(1);
    zombie->getHit(10, cZombie::HIT_SLOW);
    EXPECT_EQ(zombie->getBody()->color(), engine::Color3(58, 166, 255));
    const int ticks = framesUntil([&] { return zombie->m_slowTimer == 0; }, 1000);
    EXPECT_EQ(ticks, 180);
    EXPECT_EQ(zombie->getBody()->color(), engine::Color3::white());
    EXPECT_FLOAT_EQ(zombie->getBody()->animation().speedScale(), walk * gs);
    // The deep slow walks at 0.35, until a slow runs out.
    zombie->m_isDeepSlowed = true;
    // The first slow has run out, so a new one must be running for its end to clear the deep slow.
    zombie->getHit(10, cZombie::HIT_SLOW);
    levelFrames(1);
    EXPECT_FLOAT_EQ(zombie->getBody()->animation().speedScale(), walk * 0.35f * gs);
    framesUntil([&] { return zombie->m_slowTimer == 0; }, 1000);
    EXPECT_FALSE(zombie->m_isDeepSlowed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Slow, ::testing::Values(1, 2));

TEST_F(ZombieTest, AZombieSlowedWalksSeventyPercentAsFarAndTheTombstoneTakesItsSlow) {
    m_isGameEnd = true;
    // Walks one zombie alone for 1800 frames and returns how far it went. It leaves the lawn
    // empty, so the calls don't affect each other and may run in any order.
    auto distanceIn = [this](int type, bool slowed) {
        cZombie* zombie = walker(type, 1, 880.f);
        const float x = zombie->m_posX;
        for (int t = 0; t < 1800; ++t) {
            // Renews the slow while the timer still has a tick left, so that no frame is walked at
            // full speed. The hit does no damage, so health and parts stay out of the comparison.
            if (slowed && zombie->m_slowTimer < 2) zombie->getHit(0, cZombie::HIT_SLOW);
            levelFrames(1);
        }
        // Taken before the list is cleared, as the zombie may be freed with it.
        const float walked = x - zombie->m_posX;
        level->m_list_zombies.clear();  // off the lawn, and gone
        return walked;
    };
    const float plain = distanceIn(ZOMBIE_NORMAL, false);
    EXPECT_NEAR(distanceIn(ZOMBIE_NORMAL, true) / plain, 0.7f, 0.05f);
    // While the stone is up, the slow does not reach the walk, so the two distances agree within
    // five percent. The checks below show where it goes: the tint is on the stone's bone and the
    // body stays white.
    EXPECT_NEAR(distanceIn(ZOMBIE_TOMBSTONE, true) / distanceIn(ZOMBIE_TOMBSTONE, false), 1.f, 0.05f);

    cZombie* stone = walker(ZOMBIE_TOMBSTONE, 3, 700.f);
    stone->getHit(0, cZombie::HIT_SLOW);
    EXPECT_EQ(stone->getBody()->color(), engine::Color3::white());
    EXPECT_EQ(stone->m_shieldBone->color(), engine::Color3(58, 166, 255));
}

// --- the hammer, explosions and level-ups ---------------------------------------------------------

struct HammerCase {
    const char* name;
    int type;
    // 1 is the zombie as created, 2 has had levelUp(), and 3 has had smellUp() after it.
    int zombieLevel;
    int state;  // after the hammer
    // When false, the health is simply not checked; it does not demand a loss.
    bool healthKept;
};
void PrintTo(const HammerCase& c, std::ostream* os) {
    *os << c.name;
}

class Hammer : public ZombieTest, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(Hammer, KillsTheUnshieldedKnocksShieldsOffAndPopsBalloons) {
    const HammerCase& c = GetParam();
    cZombie* zombie = onCell(c.type, 2, 6);
    if (c.zombieLevel >= 2) zombie->levelUp();
    if (c.zombieLevel == 3) zombie->smellUp();
    // Read after the level-ups, since these add health of their own.
    const int health = zombie->m_health;
    zombie->hitHammer();
    EXPECT_EQ(zombie->m_state, c.state);
    if (c.healthKept) {
        EXPECT_EQ(zombie->m_health, health);
    }
    // Expected of every kind, even of those that carry no shield, such as the normal zombie.
    EXPECT_TRUE(zombie->m_shieldLost);
    // The first hammer must have used up the shield, so the second one kills. A popped balloon is
    // left out, as it is in a state of its own and not walking.
    if (c.state != cZombie::STATE_KILLED && c.type != ZOMBIE_BALLOON) {
        zombie->hitHammer();  // nothing shields it now
        EXPECT_EQ(zombie->m_state, cZombie::STATE_KILLED);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Hammer,
    ::testing::Values(HammerCase{"normal", ZOMBIE_NORMAL, 1, cZombie::STATE_KILLED, false},
                      HammerCase{"hopper_level3", ZOMBIE_HOPPING, 3, cZombie::STATE_KILLED, false},
                      HammerCase{"bucket", ZOMBIE_BUCKET, 1, cZombie::STATE_WALK, true},
                      HammerCase{"pot", ZOMBIE_POT, 2, cZombie::STATE_WALK, true},
                      HammerCase{"tombstone", ZOMBIE_TOMBSTONE, 1, cZombie::STATE_WALK, true},
                      HammerCase{"balloon", ZOMBIE_BALLOON, 1, cZombie::STATE_BALLOON_POPPED, true}),
    [](const ::testing::TestParamInfo<HammerCase>& info) { return std::string(info.param.name); });

// The argument of boom() tells an upgraded bomb, 1, from a plain one, 0. The pot at level 3 comes
// out of the first blast with 400 health and still walks; the second blast kills it.
TEST_F(ZombieTest, LevelUpsAddTheirHealthAndAnUpgradedBombLeavesAStrongPotStanding) {
    cZombie* normal = onCell(ZOMBIE_NORMAL, 0, 6);
    normal->levelUp();
    normal->smellUp();
    EXPECT_EQ(normal->m_health, 600);
    EXPECT_EQ(normal->m_zombieLevel, 3);
    cZombie* bungee = putOnLawn(createZombie(ZOMBIE_BUNGEE, 1, false));
    bungee->levelUp();
    EXPECT_EQ(bungee->m_health, 850);

    cZombie* pot = onCell(ZOMBIE_POT, 2, 6);
    pot->levelUp();
    pot->smellUp();
    pot->boom(1);
    EXPECT_EQ(pot->m_health, 400);
    EXPECT_EQ(pot->m_state, cZombie::STATE_WALK);
    pot->boom(0);
    EXPECT_EQ(pot->m_state, cZombie::STATE_KILLED);
    EXPECT_EQ(pot->getBody()->color(), engine::Color3::black());
    // No part drops in a blast, and the dead are not blasted again.
    EXPECT_FALSE(pot->m_armLost);
    // Read once the pot is dead, so an equal value after another blast shows that the blast was
    // ignored.
    const int left = pot->m_health;
    pot->boom(1);
    EXPECT_EQ(pot->m_health, left);
}

// No frame passes between the touches, and the cooldown is at 60 after them, yet all three take
// their 33: 1300 - 99 = 1201. The cooldown does not hold back a hit.
TEST_F(ZombieTest, TheLightHitsEveryTouch) {
    cZombie* zombie = onCell(ZOMBIE_POT, 2, 6);
    for (int i = 0; i < 3; ++i) zombie->hitLight();
    EXPECT_EQ(zombie->m_health, 1300 - 3 * 33);
    EXPECT_EQ(zombie->m_lightCooldown, 60);
}

TEST_F(ZombieTest, KilledAndRunOverZombiesAreRemovedWhenTheirMovementEnds) {
    cZombie* killed = onCell(ZOMBIE_NORMAL, 1, 6);
    cZombie* runOver = onCell(ZOMBIE_BUCKET, 3, 6);
    // The level drops its own references when it removes the zombies. These keep both alive, so
    // that isDie() and the positions can still be read.
    engine::RefPtr<cZombie> keepKilled(killed), keepRunOver(runOver);
    killed->getHit(500, BULLET_PEA);
    // Counted once by the score, whatever else hits it while it dies.
    const int score = ScoreManager::getInstance()->getScore();
    EXPECT_GT(score, 0);
    // Three more ways to die, each called on a zombie that is already dying; none may add to the
    // score.
    killed->boom(1);
    killed->hitHammer();
    killed->hitLight();
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), score);
    // Set directly, with no damage done, so it is the end of the movement and not lost health that
    // removes this one.
    runOver->setState(cZombie::STATE_RUN_OVER);
    EXPECT_EQ(movementOf(runOver), 9);
    // framesUntil() gives -1 if the list is not empty within 600 frames, which fails the check.
    EXPECT_GT(framesUntil([&] { return level->m_list_zombies.empty(); }, 600), 0);
    EXPECT_TRUE(keepKilled->isDie());
    EXPECT_TRUE(keepRunOver->isDie());
    // Where the last one was taken away, for the level's new-item drop.
    EXPECT_TRUE(m_lastZombiePositionY == static_cast<int>(killed->m_posY) ||
                m_lastZombiePositionY == static_cast<int>(runOver->m_posY));
}

// --- flag bearers ----------------------------------------------------------------------------------

struct FlagCase {
    const char* name;
    int type;
    int walk, eat;  // the movements it plays
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class FlagBearer : public ZombieTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagBearer, WalksAgainOnceItsPlantIsEaten) {
    const FlagCase& c = GetParam();
    cPlant* plant = addPlant(PLANT_GUN, 2, 5);
    // Less than the 100 a bite takes, so the first bite fells the plant and the test soon reaches
    // the walk after the meal.
    plant->m_health = 50;
    cZombie* zombie = onCell(c.type, 2, 5, true);
    // A flying balloon zombie doesn't eat. It has to be popped and come down first, which takes
    // some frames, while the other kinds eat after one.
    if (c.type == ZOMBIE_BALLOON) {
        zombie->hitHammer();  // down it comes
        ASSERT_GT(framesUntil([&] { return zombie->m_state == cZombie::STATE_EAT; }, 600), 0);
    } else {
        levelFrames(1);
    }
    ASSERT_EQ(zombie->m_state, cZombie::STATE_EAT);
    EXPECT_EQ(movementOf(zombie), c.eat);
    // Both movements are checked along with the states: of these kinds only the normal zombie has
    // flag movements of its own, 7 and 12, where a plain one eats with 2.
    ASSERT_GT(framesUntil([&] { return zombie->m_state == cZombie::STATE_WALK; }, 600), 0);
    EXPECT_EQ(movementOf(zombie), c.walk);
    const float x = zombie->m_posX;
    levelFrames(240);
    EXPECT_LT(zombie->m_posX, x - 20.f) << "a flag bearer that ate stands still for good";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FlagBearer,
    ::testing::Values(FlagCase{"normal", ZOMBIE_NORMAL, 7, 12}, FlagCase{"bucket", ZOMBIE_BUCKET, 0, 2},
                      FlagCase{"pot", ZOMBIE_POT, 0, 2}, FlagCase{"tombstone", ZOMBIE_TOMBSTONE, 4, 6},
                      FlagCase{"balloon", ZOMBIE_BALLOON, 0, 2}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// No frames are stepped: the movement must change within getHit() and setState() themselves. The
// flag bearer is run over in movement 10, where the bucket zombie without a flag plays 9.
TEST_F(ZombieTest, AFlagBearerDiesAndIsRunOverInItsOwnMovements) {
    cZombie* a = onCell(ZOMBIE_NORMAL, 1, 6, true);
    cZombie* b = onCell(ZOMBIE_NORMAL, 3, 6, true);
    EXPECT_EQ(movementOf(a), 7);
    a->getHit(500, BULLET_PEA);
    b->setState(cZombie::STATE_RUN_OVER);
    EXPECT_EQ(movementOf(a), 8);
    EXPECT_EQ(movementOf(b), 10);
}

// --- the left edge and the column ---------------------------------------------------------------------

TEST_F(ZombieTest, TwoZombiesCrossingInOneFrameLoseTheLevelOnce) {
    // Both start half a pixel short of the line and get the same speed, so they cross it in the
    // same frame.
    for (int lane : {1, 3}) {
        cZombie* zombie = walker(ZOMBIE_NORMAL, lane, LOST_X + 0.5f);
        zombie->m_speed = ZOMBIE_SPEED[0];
    }
    levelFrames(1);
    EXPECT_TRUE(m_isGameEnd);
    EXPECT_EQ(SoundLog::count(SOUND_LOSE), 1);
    // Both zombies are past the line by now, and further frames must not lose the level again.
    levelFrames(5);
    EXPECT_EQ(SoundLog::count(SOUND_LOSE), 1);
}

TEST_F(ZombieTest, PuzzleZombiesNeverLoseALevel) {
    cZombie* zombie = walker(ZOMBIE_NORMAL, 2, LOST_X - 5.f);
    // This flag alone makes the difference: the zombie already stands 5 pixels past the line when
    // the first frame runs.
    zombie->m_isInGame = false;
    levelFrames(2);
    EXPECT_FALSE(m_isGameEnd);
}

TEST_F(ZombieTest, AZombieKnowsItsColumnFromConstruction) {
    // Neither zombie is put on the lawn, so the reference here is what owns it. The cell gives x =
    // 255 + 65 * 4 = 515 and y = 345 - 81 * 2 = 183.
    engine::RefPtr<cZombie> standing(createZombie(ZOMBIE_POT, 2, 4, false));
    EXPECT_EQ(standing->m_col, 4);
    EXPECT_EQ(standing->m_posX, 255.f + 65.f * 4);
    EXPECT_EQ(standing->m_posY, 345.f - 81.f * 2);
    // Without a column the zombie starts right of the board, somewhere in 840 to 940, and its
    // column has to follow from that x. Its lanes are 80 apart, not the 81 of a zombie set on a
    // cell.
    engine::RefPtr<cZombie> entering(createZombie(ZOMBIE_NORMAL, 3, false));
    EXPECT_EQ(entering->m_col, columnAtX(entering->m_posX));
    EXPECT_GE(entering->m_posX, 840.f);
    EXPECT_LE(entering->m_posX, 940.f);
    EXPECT_EQ(entering->m_posY, 345.f - 80.f * 3);
}

// --- the hopper -------------------------------------------------------------------------------------

// A hopper walking from column 6 at a plant in column 4, its walk started at
// frame int(30 x phase): where it hops, and what it does.
struct HopRun {
    int hops = 0;
    int frameSeen = -1;  // the walk's frame in the tick the hop began
    float startX = 0.f, landedX = 0.f;
    bool plantUntouched = false;
    int movementAfter = -1;
};

class Hop : public ZombieTest {
  protected:
    // Plays one whole crossing and clears the lawn after it, so a test can call it again and
    // compare the runs.
    HopRun hopOver(int speed, double phase) {
        m_game_speed = speed;
        // Fixes the random draw that picks the walk's starting frame; it must be set before the
        // zombie is created.
        script({}, phase);
        cPlant* plant = addPlant(PLANT_GUN, 2, 4);
        const int health = plant->m_health;
        // Column c begins at x = 223 + 65 * c, so this is 30 pixels into column 6, at 643. The
        // loop below ends at 353, where column 2 begins, well past the plant.
        engine::RefPtr<cZombie> zombie(walker(ZOMBIE_HOPPING, 2, 223.f + 65.f * 6 + 30.f));
        engine::ArmatureAnimation& body = zombie->getBody()->animation();
        HopRun run;
        bool wasHopping = false;
        for (int f = 0; f < 6000 && zombie->m_posX > 223.f + 65.f * 2; ++f) {
            // Frame and position are read before the step, so they describe the moment the hop was
            // decided and not what the tick made of it.
            const int seen = body.currentFrameIndex();
            const float x = zombie->m_posX;
            levelFrames(1);
            // The increment is reached only on a tick where a hop begins, so it counts all hops
            // while the block records just the first.
            if (zombie->m_isHopping && !wasHopping && ++run.hops == 1) {
                run.frameSeen = seen;
                run.startX = x;
                EXPECT_EQ(movementOf(zombie.get()), 3);
            }
            if (!zombie->m_isHopping && wasHopping) run.landedX = zombie->m_posX;
            wasHopping = zombie->m_isHopping;
        }
        // Has to come before the clean-up below, which removes the plant and clears its slot.
        run.plantUntouched = plant->m_health == health && m_slot_plant.get(2, 4);
        run.movementAfter = movementOf(zombie.get());
        level->m_list_zombies.clear();
        level->m_list_plants.clear();
        // The slot is a separate mark that the test sets back itself, so the next run finds the
        // cell free.
        m_slot_plant.set(2, 4, false);
        return run;
    }
};

// At speed 2 the walk steps 1.44 frames a tick, over frame 80 one pass in
// three: the hop must still start on the pass it does at speed 1.
TEST_F(Hop, StartsOnTheFramePassMeetingAPlantAtEitherSpeedAndLandsPastIt) {
    // Ten starting frames from 0 to 27, so that the walk meets the plant at different points of
    // its cycle.
    for (double phase : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}) {
        SCOPED_TRACE("walk started at frame " + std::to_string(static_cast<int>(30 * phase)));
        const HopRun normal = hopOver(1, phase);
        const HopRun fast = hopOver(2, phase);
        for (const HopRun& run : {normal, fast}) {
            EXPECT_EQ(run.hops, 1);
            // The plant's column begins at 223 + 65 * 4 = 483. A run that never lands leaves
            // landedX at 0 and would pass this, which is why the next check asks for more than 0.
            EXPECT_LT(run.landedX, 223.f + 65.f * 4) << "it lands past the plant";
            EXPECT_GT(run.landedX, 0.f);
            EXPECT_TRUE(run.plantUntouched);
            EXPECT_EQ(run.movementAfter, 0);
        }
        EXPECT_EQ(normal.frameSeen, cZombieCuongThi::HOP_START_FRAME);
        // At 1.44 frames a tick the walk can step over frame 80, so the frame after it counts too.
        EXPECT_TRUE(fast.frameSeen >= 80 && fast.frameSeen <= 81) << fast.frameSeen;
        // Waiting for the next pass that hits frame 80 exactly would start the hop a good deal
        // further left than 3 pixels.
        EXPECT_NEAR(fast.startX, normal.startX, 3.f) << "a walk cycle late";
    }
}

// The start is the same as in hopOver(), but here the hop ends at the wall: the zombie enters
// column 4 and stays there, within 4 pixels over 300 frames.
TEST_F(ZombieTest, AnUpgradedWallHoldsAHopper) {
    cPlant* wall = addPlant(PLANT_WALL, 2, 4);
    wall->levelUp();
    cZombie* zombie = walker(ZOMBIE_HOPPING, 2, 223.f + 65.f * 6 + 30.f);
    ASSERT_GT(framesUntil([&] { return zombie->m_isHopping && zombie->m_col == 4; }, 6000), 0);
    // It stands there (a tick's step a hop cycle, before the wall stops it again).
    const float x = zombie->m_posX;
    levelFrames(300);
    EXPECT_NEAR(zombie->m_posX, x, 4.f);
    EXPECT_EQ(zombie->m_col, 4);
}

}  // namespace
