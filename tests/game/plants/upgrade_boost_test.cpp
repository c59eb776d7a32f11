// What the items do to each kind of plant: the upgrade, with its two-copy
// effect and its price, and the boost.

#include <ostream>

#include "core/cUtils.h"
#include "engine/anim/armature.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlantCannon.h"
#include "plant_test.h"

namespace {

// Applies an upgrade or a boost to a freshly placed plant and compares its state with a table row
// for its kind. Both items change the plant's numbers at once, while their effects play out over
// later frames, so the tests check the numbers first and then run frames to see the effects move
// on or vanish. The effects hang on the plant's body, which an upgrade replaces, so body and
// power-up are fetched again after it. Single tests cover what the tables leave out: missing
// prices, another language, effects switched off and the end of a boost.
struct UpgradeCase {
    int type;
    const char* body;  // the body after the upgrade
    int power;         // -1: not read
    int health;
    int price;
};
void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << "type " << c.type;
}
class Upgrade : public PlantTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, RebuildsTheBodyShowsTheEffectAndCostsItsPrice) {
    const UpgradeCase& c = GetParam();
    cPlant* plant = addPlant(c.type, 2, 2);
    // Set beforehand so that the check below proves levelUp() clears it.
    plant->m_isShooting = true;
    plant->levelUp();
    EXPECT_EQ(plant->m_plantLevel, 2);
    EXPECT_FALSE(plant->m_isShooting);
    EXPECT_EQ(plant->getBody()->armatureName(), c.body);
    EXPECT_EQ(plant->getBody()->parent(), plant);
    // The count also shows that the effects are children of the body and not of the plant.
    EXPECT_EQ(plant->childCount(), 1u) << "the old body is gone";
    if (c.power >= 0) {
        EXPECT_EQ(plant->m_power, c.power);
    }
    EXPECT_EQ(plant->m_health, c.health);
    EXPECT_EQ(priceLevelUpOf(c.type), c.price);
    EXPECT_EQ(SoundLog::count(SOUND_UPGRADE), 1);
    if (c.type == PLANT_TOMATO) return;  // no effect, no power-up
    ASSERT_NE(plant->getPowerUp(), nullptr);
    EXPECT_EQ(plant->getPowerUp()->parent(), plant->getBody()) << "a power-up effect of the new body's own";
    // The cast gives null both for a missing child and for one of another type, so the ASSERTs
    // below catch either before the pointers are used.
    auto* back = dynamic_cast<engine::Armature*>(plant->getBody()->childByTag(cPlant::UPGRADE_BACK_TAG));
    auto* front = dynamic_cast<engine::Armature*>(plant->getBody()->childByTag(cPlant::UPGRADE_FRONT_TAG));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(back->zOrder(), -1);
    EXPECT_EQ(front->zOrder(), 9999);
    EXPECT_EQ(back->animation().currentMovementIndex(), 0);
    EXPECT_EQ(front->animation().currentMovementName(), "Animation1_front");
    EXPECT_EQ(front->bone("Level_up_EN")->displayIndex(), 0) << "the English look";
    frames(70);
    EXPECT_EQ(plant->getBody()->childByTag(cPlant::UPGRADE_BACK_TAG), nullptr)
        << "both go when the front ends";
    EXPECT_EQ(plant->getBody()->childByTag(cPlant::UPGRADE_FRONT_TAG), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Upgrade,
                         ::testing::Values(UpgradeCase{PLANT_SUN_FLOWER, "animFlower_upgraded", 2, 300, 50},
                                           UpgradeCase{PLANT_GUN, "animCannon_upgrade1", 3, 300, 150},
                                           UpgradeCase{PLANT_WALL, "animStone_upgrade", -1, 4200, 100},
                                           UpgradeCase{PLANT_FROZEN_GUN, "animCannon_upgrade2", 3, 300, 135},
                                           UpgradeCase{PLANT_TOMATO, "animPlantBoom_upgrade", 3, 0, 300},
                                           UpgradeCase{PLANT_CARROT, "animCarrot_upgrade", 4, 300, 100}));

TEST_F(PlantTest, TheCoinFlowerHasAPriceButNoUpgradeAndTheLightPlantNeither) {
    EXPECT_EQ(priceLevelUpOf(PLANT_COIN_FLOWER), 50);
    EXPECT_EQ(priceLevelUpOf(PLANT_LIGHT), -1);
    // The result -1 is the same for a plant with no upgrade and for a type that does not exist, so
    // for type 8 the logged error is checked as well.
    EXPECT_EQ(priceLevelUpOf(8), -1);
    EXPECT_EQ(errorsAbout("no plant of type 8"), 1u);
}

TEST_F(PlantTest, InAnotherLanguageTheUpgradeEffectShowsItsOtherLook) {
    // The language has to be set before levelUp(), which builds the effect with the look for the
    // current one.
    cUtils::setLanguage(1);
    cPlant* gun = addPlant(PLANT_GUN, 0, 0);
    gun->levelUp();
    auto* front = static_cast<engine::Armature*>(gun->getBody()->childByTag(cPlant::UPGRADE_FRONT_TAG));
    EXPECT_EQ(front->bone("Layer9")->displayIndex(), 1);
    EXPECT_EQ(front->bone("Level_up_EN")->displayIndex(), 1);
    // The language outlives the test, and the other upgrade tests expect the English look. A
    // failed EXPECT does not leave the function, so this line is still reached.
    cUtils::setLanguage(0);
}

TEST_F(PlantTest, AnUpgradeWithoutEffectsRaisesTheLevelQuietly) {
    cPlant* gun = addPlant(PLANT_GUN, 0, 0);
    // With the flag off, the level and the power of 3 must come out as they do in the table above;
    // only sound and effect are left out.
    gun->m_showEffects = false;
    gun->levelUp();
    EXPECT_EQ(gun->m_plantLevel, 2);
    EXPECT_EQ(gun->m_power, 3);
    EXPECT_EQ(SoundLog::count(SOUND_UPGRADE), 0);
    EXPECT_EQ(gun->getBody()->childByTag(cPlant::UPGRADE_FRONT_TAG), nullptr);
}

// --- boost ---------------------------------------------------------------------------------

struct BoostCase {
    const char* why;
    int type;
    bool upgraded;
    // A count of 0 means the boost is not spent in shots or batches; the delay is then still
    // expected to be 20.
    int count, delay;
    int health;
};
void PrintTo(const BoostCase& c, std::ostream* out) {
    *out << c.why;
}
class Boost : public PlantTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(Boost, SetsUpTheKindsBoostAndShowsThePowerUp) {
    const BoostCase& c = GetParam();
    cPlant* plant = addPlant(c.type, 1, 1);
    // The upgrade comes first because the boost depends on the level: a carrot gets a count of 0
    // at level 1 but 20 steps once upgraded.
    if (c.upgraded) plant->levelUp();
    plant->m_isShooting = true;
    plant->startBoost();
    EXPECT_TRUE(plant->m_isBoosting);
    EXPECT_FALSE(plant->m_isShooting);
    EXPECT_EQ(plant->m_boostCount, c.count);
    EXPECT_EQ(plant->m_boostDelay, c.delay);
    EXPECT_EQ(plant->m_health, c.health);
    ASSERT_NE(plant->getPowerUp(), nullptr);
    EXPECT_TRUE(plant->getPowerUp()->isVisible());
    EXPECT_EQ(plant->getPowerUp()->animation().currentMovementName(), "Animation_begin");
    // At 60 frames a second, 0.2 s is 12 frames; 20 more take the power-up past its opening
    // movement into its idle one.
    frames(12);
    EXPECT_FLOAT_EQ(plant->getBody()->scale(), 1.2f) << "the body swells in 0.2 s";
    frames(20);
    EXPECT_EQ(plant->getPowerUp()->animation().currentMovementName(), "Animation_Idle");
}

// The gun's 60 counts single peas, which leave three at a time in 20 volleys. The wall's 7200 is
// its own 3600 plus the shield's 3600. Each kind listed needs a power-up, or the ASSERT in the
// test stops it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Boost,
    ::testing::Values(BoostCase{"sun flower: 16 batches, 20 frames apart", PLANT_SUN_FLOWER, false, 16, 20,
                                300},
                      BoostCase{"gun: 60 peas, 3 frames apart", PLANT_GUN, false, 60, 3, 300},
                      BoostCase{"wall: a shield of 3600 on top", PLANT_WALL, false, 0, 20, 7200},
                      BoostCase{"frozen gun: one boosted ball", PLANT_FROZEN_GUN, false, 1, 20, 300},
                      BoostCase{"carrot: its boost attack", PLANT_CARROT, false, 0, 20, 300},
                      BoostCase{"upgraded carrot: 20 fire steps", PLANT_CARROT, true, 20, 3, 300}));

