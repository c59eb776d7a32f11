// The plants that do not shoot: the sun flower's and the coin flower's
// cycles, the wall's looks and shield, and the tomato's blast.

#include <ostream>

#include "engine/anim/armature.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlantBomb.h"
#include "game/actors/cPlantStone.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cSun.h"
#include "plant_test.h"

namespace {

// Drives plants that act on their own timers or health instead of shooting, and checks what they
// leave on the lawn. The flowers are updated directly and watched through the sun and coin lists,
// with m_produceTimer set close to its limit where a full cycle would only cost time. The wall
// gets its damage through the cell's inbox, and its look and shield are read after the update that
// takes it. The tomato needs whole battle frames, since its blast plays over many of them and must
// reach the zombies. The lists and the game speed are shared state, so tests that loop over speeds
// clear or set them on each pass.
class Producers : public PlantTest {
  protected:
    // Updates the plant until the sun list reaches `suns` (at most `limit` updates); how many it took.
    int updatesUntilSuns(cPlant* plant, std::size_t suns, int limit = 5000) {
        // Counting from 1 makes the result the number of updates run, including the one that
        // brought the sun.
        for (int n = 1; n <= limit; ++n) {
            plant->update();
            if (m_list_suns.size() >= suns) return n;
        }
        // No expected count is negative, so a flower that never produces fails the comparison
        // instead of hanging the test.
        return -1;
    }
    static engine::Bone* bone(cPlant* plant, const char* name) { return plant->getBody()->bone(name); }
};

// --- the sun flower --------------------------------------------------------------------------

TEST_F(Producers, ANewSunFlowerMakesItsFirstSunOnUpdate1441AtSpeed1And721AtSpeed2) {
    // The timer grows by the game speed and has to pass 1440, not just reach it. At speed 1 that
    // takes 1441 updates; at speed 2, 720 updates give exactly 1440 and the 721st gives 1442.
    for (auto [speed, update] : {std::pair<int, int>{1, 1441}, {2, 721}}) {
        m_game_speed = speed;
        m_list_suns.clear();
        cPlant* flower = addPlant(PLANT_SUN_FLOWER, speed, 0);
        EXPECT_EQ(updatesUntilSuns(flower, 1), update) << "speed " << speed;
        // The timer restarts at 0 and drops the excess, 2 at speed 2, which is why the second
        // cycle takes as many updates as the first.
        EXPECT_EQ(flower->m_produceTimer, 0);
        EXPECT_EQ(updatesUntilSuns(flower, 2), update) << "and every " << update << " after";
    }
}

TEST_F(Producers, ItsSunJumpsOutOfItAndLiesOnTheSunLayer) {
    cPlant* flower = addPlant(PLANT_SUN_FLOWER, 2, 3);
    // One update short of a sun, as the timer produces only when it goes above 1440.
    flower->m_produceTimer = 1440;
    flower->update();
    ASSERT_EQ(m_list_suns.size(), 1u);
    cSun* sun = m_list_suns.at(0);
    EXPECT_EQ(sun->getType(), cSun::TYPE_FROM_PLANT);
    EXPECT_EQ(sun->getState(), cSun::STATE_LAWN);
    EXPECT_EQ(sun->m_posX, 418.f);
    // Lane 2 lies at y 225, and the sun starts 20 above it.
    EXPECT_EQ(sun->m_posY, 225.f + 20.f);
    EXPECT_EQ(sun->parent(), m_batchNodeAnimSun.get());
    EXPECT_EQ(sun->zOrder(), Z_SUN);
    EXPECT_FALSE(sun->m_fastJump);
}

TEST_F(Producers, TheHeadGlowsOverTheLastFramesOfTheCycle) {
    cPlant* flower = addPlant(PLANT_SUN_FLOWER, 0, 0);
    engine::Bone* glow = bone(flower, "head_light");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->opacity(), 0);
    // The opacity follows the timer as timer - 1185, so it is still 0 here. A hundred updates
    // later the timer is 1284 and the opacity 99, and at 1440 it is exactly 255.
    for (int i = 0; i < 1184; ++i) flower->update();
    EXPECT_EQ(glow->opacity(), 0);
    for (int i = 0; i < 100; ++i) flower->update();
    EXPECT_EQ(glow->opacity(), 99);
    flower->m_produceTimer = 1439;
    flower->update();
    EXPECT_EQ(glow->opacity(), 255) << "full as the cycle fills";
    // This update takes the timer past 1440, so the sun appears and the glow goes out together.
    flower->update();
    EXPECT_EQ(glow->opacity(), 0) << "out with the sun";
    EXPECT_FALSE(flower->getBody()->cascadesOpacity());
}

