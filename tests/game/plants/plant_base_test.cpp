// What every plant shares: the damage its cell's inbox brings, the grey tint
// of a hit, the shovel, its removal, the tangle-ring line, the factories that
// build it by type, and the level's plant queries.

#include <ostream>
#include <typeinfo>

#include "engine/anim/armature.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlantBomb.h"
#include "game/actors/cPlantBombMinigame.h"
#include "game/actors/cPlantCactus.h"
#include "game/actors/cPlantCannon.h"
#include "game/actors/cPlantFlower.h"
#include "game/actors/cPlantFlowerBrain.h"
#include "game/actors/cPlantLight.h"
#include "game/actors/cPlantMai.h"
#include "game/actors/cPlantSlow.h"
#include "game/actors/cPlantStone.h"
#include "game/actors/cRowBatchNode.h"
#include "plant_test.h"
#include "social/ScoreManager.h"

namespace {

// Checks the rules that plants share by planting them on a fake lawn, writing damage into the
// inbox of their cell and running updates. A test adds to m_lost_health_plant, the plant's
// update() takes that off m_health and empties the entry, and a plant bitten down to zero marks
// itself removed and frees its slot. update() alone stops at that mark, while battleFrames() also
// runs the pass that drops removed plants from the level's list. The later tests cover the
// factories, which return null and log an error for a bad type or cell, and the level's lookups.
const engine::Color3 kGrey(155, 155, 155);

class PlantBase : public PlantTest {
  protected:
    // The score manager is a singleton that outlives a test, so a reverse mode left on would
    // change how the next test scores.
    void TearDown() override {
        ScoreManager::getInstance()->setReverseMode(false);
        PlantTest::TearDown();
    }
    static int score() { return ScoreManager::getInstance()->getScore(); }
};

TEST_F(PlantBase, TwoBitesInOneFrameTake200AndTintThePlantGrey) {
    cPlant* gun = addPlant(PLANT_GUN, 2, 3);
    m_lost_health_plant.add(2, 3, 100);
    // Bites on one cell add up until the plant reads them: 300 - (100 + 100) leaves 100 after a
    // single update.
    m_lost_health_plant.add(2, 3, 100);
    gun->update();
    EXPECT_EQ(gun->m_health, 100);
    EXPECT_EQ(m_lost_health_plant.get(2, 3), 0) << "the plant empties its inbox";
    EXPECT_EQ(gun->getBody()->color(), kGrey);
    EXPECT_FALSE(gun->isRemoved());
    // This takes the last 100, and reaching exactly zero is enough to be removed.
    m_lost_health_plant.add(2, 3, 100);
    gun->update();
    EXPECT_TRUE(gun->isRemoved());
    EXPECT_FALSE(m_slot_plant.get(2, 3));
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1);
}

struct TintCase {
    int speed;
    int greyUpdates;  // updates after the bite that are still grey
};
void PrintTo(const TintCase& c, std::ostream* out) {
    *out << "speed " << c.speed;
}
class HitTint : public PlantBase, public ::testing::WithParamInterface<TintCase> {};

TEST_P(HitTint, LastsFifteenFramesOfGameSpeed) {
    m_game_speed = GetParam().speed;
    cPlant* wall = addPlant(PLANT_WALL, 0, 0);
    m_lost_health_plant.add(0, 0, 100);
    wall->update();
    // The update that takes the bite has already run, so i counts only the updates after it. The
    // one following the loop must bring white back.
    for (int i = 1; i <= GetParam().greyUpdates; ++i) {
        wall->update();
        ASSERT_EQ(wall->getBody()->color(), kGrey) << "update " << i;
    }
    wall->update();
    EXPECT_EQ(wall->getBody()->color(), engine::Color3::white());
}

// The tint ends once 15 is reached in steps of the game speed. At speed 1 that is the 15th update;
// at speed 2 seven updates make 14, still grey, and the eighth makes 16.
INSTANTIATE_TEST_SUITE_P(Speeds, HitTint, ::testing::Values(TintCase{1, 14}, TintCase{2, 7}));

