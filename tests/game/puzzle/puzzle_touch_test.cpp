// The puzzle's touches, sent through the engine's dispatcher: picking a zombie
// by tap and by dragging it out of its button, dropping it on a cell or
// nowhere, the zombie group, the highlight bars, and the buttons of the speed
// toggle, the pause menu, the shop, the level help and the brain item.

#include <map>
#include <ostream>

#include "engine/ui/button.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cZombieDrop.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogIGM.h"
#include "puzzle_test_env.h"
#include "scene_test.h"

namespace {

// Puzzle level 12 offers every zombie but the hopper and the group; 19 all six.
constexpr int kLevelManyKinds = 12;
constexpr int kLevelAllKinds = 18;

class PuzzleTouch : public PuzzleTest {
  protected:
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        touch(engine::TouchPhase::Ended, to);
    }
    engine::Vec2 buttonPoint(StateMinigameZombie* puzzle, int kind) {
        return centreOf(widget(puzzle, "btn_spawn" + std::to_string(kind)));
    }
};

TEST_F(PuzzleTouch, ATapOnAButtonThenOnACellSendsTheZombieThereAndChargesItsPrice) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    tapOn(puzzle, "btn_spawn0");
    EXPECT_TRUE(puzzle->isDragging());
    EXPECT_EQ(puzzle->dragKind(), 0);
    EXPECT_TRUE(widget(puzzle, "drag_component")->isVisible()) << "the board takes the drop tap";
    EXPECT_TRUE(widget(puzzle, "img_focus")->isVisible());

    tap(cellPoint(puzzle, 2, 7));
    ASSERT_EQ(puzzle->zombies().size(), 1u);
    cZombie* zombie = puzzle->zombies().at(0);
    EXPECT_EQ(zombie->m_lane, 2);
    EXPECT_EQ(zombie->m_col, 7);
    EXPECT_FALSE(zombie->m_isInGame) << "a puzzle zombie never ends a level at the left edge";
    EXPECT_EQ(s_num_brains, 75);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_num_brains")), "75");
    EXPECT_FALSE(puzzle->isDragging());
    EXPECT_FALSE(widget(puzzle, "drag_component")->isVisible());
    EXPECT_FALSE(widget(puzzle, "img_focus")->isVisible());
    EXPECT_EQ(played(SOUND_FERTILIZER), 1);
}

TEST_F(PuzzleTouch, ASecondTapUnselectsAndAnotherButtonSwitchesTheSelection) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevelManyKinds);
    ASSERT_NE(puzzle, nullptr);
    tapOn(puzzle, "btn_spawn0");
    tapOn(puzzle, "btn_spawn0");
    EXPECT_FALSE(puzzle->isDragging());
    EXPECT_FALSE(widget(puzzle, "drag_component")->isVisible());
    tapOn(puzzle, "btn_spawn0");
    tapOn(puzzle, "btn_spawn1");
    EXPECT_TRUE(puzzle->isDragging());
    EXPECT_EQ(puzzle->dragKind(), 1);
    EXPECT_EQ(puzzle->dragImage()->tag(), 1);
}

TEST_F(PuzzleTouch, AZombieDraggedOutOfItsButtonDropsWhereTheFingerLifts) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevelManyKinds);
    ASSERT_NE(puzzle, nullptr);
    drag(buttonPoint(puzzle, 1), cellPoint(puzzle, 4, 8));
    ASSERT_EQ(puzzle->zombies().size(), 1u);
    EXPECT_EQ(puzzle->zombies().at(0)->m_type, 1);
    EXPECT_EQ(puzzle->zombies().at(0)->m_lane, 4);
    EXPECT_EQ(s_num_brains, 150 - 125);
    EXPECT_FALSE(puzzle->isDragging());
    EXPECT_FALSE(puzzle->dragImage()->isVisible());
}