TEST_F(Producers, AnUpgradedSunFlowerMakesTwoSunsACycleAndABoostBatch) {
    cPlant* flower = addPlant(PLANT_SUN_FLOWER, 1, 1);
    flower->levelUp();
    flower->m_produceTimer = 1440;
    flower->update();
    EXPECT_EQ(m_list_suns.size(), 2u);
    flower->startBoost();
    // The ordinary timer restarted with the first two suns and is nowhere near 1440, so the two
    // new ones can only be a boost batch.
    for (int i = 0; i < 21; ++i) flower->update();
    EXPECT_EQ(m_list_suns.size(), 4u);
    EXPECT_EQ(bone(flower, "Head_light1")->opacity(), 255) << "both heads glow while boosted";
}

TEST_F(Producers, ABoostedSunFlowerMakesSixteenBatchesOneEvery21Frames) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        m_game_speed = speed;
        m_list_suns.clear();
        cPlant* flower = addPlant(PLANT_SUN_FLOWER, 3, speed);
        flower->startBoost();
        EXPECT_EQ(bone(flower, "head_light")->opacity(), 255);
        std::vector<int> batches;
        // 400 updates are enough for all sixteen batches (16 * 21 = 336) but too few for an
        // ordinary cycle, even at speed 2 where the timer gets to 800. Every sun counted therefore
        // comes from the boost.
        for (int n = 1; n <= 400; ++n) {
            const std::size_t before = m_list_suns.size();
            flower->update();
            if (m_list_suns.size() > before) batches.push_back(n);
        }
        ASSERT_EQ(batches.size(), 16u);
        // A batch is due once its own count passes 20. At speed 2, ten updates give only 20 and
        // the eleventh gives 22.
        const int every = speed == 1 ? 21 : 11;
        for (std::size_t i = 0; i < batches.size(); ++i)
            EXPECT_EQ(batches[i], every * static_cast<int>(i + 1));
        // A plain flower makes one sun a batch, so the list index is also the batch number.
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(m_list_suns.at(i)->m_fastJump, i < 15) << "the last batch comes once the boost is over";
        EXPECT_FALSE(flower->m_isBoosting);
        EXPECT_EQ(bone(flower, "head_light")->opacity(), 0);
    }
}

// --- the coin flower ------------------------------------------------------------------------

TEST_F(Producers, TheCoinFlowerDropsACoinOf3EveryCycleAndIsNeverUpgraded) {
    cPlant* flower = addPlant(PLANT_COIN_FLOWER, 1, 2);
    // After 1440 updates the timer is full but not past its limit: the face is fully lit and no
    // coin is out yet.
    for (int i = 0; i < 1440; ++i) flower->update();
    EXPECT_TRUE(level->m_list_coins.empty());
    EXPECT_EQ(bone(flower, "Face_light")->opacity(), 255);
    flower->update();
    ASSERT_EQ(level->m_list_coins.size(), 1u);
    cCoin* coin = level->m_list_coins.at(0);
    EXPECT_EQ(coin->getValue(), 3);
    // The coin starts 20 below the plant's point (353, 306), where a sun starts 20 above it.
    EXPECT_EQ(coin->getArmature()->position(), engine::Vec2(353, 306 - 20));
    EXPECT_EQ(bone(flower, "Face_light")->opacity(), 0);
    // Emptying the log means that the count below can only come from levelUp().
    SoundLog::clear();
    flower->levelUp();
    EXPECT_EQ(flower->m_plantLevel, 1);
    EXPECT_EQ(SoundLog::count(SOUND_UPGRADE), 0);
    EXPECT_EQ(flower->getBody()->childByTag(cPlant::UPGRADE_FRONT_TAG), nullptr);
}