TEST_F(PlantBase, ASunFlowerGlowingTowardItsSunIsBittenWithoutTheTint) {
    cPlant* flower = addPlant(PLANT_SUN_FLOWER, 1, 1);
    // From 1185 on the timer is in the stretch where the head lights up, and there a bite costs
    // health but leaves the body's colour alone.
    flower->m_produceTimer = 1185;
    m_lost_health_plant.add(1, 1, 100);
    flower->update();
    EXPECT_EQ(flower->m_health, 200);
    EXPECT_EQ(flower->getBody()->color(), engine::Color3::white());
}

TEST_F(PlantBase, TheShovelRemovesAPlantInItsNextUpdateAsIfItWereEaten) {
    ScoreManager::getInstance()->setReverseMode(true);      // where plant kills count
    engine::RefPtr<cPlant> gun(addPlant(PLANT_GUN, 4, 8));  // kept past the removal pass
    m_lost_health_plant.add(4, 8, 100);                     // a bite in the same frame
    // The bite alone would leave the gun at 200, so its removal here can only come from the
    // shovel's value.
    m_lost_health_plant.set(4, 8, DamageInbox::SHOVEL_DAMAGE);
    battleFrames(1);
    EXPECT_TRUE(gun->isRemoved());
    EXPECT_FALSE(m_slot_plant.get(4, 8));
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1);
    EXPECT_EQ(score(), 100 / 25) << "the kill is reported";
    EXPECT_TRUE(level->m_list_plants.empty()) << "the removal pass took it in the same frame";
}

TEST_F(PlantBase, AnEatenPlantLosesItsTangleLine) {
    cPlant* wall = addPlant(PLANT_WALL, 3, 2);
    wall->addTangleToLayer();
    m_slot_tangle.set(3, 2, true);
    ASSERT_TRUE(wall->isHaveTangle());
    EXPECT_EQ(wall->getTangleLine()->parent(), static_cast<engine::Node*>(laneNode(3)));
    // 3600 is the whole health of a plain wall, so one update is enough to kill it.
    m_lost_health_plant.add(3, 2, 3600);
    wall->update();
    EXPECT_TRUE(wall->isRemoved());
    EXPECT_FALSE(wall->isHaveTangle());
    EXPECT_FALSE(m_slot_tangle.get(3, 2));
    // Only update() ran, not the removal pass, so the dead wall itself is still a child of the
    // lane and the line must be the node that went.
    EXPECT_EQ(laneNode(3)->childCount(), 1u) << "only the wall is left on the lane";
}

TEST_F(PlantBase, TheLightPlantHasHealthOfItsOwnAndLeavesWhenItsStrikeEnds) {
    // The reference keeps the plant readable after the removal pass has dropped it from the level.
    engine::RefPtr<cPlant> light(addPlant(PLANT_LIGHT, 2, 4));
    ASSERT_NE(light.get(), nullptr);
    EXPECT_TRUE(light->isLight());
    EXPECT_EQ(light->parent(), gameNode);
    EXPECT_EQ(light->m_health, HEALTH_PLANT_LIGHT);
    EXPECT_EQ(light->m_animIndex, cPlantLight::MOVE_STRIKE);
    m_lost_health_plant.add(2, 4, 100);
    light->levelUp();  // nothing but the level for a light plant
    int frames = 0;
    // The limit of 600 frames turns a strike that never completes into a failed check instead of
    // an endless loop.
    while (!level->m_list_plants.empty() && frames < 600) {
        battleFrames(1);
        ++frames;
    }
    EXPECT_TRUE(level->m_list_plants.empty()) << "gone once its strike completed";
    // The bite is taken as usual, 300 - 100, and does not kill, so it is the end of the strike
    // that removes the plant.
    EXPECT_EQ(light->m_health, 200);
    EXPECT_FALSE(m_slot_plant.get(2, 4));
    EXPECT_EQ(light->m_plantLevel, 2);
    EXPECT_EQ(logs.errors(), 0u) << "no table was read for type 7";
    EXPECT_EQ(score(), 0);
}

