// Draws a fixture lawn with the generated art: every ground kind walking
// (lane 0, the flag bearer last), zombies eating walls (lane 1),
// damaged ones (lane 2: bucket and tombstone at their second look, a pot at
// its first, a normal zombie without its arm and head), a balloon flying and
// one landed (lane 3), and the two bungees, one hanging at its plant and one
// coming down with its zombie (lane 4). Writes
// <build>/snapshots/zombies/fixture_zombies.png for looking at; the check is
// what a broken look would fail: each zombie changes the pixels where its
// body is.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlant.h"
#include "zombie_test.h"

namespace {

class ZombieSnapshot : public ZombieTest {};

TEST_F(ZombieSnapshot, EveryKindOfAFixtureLawnIsDrawnWhereItIs) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    m_isGameEnd = true;  // nothing here ends a level
    addLawnPicture();
    tick();
    renderer->renderScene(scene, nullptr);
    const engine::Image bare = renderer->frameImage();

    // Lane 4: the bungees, the plant stealer first while its plant is the only one.
    addPlant(PLANT_SUN_FLOWER, 4, 2);
    cZombie* stealer = putOnLawn(createZombie(ZOMBIE_BUNGEE, false));
    ASSERT_GT(framesUntil([&] { return stealer->m_state == cZombie::STATE_BUNGEE_HANG; }, 600), 0);
    script({}, 0.999);  // the dropper's cell: lane 4, column 8
    cZombie* dropper = putOnLawn(createZombie(ZOMBIE_BUNGEE_DROPPER, 4, false));
    script({});

    std::vector<cZombie*> shown{stealer};
    // Lane 0: walking.
    for (int type = ZOMBIE_NORMAL; type <= ZOMBIE_HOPPING; ++type)
        shown.push_back(walker(type, 0, 240.f + 110.f * static_cast<float>(type)));
    shown.push_back(walker(ZOMBIE_NORMAL, 0, 790.f, true));
    // Lane 1: eating.
    addPlant(PLANT_WALL, 1, 2);
    addPlant(PLANT_WALL, 1, 6);
    shown.push_back(onCell(ZOMBIE_NORMAL, 1, 2));
    shown.push_back(onCell(ZOMBIE_POT, 1, 6));
    // Lane 2: damaged.
    cZombie* bucket = onCell(ZOMBIE_BUCKET, 2, 1);
    bucket->getHit(240, BULLET_PEA);
    bucket->getHit(1, BULLET_PEA);
    cZombie* pot = onCell(ZOMBIE_POT, 2, 3);
    pot->getHit(400, BULLET_PEA);
    cZombie* stone = onCell(ZOMBIE_TOMBSTONE, 2, 5);
    stone->getHit(760, BULLET_PEA);
    stone->getHit(1, BULLET_PEA);
    cZombie* broken = onCell(ZOMBIE_NORMAL, 2, 7);
    broken->getHit(185, BULLET_PEA);
    broken->getHit(1, BULLET_PEA);
    shown.insert(shown.end(), {bucket, pot, stone, broken});
    // Lane 3: flying, and landed.
    shown.push_back(walker(ZOMBIE_BALLOON, 3, 560.f));
    cZombie* landed = walker(ZOMBIE_BALLOON, 3, 300.f);
    landed->getHit(20, BULLET_CARROT);
    shown.push_back(landed);

    levelFrames(200);
    ASSERT_EQ(dropper->m_state, cZombie::STATE_BUNGEE_DROP);
    shown.push_back(dropper);
    ASSERT_EQ(stealer->m_state, cZombie::STATE_BUNGEE_HANG);
    ASSERT_EQ(landed->m_state, cZombie::STATE_WALK);
    ASSERT_TRUE(broken->m_headLost && broken->m_armLost);

    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/zombies";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/fixture_zombies.png"));
    const engine::Image shot = renderer->frameImage();
    for (cZombie* zombie : shown) {
        ASSERT_NE(zombie->getBody(), nullptr);
        const engine::Rect box = zombie->getBody()->boundingBox();
        const engine::Vec2 middle(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        EXPECT_GT(pixelsChangedAround(bare, shot, middle, 12), 60)
            << "zombie type " << zombie->m_type << " of lane " << zombie->m_lane << " in state "
            << zombie->m_state << " is not drawn";
    }
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
