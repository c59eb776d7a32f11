// Draws a fixture lawn with the generated art: one of every plant idle (top
// lane), the upgraded ones once their upgrade effect is over (lane 1, with
// the double-size armed tomato), the boosted ones wearing their power-up
// (lane 2), the puzzle's two plants (lane 3), and a bullet of every kind in
// flight (lanes 3 and 4). Writes <build>/snapshots/plants/fixture_plants.png
// for looking at; the check is what a broken plant or bullet would fail:
// each changes the pixels where it stands.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cBulletCactusFollow.h"
#include "game/actors/cBulletSlow.h"
#include "game/actors/cPlantBomb.h"
#include "game/actors/cRowBatchNode.h"
#include "plant_test.h"

namespace {

class PlantSnapshot : public PlantTest {
  protected:
    // A puzzle plant where the puzzle would put it.
    cPlant* placePuzzlePlant(int set, int row, int col) {
        cPlant* plant = createMinigamePlant(set, row, col);
        laneNode(row)->addChild(plant, Z_PLANT);
        return plant;
    }
};

TEST_F(PlantSnapshot, EveryPlantAndBulletOfAFixtureLawnIsDrawnWhereItIs) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    engine::RefPtr<FakePuzzle> puzzle(FakePuzzle::create());

    addLawnPicture();
    tick();
    renderer->renderScene(scene, nullptr);
    const engine::Image bare = renderer->frameImage();

    std::vector<cPlant*> plants;
    // Lane 0: every kind as it is planted.
    for (int type = 0; type <= PLANT_LIGHT; ++type) plants.push_back(addPlant(type, 0, type));
    // Lane 1: the upgraded ones (the armed tomato as the bomb upgrade builds it).
    for (int type : {PLANT_SUN_FLOWER, PLANT_GUN, PLANT_WALL, PLANT_FROZEN_GUN, PLANT_CARROT}) {
        cPlant* plant = addPlant(type, 1, type);
        plant->levelUp();
        plants.push_back(plant);
    }
    cPlant* armed = cPlantBomb::create(1, PLANT_TOMATO, true);
    laneNode(1)->addChild(armed, Z_PLANT);
    plants.push_back(armed);
    // Lane 2: the boosted ones.
    for (int type : {PLANT_SUN_FLOWER, PLANT_GUN, PLANT_WALL, PLANT_FROZEN_GUN, PLANT_CARROT}) {
        cPlant* plant = addPlant(type, 2, type);
        plant->startBoost();
        plants.push_back(plant);
    }
    // Lane 3: the puzzle's own.
    plants.push_back(placePuzzlePlant(0, 3, 0));
    plants.push_back(placePuzzlePlant(4, 3, 1));

    // The upgrade effects play out (70 frames); the plants stand, as a tomato would blast on its first
    // update.
    frames(70);

    // Bullets in flight.
    std::vector<cBullet*> bullets;
    const int types[] = {BULLET_PEA, BULLET_SLOW, BULLET_CARROT, BULLET_FIRE_PEA, BULLET_HOMING_CARROT};
    for (int i = 0; i < 5; ++i)
        bullets.push_back(createPooledBullet(4, 0, engine::Vec2(240.f + 110.f * i, 70.f), 70, types[i]));
    static_cast<cBulletSlow*>(bullets[1])->boost();
    bullets[4]->m_targetX = 900.f;
    bullets[4]->m_targetY = 90.f;
    bullets.push_back(createPooledBullet(3, 5, engine::Vec2(600, 150), 150, BULLET_MISSILE));

    frames(8, [] { updatePooledBullets(); });
    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/plants";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/fixture_plants.png"));
    const engine::Image shot = renderer->frameImage();

    for (cPlant* plant : plants) {
        ASSERT_NE(plant, nullptr);
        EXPECT_GT(pixelsChangedAround(bare, shot, plant->getBody()->position(), 12), 60)
            << "plant type " << plant->m_type << " of lane " << plant->m_row << " is not drawn";
    }
    for (cBullet* bullet : bullets) {
        ASSERT_TRUE(bullet->isFlying());
        EXPECT_GT(pixelsChangedAround(bare, shot, bullet->getArmature()->position(), 5), 20)
            << "bullet type " << bullet->m_type << " is not drawn";
    }
    EXPECT_TRUE(plants[PLANT_LIGHT + 1 + 2]->getPowerUp() != nullptr);
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