// --- the wall -------------------------------------------------------------------------------------

struct LookCase {
    const char* why;
    bool upgraded;
    std::vector<int> bites;  // one a frame
    // The m_animIndex expected after the last bite: 0 whole, 1 cracked, 2 broken.
    int look;
};
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.why;
}
class WallLook : public Producers, public ::testing::WithParamInterface<LookCase> {};

TEST_P(WallLook, FollowsItsHealthAndNeverComesBack) {
    const LookCase& c = GetParam();
    cPlant* wall = addPlant(PLANT_WALL, 2, 2);
    if (c.upgraded) wall->levelUp();
    // Each bite gets an update of its own, because the look moves on by at most one step per
    // update. A bite of 0 stands for an update without damage.
    for (int bite : c.bites) {
        m_lost_health_plant.add(2, 2, bite);
        wall->update();
    }
    EXPECT_EQ(wall->m_animIndex, c.look);
}

// The looks change at two thirds and one third of full health, with the limit itself included:
// 2400 and 1200 of 3600, or 2800 and 1400 of 4200 once upgraded. A bite of 2600 leaves 1000, below
// both limits, yet the wall needs a second update to look broken.
INSTANTIATE_TEST_SUITE_P(Bites, WallLook,
                         ::testing::Values(LookCase{"full", false, {0}, 0},
                                           LookCase{"at 2401", false, {1199}, 0},
                                           LookCase{"at 2400: cracked", false, {1200}, 1},
                                           LookCase{"at 1201", false, {2399}, 1},
                                           LookCase{"at 1200: broken", false, {1200, 1200}, 2},
                                           LookCase{"one bite to 1000 cracks it first", false, {2600}, 1},
                                           LookCase{"and breaks it on the next update", false, {2600, 0}, 2},
                                           LookCase{"upgraded, at 2801", true, {1399}, 0},
                                           LookCase{"upgraded, at 2800: cracked", true, {1400}, 1},
                                           LookCase{"upgraded, at 1400: broken", true, {1400, 1400}, 2}));

TEST_F(Producers, ABoostDoesNotMendTheWallsLook) {
    cPlant* wall = addPlant(PLANT_WALL, 2, 2);
    m_lost_health_plant.add(2, 2, 1300);
    wall->update();
    ASSERT_EQ(wall->m_animIndex, 1);
    // The boost lifts health from 2300 to 5900, well above the 2400 at which the wall cracked, so
    // a look worked out from health alone would turn whole again.
    wall->startBoost();
    wall->update();
    EXPECT_EQ(wall->m_health, 2300 + 3600);
    EXPECT_EQ(wall->m_animIndex, 1);
}