TEST_F(PlantBase, APictureOfAPlantCountsForNothingInTheScore) {
    engine::RefPtr<cPlant> picture(createPlantPicture(PLANT_CARROT, 1, 1));
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(score(), 0);
    EXPECT_NE(dynamic_cast<cPlantCactus*>(picture.get()), nullptr);
    addPlant(PLANT_CARROT, 1, 1);
    // Integer division makes this 6, and it comes from the planted carrot alone, since the score
    // was still 0 after the picture.
    EXPECT_EQ(score(), 155 / 25) << "a planted one counts";
}

TEST_F(PlantBase, APlantSetOnATomatosCellWhileItsBlastPlaysKeepsItsCell) {
    engine::RefPtr<cPlant> tomato(addPlant(PLANT_TOMATO, 2, 2));
    battleFrames(1);
    ASSERT_FALSE(m_slot_plant.get(2, 2)) << "free from the tomato's first update";
    ASSERT_FALSE(tomato->isRemoved());
    // Two plants now stand on one cell, but the slot belongs to the gun. The tomato gave it up on
    // its first update and must not clear it again when its blast ends.
    cPlant* gun = addPlant(PLANT_GUN, 2, 2);
    int frames = 0;
    while (!tomato->isRemoved() && frames < 300) {
        battleFrames(1);
        ++frames;
    }
    ASSERT_TRUE(tomato->isRemoved());
    EXPECT_TRUE(m_slot_plant.get(2, 2)) << "the gun still holds its cell";
    EXPECT_FALSE(gun->isRemoved());
}

// --- the factories -----------------------------------------------------------------------

struct KindCase {
    int type;
    // A pointer, because type_info cannot be copied; the object that typeid yields lives until the
    // program ends.
    const std::type_info* kind;
    int health;
};
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << "type " << c.type;
}

class Factory : public PlantBase, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Factory, BuildsTheKindOfTheType) {
    const KindCase& c = GetParam();
    engine::RefPtr<cPlant> plant(createGPPlant(c.type, 3, 6));
    ASSERT_NE(plant.get(), nullptr);
    // typeid gives the derived class only for an object of a polymorphic type; applied to a
    // pointer it would name the pointer's static type.
    const cPlant& built = *plant;
    EXPECT_EQ(typeid(built), *c.kind);
    EXPECT_EQ(plant->m_type, c.type);
    EXPECT_EQ(plant->m_row, 3);
    EXPECT_EQ(plant->m_col, 6);
    // Columns are 65 apart and lanes 81, with y falling as the lane number grows: column 6 is 223
    // + 6 * 65 = 613 and lane 3 is 387 - 3 * 81 = 144.
    EXPECT_EQ(plant->m_posX, 613);
    EXPECT_EQ(plant->m_posY, 144);
    EXPECT_EQ(plant->m_health, c.health);
    EXPECT_EQ(plant->m_plantLevel, 1);
    EXPECT_EQ(plant->m_shootTimer, 108);
    EXPECT_EQ(plant->getBody()->parent(), plant.get());
    EXPECT_EQ(plant->getBody()->tag(), cPlant::BODY_TAG);
    EXPECT_EQ(plant->getBody()->position(), engine::Vec2(613, 144));
    EXPECT_EQ(logs.errors(), 0u);
}

// Type 4 starts at 0 health because it leaves by its own blast on its first update, not by being
// eaten.
INSTANTIATE_TEST_SUITE_P(
    Types, Factory,
    ::testing::Values(KindCase{0, &typeid(cPlantFlower), 300}, KindCase{1, &typeid(cPlantCannon), 300},
                      KindCase{2, &typeid(cPlantStone), 3600}, KindCase{3, &typeid(cPlantSlow), 300},
                      KindCase{4, &typeid(cPlantBomb), 0}, KindCase{5, &typeid(cPlantCactus), 300},
                      KindCase{6, &typeid(cPlantMai), 300},
                      KindCase{7, &typeid(cPlantLight), HEALTH_PLANT_LIGHT}));

