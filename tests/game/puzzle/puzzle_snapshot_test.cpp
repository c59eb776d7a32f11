// Pictures of the zombie puzzle, drawn as the game draws them and written to
// <build>/snapshots/puzzle/ for looking at: a board in play just after a
// group drop, a big brain turning to coins, the win and the loss overlays,
// and each of the hint overlay's three types.

#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "puzzle_test_env.h"

class PuzzleSnapshot : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    }
    // Draws the running scene and writes it as <name>.png.
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/puzzle";
        std::filesystem::create_directories(dir);
        if (!name.empty()) {
            EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        }
        return display->renderer().frameImage();
    }
};

TEST_F(PuzzleSnapshot, AGroupDropInPlay) {
    StateMinigameZombie* puzzle = enterPuzzle(18);  // the group is offered
    ASSERT_NE(puzzle, nullptr);
    const engine::Image before = draw("");
    puzzle->UpdateNumBrainAnim(1000);
    tick(40);
    dropAt(puzzle, 5, 2, 8);
    tick(60 * 3);
    const engine::Image after = draw("group_drop");
    EXPECT_GT(pixelsChangedAround(before, after, cellPoint(puzzle, 2, 8), 20), 100) << "the flag bearer";
    EXPECT_EQ(puzzle->tutorial()->getTutorialType(), cItemTutorial::TYPE_GROUP_NOTICE);
}

TEST_F(PuzzleSnapshot, ABigBrainTurningToCoins) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    const engine::Image before = draw("");
    m_lost_health_brain.add(1, 300);
    tick(30);
    const engine::Image turning = draw("big_brain_coins");
    EXPECT_GT(pixelsChangedAround(before, turning, engine::Vec2(150, 360 - 81), 30), 100);
    tick(50);
    draw("big_brain_coins_flying");
}

TEST_F(PuzzleSnapshot, TheWinOverlay) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    for (int lane = 0; lane < 5; ++lane) m_lost_health_brain.add(lane, 300);
    tickUntil([puzzle] { return puzzle->result()->parent() != nullptr; }, 200);
    tick(60);
    draw("win");
}

TEST_F(PuzzleSnapshot, TheLossOverlayCountingDown) {
    m_items_number[StateMinigameZombie::BRAIN_ITEM] = 0;
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    s_num_brains = 0;
    tick(90);
    draw("lose_counting");
    tick(60 * 5);
    draw("lose_touch_to_continue");
}

TEST_F(PuzzleSnapshot, EachHintType) {
    m_items_number[StateMinigameZombie::BRAIN_ITEM] = 1;
    StateMinigameZombie* puzzle = enterPuzzle(0, false);
    ASSERT_NE(puzzle, nullptr);
    tick(30);
    draw("hint_level_help");
    closeHelp(puzzle);
    puzzle->ShowTutorial(true, cItemTutorial::TYPE_GROUP_NOTICE);
    tick(30);
    draw("hint_group_notice");
    tick(150);
    s_num_brains = 0;
    puzzle->SetNumBrain(0);
    tick(30);
    ASSERT_EQ(puzzle->tutorial()->getTutorialType(), cItemTutorial::TYPE_BRAIN_ITEM);
    draw("hint_brain_item");
}
