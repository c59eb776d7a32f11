// Pictures of a level during its fight, level 1 and level 16, drawn as the
// game draws them and written to <build>/snapshots/level/ for looking at:
// each shows its lawn with plants on their cells, zombies in their lanes,
// the cards and the counters.

#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "level_test_env.h"

class LevelSnapshot : public LevelTest {
  protected:
    // Draws the running scene and writes it as <name>.png.
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/level";
        std::filesystem::create_directories(dir);
        if (!name.empty()) {
            EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        }
        return display->renderer().frameImage();
    }
    // Its zombies, and a picture without them and one with them; the zombies
    // show where they stand.
    void checkZombiesDrawn(StateGamePlay* level, const std::string& name, int lanes[], int count) {
        const engine::Image without = draw("");
        for (int i = 0; i < count; ++i) addZombie(level, i % 4, lanes[i], 560.f + 60.f * static_cast<float>(i));
        tick(30);
        const engine::Image with = draw(name);
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 feet(560.f + 60.f * static_cast<float>(i) - 15.f, FakeZombie::feetY(lanes[i]) + 40.f);
            EXPECT_GT(pixelsChangedAround(without, with, feet, 10), 50) << "zombie " << i;
        }
    }
};

TEST_F(LevelSnapshot, LevelOneDuringItsFight) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = enterLevel(1, 1);
    startBattle(level);
    tick(60);
    const engine::Image bare = draw("");
    level->insertPlantToGP(PLANT_GUN, 2, 0);
    level->insertPlantToGP(PLANT_GUN, 2, 1);
    tick(120);
    const engine::Image planted = draw("");
    for (int col : {0, 1})
        EXPECT_GT(pixelsChangedAround(bare, planted, convertIndexToPos(engine::Vec2(col, 2)), 20), 100)
            << "a gun on its cell";
    int lanes[] = {2, 2};
    checkZombiesDrawn(level, "level1_fight", lanes, 2);
}

TEST_F(LevelSnapshot, LevelSixteenDuringItsFight) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = enterLevel(16, 16);
    chooseLoadout({0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    startBattle(level);
    tick(120);
    m_scoreSun = 375;
    for (int row = 0; row < NUM_LANES; ++row) {
        level->insertPlantToGP(PLANT_SUN_FLOWER, row, 0);
        level->insertPlantToGP(row % 2 ? PLANT_FROZEN_GUN : PLANT_GUN, row, 1);
        if (row != 2) level->insertPlantToGP(PLANT_WALL, row, 4);
    }
    tick(200);
    int lanes[] = {0, 1, 2, 3, 4};
    checkZombiesDrawn(level, "level16_fight", lanes, 5);
}