struct MissCase {
    const char* why;
    engine::Vec2 point;  // relative to the drop area's bottom-left
};
void PrintTo(const MissCase& c, std::ostream* out) {
    *out << c.why;
}
class PuzzleMiss : public PuzzleTouch, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PuzzleMiss, ADropOffTheAllowedCellsSendsNothingAndCostsNothing) {
    StateMinigameZombie* puzzle = enterPuzzle(0);  // its line is column 6
    ASSERT_NE(puzzle, nullptr);
    const engine::Rect area = puzzle->dragArea();
    drag(buttonPoint(puzzle, 0), area.origin + GetParam().point);
    EXPECT_TRUE(puzzle->zombies().empty());
    EXPECT_EQ(s_num_brains, 150);
    EXPECT_FALSE(puzzle->isDragging());
    EXPECT_FALSE(widget(puzzle, "img_col_hl")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Points, PuzzleMiss,
    ::testing::Values(MissCase{"left of the line", {65.f * 5.f + 30.f, 100.f}},
                      MissCase{"half a column left of the board", {-30.f, 100.f}},
                      MissCase{"half a row above the board", {65.f * 7.f, 405.f + 30.f}},
                      MissCase{"below the board", {65.f * 7.f, -10.f}},
                      MissCase{"right of the board", {585.f + 5.f, 100.f}}));

struct CellCase {
    engine::Vec2 point;  // relative to the drop area's bottom-left
    int row, col;
};
void PrintTo(const CellCase& c, std::ostream* out) {
    *out << "(" << c.point.x << ", " << c.point.y << ") -> row " << c.row << ", col " << c.col;
}
class PuzzleCells : public PuzzleTouch, public ::testing::WithParamInterface<CellCase> {};

TEST_P(PuzzleCells, TheFingerOverTheBoardLightsTheCellsColumnAndRow) {
    StateMinigameZombie* puzzle = enterPuzzle(24);  // its line is column 5
    ASSERT_NE(puzzle, nullptr);
    const CellCase& c = GetParam();
    const engine::Rect area = puzzle->dragArea();
    const engine::Vec2 from = buttonPoint(puzzle, 0);
    touch(engine::TouchPhase::Began, from);
    touch(engine::TouchPhase::Moved, area.origin + c.point);
    EXPECT_EQ(puzzle->focusRow(), c.row);
    EXPECT_EQ(puzzle->focusCol(), c.col);
    engine::Widget* column = widget(puzzle, "img_col_hl");
    engine::Widget* row = widget(puzzle, "img_row_hl");
    const bool lit = c.row >= 0 && c.col >= 0;
    EXPECT_EQ(column->isVisible(), lit);
    EXPECT_EQ(row->isVisible(), lit);
    if (lit) {
        EXPECT_FLOAT_EQ(column->toWorldSpace(engine::Vec2()).x, area.minX() + 65.f * c.col);
        EXPECT_FLOAT_EQ(row->toWorldSpace(engine::Vec2()).y, area.minY() + 81.f * (4 - c.row));
    }
    touch(engine::TouchPhase::Ended, area.origin + c.point);
    EXPECT_EQ(puzzle->zombies().size(), lit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, PuzzleCells,
                         ::testing::Values(CellCase{{65.f * 5.f + 1.f, 404.f}, 0, 5},
                                           CellCase{{65.f * 8.f + 64.f, 1.f}, 4, 8},
                                           CellCase{{65.f * 6.f + 10.f, 81.f * 2.f + 5.f}, 2, 6},
                                           CellCase{{65.f * 4.f + 64.f, 81.f * 2.f + 5.f}, 2, -1}));

TEST_F(PuzzleTouch, TheGroupButtonWaitsForNineHundredBrainsAndSendsFifteenZombies) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevelAllKinds);
    ASSERT_NE(puzzle, nullptr);
    auto* group = dynamic_cast<engine::Button*>(widget(puzzle, "btn_spawn5"));
    EXPECT_FALSE(group->isEnabled()) << "150 brains do not buy a group";
    tapOn(puzzle, "btn_spawn5");
    EXPECT_FALSE(puzzle->isDragging());

    puzzle->UpdateNumBrainAnim(1000 - 150);
    EXPECT_TRUE(group->isEnabled());
    dropAt(puzzle, 5, 1, 8);
    ActorList<cZombie>& zombies = puzzle->zombies();
    ASSERT_EQ(zombies.size(), 15u);
    EXPECT_EQ(s_num_brains, 100);
    cZombie* flag = zombies.at(0);
    EXPECT_TRUE(flag->m_isFlag);
    EXPECT_EQ(flag->m_lane, 1);
    std::map<int, int> perLane, perType;
    for (std::size_t i = 1; i < zombies.size(); ++i) {
        cZombie* z = zombies.at(i);
        ++perLane[z->m_lane];
        ++perType[z->m_type];
        EXPECT_GE(z->m_posX, 840.f) << "the group walks in from the right edge";
        EXPECT_FALSE(z->m_isInGame);
    }
    for (const auto& [lane, n] : perLane) EXPECT_LE(n, 4) << "lane " << lane;
    EXPECT_EQ(perType, (std::map<int, int>{{0, 9}, {1, 3}, {2, 2}}));
    EXPECT_EQ(played(SOUND_HUGE_WAVE), 1);
    ASSERT_NE(puzzle->tutorial()->parent(), nullptr);
    EXPECT_EQ(puzzle->tutorial()->getTutorialType(), cItemTutorial::TYPE_GROUP_NOTICE);
}