TEST_F(PlantBase, ThePuzzleFactoryBuildsItsFivePlants) {
    const std::type_info* kinds[] = {&typeid(cPlantFlowerBrain), &typeid(cPlantCannon), &typeid(cPlantStone),
                                     &typeid(cPlantSlow), &typeid(cPlantBombMinigame)};
    // The last entry is where the two factories differ in health: the puzzle's plant of set 4 has
    // 300, while type 4 on the lawn has 0.
    const int health[] = {300, 300, 3600, 300, 300};
    for (int set = 0; set < 5; ++set) {
        engine::RefPtr<cPlant> plant(createMinigamePlant(set, 1, set));
        ASSERT_NE(plant.get(), nullptr) << set;
        const cPlant& built = *plant;
        EXPECT_EQ(typeid(built), *kinds[set]);
        EXPECT_EQ(plant->m_type, set) << "the set number is the plant's type";
        EXPECT_EQ(plant->m_health, health[set]);
    }
    EXPECT_EQ(createMinigamePlant(5, 1, 1), nullptr);
    EXPECT_EQ(errorsAbout("no puzzle plant of set 5"), 1u);
}

TEST_F(PlantBase, TheFactoriesRefuseATypeOffTheTableAndACellOffTheBoard) {
    // The valid types run from 0 to 7, so 8 and -1 are the nearest values outside at either end.
    EXPECT_EQ(createGPPlant(8, 1, 1), nullptr);
    EXPECT_EQ(createGPPlant(-1, 1, 1), nullptr);
    EXPECT_EQ(errorsAbout("no plant of type"), 2u);
    // The types are valid from here on, so only the cell can be the cause. Lanes run 0 to 4 and
    // columns 0 to 8, which makes lane 5 and column 9 the first ones outside.
    EXPECT_EQ(createGPPlant(PLANT_GUN, 5, 0), nullptr);
    EXPECT_EQ(createGPPlant(PLANT_WALL, 0, 9), nullptr);
    EXPECT_EQ(createMinigamePlant(0, -1, 0), nullptr);
    EXPECT_EQ(errorsAbout("off the board"), 3u);
}

// --- the level's plant queries ------------------------------------------------------------

TEST_F(PlantBase, GetPlantFindsThePlantOfACellInAnyState) {
    cPlant* wall = addPlant(PLANT_WALL, 1, 5);
    // The lookup goes by cell and ignores state, so callers can be handed a plant that is already
    // marked removed.
    wall->setState(cPlant::STATE_REMOVED);
    EXPECT_EQ(level->getPlant(1, 5), wall);
    EXPECT_EQ(level->getPlant(1, 6), nullptr);
    // An empty cell such as (1, 6) gives null silently, while a column off the board also logs,
    // hence exactly one error.
    EXPECT_EQ(level->getPlant(1, 9), nullptr);
    EXPECT_EQ(errorsAbout("getPlant"), 1u);
}

TEST_F(PlantBase, GetAnyPlantDrawsAmongThePlantsNeitherRemovedNorTaken) {
    EXPECT_EQ(level->getAnyPlant(), nullptr);
    cPlant* removed = addPlant(PLANT_WALL, 0, 0);
    cPlant* taken = addPlant(PLANT_GUN, 0, 1);
    cPlant* free1 = addPlant(PLANT_GUN, 0, 2);
    cPlant* free2 = addPlant(PLANT_GUN, 0, 3);
    removed->setState(cPlant::STATE_REMOVED);
    taken->m_isBungeeTarget = true;
    // Two plants are eligible, so a draw of 0.1 falls in the lower half and picks the first, and
    // 0.9 in the upper half and picks the second.
    script({0.1, 0.9});
    EXPECT_EQ(level->getAnyPlant(), free1);
    EXPECT_EQ(level->getAnyPlant(), free2);
    // With all four plants ruled out the answer is null, the same as for an empty lawn.
    free1->m_isBungeeTarget = free2->m_isBungeeTarget = true;
    EXPECT_EQ(level->getAnyPlant(), nullptr);
}

}  // namespace
