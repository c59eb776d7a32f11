// Pictures of the player's touches as the game draws them, written to
// <build>/snapshots/input/ for looking at: a gun dragged over the lawn with
// its highlights, the GLOBAL item's bubble, its lightning under the finger
// with the timer, and the bomb's level-up button.

#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "input_test_env.h"

class InputSnapshot : public InputTest {
  protected:
    // Draws the running scene and writes it as <name>.png.
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/input";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        return display->renderer().frameImage();
    }
};

TEST_F(InputSnapshot, PlantingAndItemsInUse) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = 4;
    m_currentCoin = 500;
    StateGamePlay* level = fightWithLoadout({0, 1, 2, 3, 4, 5}, {0, 2, 3, 4, 6});
    ASSERT_NE(level, nullptr);
    m_scoreSun = 1000;
    coolDownCards();
    level->insertPlantToGP(PLANT_SUN_FLOWER, 1, 0);
    level->insertPlantToGP(PLANT_WALL, 3, 4);

    // A gun on its way to the lawn: the picture under the finger, the cell lit.
    press(plantCard(level, 1));
    move(cellPoint(2, 2) + engine::Vec2(-40, 30));
    move(cellPoint(2, 2));
    draw("drag_gun");
    lift(cellPoint(2, 2));
    EXPECT_TRUE(m_slot_plant.get(2, 2));

    // BOOST dragged over the wall.
    press(itemCard(level, 3));
    move(cellPoint(4, 3));
    draw("drag_boost");
    lift(cellPoint(4, 3));

    // The lightning's bubble beside its card, then the lightning at work.
    tap(itemCard(level, 1));
    tick(40);
    draw("bubble");
    tap(centreOf(engine::findWidgetByName(level->m_buttonConfirm.get(), "btnConfirm")));
    FakeZombie* zombie = addZombie(level, 0, 1, cellPoint(6, 1).x);
    tick(30);
    press(pictureOf(zombie->getBody()));
    tick(10);
    draw("lightning");
    lift(pictureOf(zombie->getBody()));

    // The tomato's level-up button, offered and then armed.
    tap(plantCard(level, 4));
    tick(20);
    draw("level_up_offer");
    tap(centreOf(engine::findWidgetByName(level->m_buttonLevelUp.get(), "btnLevelUp")));
    draw("level_up_armed");
}