TEST_F(PuzzleTouch, TheGroupDrawIsSafeWhenTheGeneratorAnswersOne) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevelAllKinds);
    ASSERT_NE(puzzle, nullptr);
    useScriptedRandom({}, 1.0);
    puzzle->SpawnZombieGroup();
    EXPECT_EQ(puzzle->zombies().size(), 14u);
    std::map<int, int> perLane;
    for (std::size_t i = 0; i < puzzle->zombies().size(); ++i) ++perLane[puzzle->zombies().at(i)->m_lane];
    for (const auto& [lane, n] : perLane) EXPECT_LE(n, 4) << "lane " << lane;
}

TEST_F(PuzzleTouch, TheSpeedButtonDoublesTheGameSpeedAndPulsesUntilPressedAgain) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    engine::Widget* speed = widget(puzzle, "btnSpeedUp");
    tapOn(puzzle, "btnSpeedUp");
    EXPECT_EQ(m_game_speed, 2);
    tick(20);
    EXPECT_GT(speed->scale(), 1.f);
    tap(centreOf(speed));
    EXPECT_EQ(m_game_speed, 1);
    EXPECT_FLOAT_EQ(speed->scale(), 1.f);
    EXPECT_EQ(speed->runningActionCount(), 0u);
}

TEST_F(PuzzleTouch, ThePauseButtonPausesTheBoardUnderThePauseMenu) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    dropAt(puzzle, 0, 0, 8);
    cZombie* zombie = puzzle->zombies().at(0);
    tick(30);
    tapOn(puzzle, "btn_pause");
    ASSERT_NE(puzzle->pauseMenu(), nullptr);
    const float x = zombie->m_posX;
    tick(120);
    EXPECT_FLOAT_EQ(zombie->m_posX, x) << "nothing moves under the pause menu";
    EXPECT_TRUE(StateMinigameZombie::AnyDialogShowing());

    cDialogIGM* menu = puzzle->pauseMenu();
    tickUntil([menu] { return menu->CanStart(); }, 60);
    tapOn(menu, "btnResume");
    EXPECT_EQ(puzzle->pauseMenu(), nullptr);
    tick(120);
    EXPECT_LT(zombie->m_posX, x);
}

TEST_F(PuzzleTouch, TheShopButtonOpensTheShopOverThePausedBoard) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    tapOn(puzzle, "btn_coin_shop");
    ASSERT_NE(puzzle->shop(), nullptr);
    EXPECT_EQ(puzzle->shop()->parent(), puzzle);
    EXPECT_TRUE(puzzle->isPaused());
    cShopManager* shop = puzzle->shop();
    tickUntil([shop] { return shop->CanStart(); }, 60);
    backKey();
    tickUntil([shop] { return shop->parent() == nullptr; }, 60);  // its hide
    EXPECT_EQ(puzzle->shop()->parent(), nullptr) << "the back key closes the shop first";
    EXPECT_FALSE(puzzle->isPaused());
    EXPECT_EQ(puzzle->pauseMenu(), nullptr);
}

TEST_F(PuzzleTouch, TheProgressPanelShowsTheLevelHelpAgain) {
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->tutorial()->parent(), nullptr);
    tapOn(puzzle, "panel_progress");
    ASSERT_EQ(puzzle->tutorial()->parent(), puzzle);
    EXPECT_EQ(puzzle->tutorial()->getTutorialType(), cItemTutorial::TYPE_LEVEL_HELP);
}

TEST_F(PuzzleTouch, TheBrainButtonAsksBeforeSpendingABrainItemAndOpensTheShopWithoutOne) {
    m_items_number[StateMinigameZombie::BRAIN_ITEM] = 1;
    StateMinigameZombie* puzzle = enterPuzzle(0);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(widget(puzzle, "icon_plug")->isVisible());
    EXPECT_TRUE(widget(puzzle, "lbl_material_brain")->isVisible());
    tapOn(puzzle, "btn_brain");
    cButtonConfirm* bubble = puzzle->confirmButton();
    ASSERT_EQ(bubble->parent(), puzzle);
    tickUntil([bubble] { return bubble->CanStart(); }, 60);
    tapOn(bubble, "btnConfirm");
    EXPECT_EQ(m_items_number[StateMinigameZombie::BRAIN_ITEM], 0);
    EXPECT_EQ(puzzle->GetNumBrainVisible(), 8) << "eight brains on their way";
    tick(60 * 2);
    EXPECT_EQ(s_num_brains, 150 + 200);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_num_brains")), "350");
    EXPECT_TRUE(widget(puzzle, "icon_plug")->isVisible());
    EXPECT_FALSE(widget(puzzle, "lbl_material_brain")->isVisible());

    tapOn(puzzle, "btn_brain");
    EXPECT_EQ(puzzle->shop()->parent(), puzzle) << "with none left the shop opens at the brain item";
}

}  // namespace
