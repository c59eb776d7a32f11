// Pictures of the endless level written to <build>/snapshots/endless/ for
// looking at: a level in play on a board restored from the store, the end
// dialog of a run below classic level 16, and the continue offer with its
// countdown.

#include <filesystem>
#include <string>

#include "core/cUtils.h"
#include "endless_test_env.h"
#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "game/states/cDialogContinueEndless.h"

class EndlessSnapshot : public EndlessTest {
  protected:
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/endless";
        std::filesystem::create_directories(dir);
        if (!name.empty()) {
            EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        }
        return display->renderer().frameImage();
    }
    // A board saved at the end of endless level 4: a wall of each state, a
    // row of guns, sun flowers, a crater, a ring, lane 3's car used.
    static void storeABoard() {
        store().setString(
            endless_keys::PLANTS,
            "0,0,0,1,300|1,0,0,2,300|2,0,0,1,300|0,1,1,1,300|1,1,1,2,300|2,1,3,1,300|3,1,5,2,300|"
            "4,1,1,1,90|0,4,2,1,3600|1,4,2,3,7200,3600|2,4,2,4,6000,1800|3,4,2,2,1200|");
        store().setInt(endless_keys::SUNS, 225);
        store().setString(endless_keys::CARS, "1,1,1,0,1,");
        store().setString(endless_keys::CRATERS, R"({"data":[{"row":4,"col":6,"time":5000}]})");
        store().setString(endless_keys::RINGS, R"({"data":[{"row":1,"col":1}]})");
    }
};

TEST_F(EndlessSnapshot, ALevelInPlayOnARestoredBoard) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    storeABoard();
    StateEndless* level = fightEndless(5, 16);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_list_plants.size(), 12u);
    tick(120);
    const engine::Image shown = draw("");
    addZombie(level, 0, 0, 700.f);
    addZombie(level, 2, 2, 760.f);
    addZombie(level, 3, 4, 640.f);
    tick(30);
    const engine::Image withZombies = draw("endless_restored_board");
    EXPECT_GT(pixelsChangedAround(shown, withZombies, engine::Vec2(685.f, FakeZombie::feetY(0) + 40.f), 10),
              50);
}

TEST_F(EndlessSnapshot, TheEndDialogOfARunBelowLevelSixteen) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateEndless* level = fightEndless(3, 14);
    ASSERT_NE(level, nullptr);
    level->insertPlantToGP(PLANT_SUN_FLOWER, 2, 0);
    level->insertPlantToGP(PLANT_GUN, 2, 1);
    winNow(level);
    tickUntil(
        [level] { return level->m_dialogEndlessEnd->parent() && level->m_dialogEndlessEnd->CanStart(); },
        300);
    draw("endless_end_dialog");
}

TEST_F(EndlessSnapshot, TheContinueOfferCountingDown) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateEndless* level = fightEndless(6, 16);
    ASSERT_NE(level, nullptr);
    m_levelEndlessSave = 6;
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 95'000;
    cDialogContinueEndless* offer = cDialogContinueEndless::create();
    ASSERT_NE(offer, nullptr);
    offer->show(level);
    tickUntil([offer] { return offer->CanStart(); }, 120);
    draw("endless_continue_offer");
}