TEST_F(Producers, ABoostedWallsShieldWearsDownWithTheBitesAheadOfItsLooks) {
    cPlant* wall = addPlant(PLANT_WALL, 0, 5);
    engine::Bone* shield = bone(wall, "shield");
    EXPECT_EQ(shield->opacity(), 0);
    wall->startBoost();
    EXPECT_EQ(wall->m_health, 7200);
    EXPECT_EQ(wall->m_shieldHealth, 3600);
    EXPECT_EQ(shield->displayIndex(), 0);
    EXPECT_EQ(shield->opacity(), 255);
    EXPECT_TRUE(shield->displayNode()->isVisible());

    // A bite comes off both counts in full: health 7200 - 1300 = 5900 and shield 3600 - 1300 =
    // 2300. The shield is then under its own limit of 2400 while the wall is far above its limit.
    m_lost_health_plant.add(0, 5, 1300);
    wall->update();
    EXPECT_EQ(wall->m_health, 5900);
    EXPECT_EQ(wall->m_shieldHealth, 2300);
    EXPECT_EQ(shield->displayIndex(), 1);
    EXPECT_EQ(wall->m_animIndex, 0) << "the wall itself still looks whole";

    // This leaves the shield at exactly 1200, which already counts as its last look.
    m_lost_health_plant.add(0, 5, 1100);
    wall->update();
    EXPECT_EQ(shield->displayIndex(), 2);
    m_lost_health_plant.add(0, 5, 1200);
    wall->update();
    EXPECT_EQ(wall->m_shieldHealth, 0);
    EXPECT_EQ(shield->opacity(), 0);
    EXPECT_EQ(wall->m_health, 2400 + 1200);
    // The wall goes from 3600 to 2400 and cracks. The four bites add up to 1300 + 1100 + 1200 +
    // 1200 = 4800.
    m_lost_health_plant.add(0, 5, 1200);
    wall->update();
    EXPECT_EQ(wall->m_animIndex, 1) << "its first damage look after 4800 damage";
    EXPECT_TRUE(wall->m_isBoosting) << "a wall never ends its boost";
}

TEST_F(Producers, ASecondShieldShowsEveryLookOfItsOwn) {
    cPlant* wall = addPlant(PLANT_WALL, 0, 5);
    engine::Bone* shield = bone(wall, "shield");
    // Each round spends the 3600 that its boost added, so the wall is back at 3600 and still whole
    // when the second shield goes up. That shield has to start over and show both worn displays
    // again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        wall->startBoost();
        for (int display : {1, 2}) {
            m_lost_health_plant.add(0, 5, 1200);
            wall->update();
            EXPECT_EQ(shield->displayIndex(), display);
            EXPECT_TRUE(shield->displayNode()->isVisible());
        }
        m_lost_health_plant.add(0, 5, 1200);
        wall->update();
        EXPECT_EQ(shield->opacity(), 0) << "worn through";
    }
}

TEST_F(Producers, BoostingABoostedWallRenewsItsShieldAndAddsHealthAgain) {
    cPlant* wall = addPlant(PLANT_WALL, 0, 5);
    wall->startBoost();
    m_lost_health_plant.add(0, 5, 2000);
    wall->update();
    wall->startBoost();
    // The shield is set back to full, not added to the 1600 left of the old one, while health does
    // add up, to 8800.
    EXPECT_EQ(wall->m_shieldHealth, 3600);
    EXPECT_EQ(wall->m_health, 7200 - 2000 + 3600);
}

TEST_F(Producers, AnUpgradedWallStandsHigherWith4200HealthAndKeepsItsShield) {
    cPlant* wall = addPlant(PLANT_WALL, 3, 3);
    wall->startBoost();
    m_lost_health_plant.add(3, 3, 1300);
    wall->update();
    wall->levelUp();
    // Upgrading replaces the health of 5900 with 4200 instead of adding to it, but the worn shield
    // keeps its 2300.
    EXPECT_EQ(wall->m_health, 4200) << "the boost health goes";
    EXPECT_EQ(wall->m_maxHealth, 4200);
    EXPECT_EQ(wall->m_shieldHealth, 2300);
    // Looked up only after levelUp(), as the body now uses the upgraded armature, where this bone
    // is spelled with a capital. Its display and opacity must match the shield carried over.
    engine::Bone* shield = bone(wall, "Shield");
    EXPECT_EQ(shield->displayIndex(), 1);
    EXPECT_EQ(shield->opacity(), 255);
    EXPECT_EQ(wall->getBody()->position(), engine::Vec2(418, 144 + 15));
    EXPECT_EQ(wall->getBody()->armatureName(), "animStone_upgrade");
}

// --- the tomato -----------------------------------------------------------------------------

