// The zombie puzzle's own plants: the brain flower that pays brains when
// bitten, and the bomb that blasts once it is eaten.

#include <numeric>
#include <ostream>

#include "engine/anim/armature.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlantBombMinigame.h"
#include "game/actors/cPlantFlowerBrain.h"
#include "game/actors/cRowBatchNode.h"
#include "plant_test.h"
#include "social/ScoreManager.h"

namespace {

class PuzzlePlants : public PlantTest {
  protected:
    void SetUp() override {
        PlantTest::SetUp();
        puzzle = FakePuzzle::create();
        ScoreManager::getInstance()->setReverseMode(true);
    }
    void TearDown() override {
        ScoreManager::getInstance()->setReverseMode(false);
        puzzle->zombies().clear();
        puzzle = nullptr;
        PlantTest::TearDown();
    }
    // A puzzle plant placed as the puzzle places its level's plants.
    cPlant* place(int set, int row, int col) {
        cPlant* plant = createMinigamePlant(set, row, col);
        laneNode(row)->addChild(plant, Z_PLANT);
        m_slot_plant.set(row, col, true);
        return plant;
    }
    FakeZombie* puzzleZombie(int lane, float x) {
        FakeZombie* zombie = FakeZombie::create(0, lane, x);
        laneNode(lane)->addChild(zombie, Z_ZOMBIE);
        puzzle->zombies().add(zombie);
        return zombie;
    }

    engine::RefPtr<FakePuzzle> puzzle;
};

struct BrainCase {
    const char* why;
    std::vector<int> bites;  // one a frame
    double draw;             // every random draw
    std::vector<int> brainsPerBite;
};
void PrintTo(const BrainCase& c, std::ostream* out) {
    *out << c.why;
}
class BrainFlower : public PuzzlePlants, public ::testing::WithParamInterface<BrainCase> {};

TEST_P(BrainFlower, GivesItsEightBrainsOverItsBites) {
    const BrainCase& c = GetParam();
    script({}, c.draw);
    cPlant* flower = place(0, 2, 1);
    EXPECT_EQ(flower->m_power, cPlantFlowerBrain::BRAIN_STOCK);
    std::vector<int> given;
    for (int bite : c.bites) {
        const std::size_t before = puzzle->brains.size();
        m_lost_health_plant.add(2, 1, bite);
        flower->update();
        given.push_back(static_cast<int>(puzzle->brains.size() - before));
    }
    EXPECT_EQ(given, c.brainsPerBite);
    EXPECT_EQ(puzzle->brains.size(), 8u);
    for (engine::Vec2 at : puzzle->brains) EXPECT_EQ(at, flower->getBody()->position());
    EXPECT_TRUE(flower->isRemoved());
}

// A draw of 0.9 pays two brains and one of 0.1 pays one, but the bite that kills hands over all
// that is left of the 8: after 1 + 1 + 1 the last pays 5. In the first three rows the damage adds
// up to 301, which ends the flower on the last frame. The fourth row spends the stock in four
// bites of two, so the later ones pay 0, yet the flower still has to die.
INSTANTIATE_TEST_SUITE_P(
    Bites, BrainFlower,
    ::testing::Values(
        BrainCase{"arrival and 100-damage bites, draws of two", {1, 100, 100, 100}, 0.9, {2, 2, 2, 2}},
        BrainCase{"arrival and 100-damage bites, draws of one", {1, 100, 100, 100}, 0.1, {1, 1, 1, 5}},
        BrainCase{"two bites in one frame count as one", {1, 200, 100}, 0.9, {2, 2, 4}},
        BrainCase{"many arrivals spend the stock before the last bite, which gives nothing",
                  {1, 1, 1, 1, 1, 1, 100, 100, 100},
                  0.9,
                  {2, 2, 2, 2, 0, 0, 0, 0, 0}}));

TEST_F(PuzzlePlants, TheBrainFlowersEndCountsForThePuzzleScore) {
    cPlant* flower = place(0, 0, 0);
    // This one bite takes the whole health, so a single update ends the flower.
    m_lost_health_plant.add(0, 0, 300);
    flower->update();
    EXPECT_TRUE(flower->isRemoved());
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1);
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), 50 / 25);
    EXPECT_EQ(flower->getPowerUp(), nullptr) << "it takes no boost";
}

TEST_F(PuzzlePlants, ThePuzzleBombBlastsOnceWhenEatenHurtingACircleAroundIt) {
    cPlant* bomb = place(4, 2, 3);  // its body at (418, 225)
    FakeZombie* eater = puzzleZombie(2, 430.f);
    FakeZombie* twoAway = puzzleZombie(2, 418.f + 130.f);
    FakeZombie* threeAway = puzzleZombie(2, 418.f + 195.f);
    FakeZombie* laneUp = puzzleZombie(1, 418.f);
    // The reach is a distance and not a number of lanes: 160 px is inside the 162 and 164 px is
    // outside, though both zombies stand two lanes away.
    FakeZombie* twoLanesUp = puzzleZombie(0, 418.f);    // its body raised by 40: 160 px above
    FakeZombie* twoLanesDown = puzzleZombie(4, 418.f);  // and 164 px below
    EXPECT_EQ(bomb->m_health, 300);
    EXPECT_EQ(bomb->m_animIndex, cPlantBombMinigame::MOVE_STANDING);
    m_lost_health_plant.add(2, 3, 100);
    frames(30, [bomb] { bomb->update(); });
    EXPECT_TRUE(eater->booms.empty()) << "not eaten yet";
    // These three add up in the cell before the next update; with the first bite they make 400
    // against a health of 300.
    for (int i = 0; i < 3; ++i) m_lost_health_plant.add(2, 3, 100);
    frames(80, [bomb] { bomb->update(); });
    // A single entry after 80 frames shows that the blast struck once and not on every frame.
    EXPECT_EQ(eater->booms, (std::vector<int>{0}));
    EXPECT_EQ(eater->m_health, 10000 - 1800);
    EXPECT_EQ(twoAway->booms.size(), 1u);
    EXPECT_EQ(laneUp->booms.size(), 1u);
    EXPECT_TRUE(threeAway->booms.empty()) << "195 px away: out of its 162";
    EXPECT_EQ(twoLanesUp->booms.size(), 1u);
    EXPECT_TRUE(twoLanesDown->booms.empty());
    EXPECT_EQ(SoundLog::count(SOUND_EXPLOSION), 1);
    EXPECT_EQ(SoundLog::count(SOUND_CHK_CHK), 1);
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), 150 / 25);
    EXPECT_TRUE(bomb->isRemoved());
    EXPECT_FALSE(m_slot_plant.get(2, 3));
}

TEST_F(PuzzlePlants, APuzzleBombNeverEatenNeverBlasts) {
    cPlant* bomb = place(4, 1, 1);
    FakeZombie* near = puzzleZombie(1, 300.f);
    frames(300, [bomb] { bomb->update(); });
    EXPECT_TRUE(near->booms.empty());
    EXPECT_FALSE(bomb->isRemoved());
    EXPECT_EQ(SoundLog::count(SOUND_EXPLOSION), 0);
}

TEST_F(PuzzlePlants, ThePuzzlesShootersFireThroughThePoolWithNoLevel) {
    cPlant* gun = place(1, 3, 0);
    puzzleZombie(3, 700.f);
    // The gun learns of its enemy through this flag, here for column 7, well ahead of its own
    // column 0.
    m_enemy_in_lane.set(3, 7, true);
    frames(20, [gun] { gun->update(); });
    EXPECT_EQ(bulletsOfType(0), 1);
}

}  // namespace
