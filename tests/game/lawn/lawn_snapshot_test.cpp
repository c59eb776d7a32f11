// Draws a fixture lawn with the generated art, as a level lays it out: the
// lawn picture, five cars at the lanes' ends, two grave stones, a crater, a
// fallen and a jumped sun, two coins and a raw item, and writes it to
// <build>/snapshots/lawn/fixture_lawn.png for looking at. The check is what a
// broken actor would fail: every one of them changes the pixels where it lies.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "game/actors/LawnGlobals.h"
#include "lawn_fakes.h"

namespace {

class LawnSnapshot : public LawnTest {
  protected:
    void runLawn(int n) {
        frames(n, [this] {
            m_list_suns.updateAll();
            level->m_list_cars.updateAll();
            clearLaneFlags();
            level->m_list_graves.updateAll();
            level->m_list_holes.updateAll();
        });
    }
};

TEST_F(LawnSnapshot, EveryActorOfAFixtureLawnIsDrawnWhereItLies) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";

    addLawnPicture();
    tick();
    renderer->renderScene(scene, nullptr);
    const engine::Image bare = renderer->frameImage();

    for (int lane = 0; lane < NUM_LANES; ++lane) addCar(lane);
    cGraveStone* graves[] = {addGrave(1, 7), addGrave(3, 8)};
    cNuclearHole* crater = addHole(2, 4);
    script({0.5}, 0.5);  // the sky sun comes to rest at 150; the jumps land straight below
    cSun* fallen = addSun(420, 280, cSun::TYPE_FROM_SKY);
    cSun* jumped = addSun(560, 260, cSun::TYPE_FROM_PLANT);
    level->createCoin(3, engine::Vec2(380, 230));
    level->createCoin(15, engine::Vec2(680, 110));
    script({0.07}, 0.5);
    level->generateRawItem(4, engine::Vec2(330, 300));  // a roll of 7: a brain
    ASSERT_EQ(level->m_list_raw_items.size(), 1u);
    runLawn(ticksIn(2.5f));

    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/lawn";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/fixture_lawn.png"));
    const engine::Image shot = renderer->frameImage();

    struct Spot {
        std::string what;
        engine::Vec2 at;
    };
    std::vector<Spot> spots;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        cCar* car = level->m_list_cars.at(static_cast<std::size_t>(lane));
        EXPECT_TRUE(car->isStand());
        spots.push_back({"the car of lane " + std::to_string(lane), car->getArmature()->position()});
    }
    for (cGraveStone* grave : graves)
        spots.push_back({"a grave", engine::Vec2(grave->getPosX(), grave->getPosY())});
    spots.push_back({"the crater", crater->getPosition()});
    spots.push_back({"the fallen sun", fallen->getArmature()->position()});
    spots.push_back({"the jumped sun", jumped->getArmature()->position()});
    for (std::size_t i = 0; i < level->m_list_coins.size(); ++i)
        spots.push_back({"a coin", level->m_list_coins.at(i)->getArmature()->position()});
    spots.push_back({"the raw item", level->m_list_raw_items.at(0)->getArmature()->position()});
    for (const Spot& s : spots)
        EXPECT_GT(pixelsChangedAround(bare, shot, s.at, 8), 40) << s.what << " is not drawn";
    EXPECT_FLOAT_EQ(fallen->getArmature()->positionY(), 150.f);
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