TEST_F(Producers, ATomatoBlastsOnItsFirstUpdateAndHurtsTheSquareAroundItsCell) {
    // The tomato will stand at lane 2, column 4, so its blast covers lanes 1 to 3 and columns 3 to
    // 5. The first two zombies stand on opposite corners of that square and the other two one cell
    // outside it, to the right and above.
    FakeZombie* upRight = addZombie(0, 1, 560.f);   // lane 1, column 5
    FakeZombie* downLeft = addZombie(0, 3, 430.f);  // lane 3, column 3
    FakeZombie* twoAway = addZombie(0, 2, 640.f);   // column 6
    FakeZombie* twoUp = addZombie(0, 0, 500.f);     // lane 0
    engine::RefPtr<cPlant> tomato(addPlant(PLANT_TOMATO, 2, 4));
    EXPECT_EQ(tomato->m_health, 0);
    battleFrames(1);
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1);
    EXPECT_FALSE(m_slot_plant.get(2, 4)) << "plantable again at once";
    EXPECT_EQ(tomato->m_animIndex, cPlantBomb::MOVE_BLAST);
    // The hit does not come with the first update but while the blast plays, and 60 frames also
    // cover its end and the removal.
    battleFrames(60);
    for (FakeZombie* hit : {upRight, downLeft}) {
        EXPECT_EQ(hit->booms, (std::vector<int>{0}));
        EXPECT_EQ(hit->m_health, 10000 - 1800);
    }
    EXPECT_TRUE(twoAway->booms.empty());
    EXPECT_TRUE(twoUp->booms.empty());
    EXPECT_EQ(SoundLog::count(SOUND_EXPLOSION), 1);
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1) << "once only";
    EXPECT_TRUE(tomato->isRemoved());
    EXPECT_TRUE(level->m_list_plants.empty());
}

TEST_F(Producers, AnArmedTomatoIsBuiltUpgradedWithOneCraterAndHurtsSevenBySeven) {
    // The tomato goes on lane 2, column 6 and reaches three cells each way, so columns 3 to 9 are
    // hit, including a zombie that has not stepped onto the board yet. Column 2 is the first one
    // spared.
    FakeZombie* corner = addZombie(1, 4, 820.f, 5000);  // lane 4, column 9: right of the board
    FakeZombie* outOfReach = addZombie(1, 4, 360.f);    // column 2, four away
    FakeZombie* weak = addZombie(0, 0, 700.f, 3000);    // lane 0, column 7
    // Planting the armed tomato, as the level does it.
    cPlant* tomato = cPlantBomb::create(2, 6, true);
    laneNode(2)->addChild(tomato, Z_PLANT);
    level->m_list_plants.add(tomato);
    m_slot_plant.set(2, 6, true);
    // The plant is already built armed, and levelUp() on top of that must end at level 3 with a
    // single crater, not one from each step.
    tomato->levelUp();
    EXPECT_EQ(tomato->m_plantLevel, 3);
    EXPECT_EQ(tomato->m_power, 3);
    EXPECT_FLOAT_EQ(tomato->getBody()->scale(), 2.f);
    EXPECT_EQ(tomato->getBody()->armatureName(), "animPlantBoom_upgrade");
    // No frame has run yet, so the crater and its slot mark come from the upgrade and not from the
    // blast.
    EXPECT_EQ(level->m_list_holes.size(), 1u) << "one crater on its cell";
    EXPECT_TRUE(m_slot_nuclear.get(2, 6));
    battleFrames(70);
    EXPECT_EQ(corner->booms, (std::vector<int>{1}));
    EXPECT_EQ(corner->m_health, 5000 - 3500);
    EXPECT_TRUE(outOfReach->booms.empty());
    // The blast takes 3500, more than this zombie's 3000, so it dies, while the corner zombie
    // survives with 1500.
    EXPECT_EQ(weak->m_state, cZombie::STATE_KILLED);
    EXPECT_EQ(weak->getBody()->color(), engine::Color3::black());
    EXPECT_EQ(SoundLog::count(SOUND_NUCLEAR_BOMB), 1);
    EXPECT_EQ(SoundLog::count(SOUND_EXPLOSION), 0);
}

}  // namespace