TEST_F(PlantTest, ALevelOneCarrotsBoostPlaysItsAttack) {
    cPlant* carrot = addPlant(PLANT_CARROT, 1, 1);
    carrot->startBoost();
    EXPECT_EQ(carrot->getBody()->animation().currentMovementName(), "Animation1_upgrade");
}

TEST_F(PlantTest, ABoostWithoutEffectsShowsNothing) {
    cPlant* gun = addPlant(PLANT_GUN, 1, 1);
    gun->m_showEffects = false;
    gun->startBoost();
    EXPECT_TRUE(gun->m_isBoosting);
    // The power-up exists even without effects; it just stays hidden.
    EXPECT_FALSE(gun->getPowerUp()->isVisible());
    frames(12);
    EXPECT_FLOAT_EQ(gun->getBody()->scale(), 1.f);
}

TEST_F(PlantTest, TheEndOfABoostHidesThePowerUpAndBringsTheBodyBack) {
    cPlant* gun = addPlant(PLANT_GUN, 1, 1);
    gun->startBoost();
    // A gun's boost ends by firing its peas, so the battle has to run: 20 volleys about 4 frames
    // apart take some 80 frames, and the rest lets the end movement play out.
    battleFrames(120);
    EXPECT_FALSE(gun->m_isBoosting);
    EXPECT_FALSE(gun->getPowerUp()->isVisible()) << "its end movement played out";
    EXPECT_FLOAT_EQ(gun->getBody()->scale(), 1.f);
}

TEST_F(PlantTest, AWallsPowerUpEndsAfterOneIdleLoopAndTheWallShrinksBack) {
    cPlant* wall = addPlant(PLANT_WALL, 1, 1);
    wall->startBoost();
    // A wall fires nothing that could use its boost up, so only the show ends here, while the
    // boost itself lasts on with the shield.
    frames(90);
    EXPECT_FALSE(wall->getPowerUp()->isVisible());
    EXPECT_FLOAT_EQ(wall->getBody()->scale(), 1.f);
    EXPECT_TRUE(wall->m_isBoosting);
    EXPECT_EQ(wall->m_shieldHealth, 3600) << "the shield stays";
}

}  // namespace
