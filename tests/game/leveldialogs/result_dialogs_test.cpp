// The win and the lose dialog: their answers, when they take touches, what
// showing them records and saves, and the cup count reaching the host's game
// services.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"
#include "level_dialog_env.h"

namespace {

struct AnswerCase {
    const char* dialog;
    const char* button;
    int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.dialog << " " << c.button;
}

// Both dialogs use the codes 0, 1 and 2, but 1 is the next level after a win and the submit button
// after a loss, so a handler must know which dialog it serves.
const AnswerCase kAnswers[] = {
    {"win", "btnRetry", 0},  {"win", "btnNextLevel", 1}, {"win", "btnEndGame", 2},
    {"lose", "btnRetry", 0}, {"lose", "btnSubmit", 1},   {"lose", "btnEndGame", 2},
};

}  // namespace

class ResultDialogTest : public LevelDialogTest {
  protected:
    // The dialog of that name, shown over the scene with a handler that records.
    cDialogBase* showResult(const std::string& which) {
        // Any name but "win" gives the lose dialog. The pointer handed back is a plain one; once
        // the hide timeline has run, the tests ask the scene and no longer the dialog.
        if (which == "win") {
            cDialogWin* win = cDialogWin::create();
            win->setHandle([this](int a) { answers.push_back(a); });
            win->show(scene);
            return win;
        }
        cDialogLose* lose = cDialogLose::create();
        lose->setHandle([this](int a) { answers.push_back(a); });
        lose->show(scene, 0);
        return lose;
    }
    std::vector<int> answers;
};

class ResultAnswer : public ResultDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResultAnswer, AButtonAnswersItsCodeOnceShownThenTheDialogHidesAndLeaves) {
    const AnswerCase& c = GetParam();
    // Level 3 with 8 reached is a replay, so showing the win dialog does not raise m_levelSave
    // while the buttons are tested.
    m_level = 3;
    m_levelSave = 8;
    cDialogBase* dialog = showResult(c.dialog);
    tick();
    tapOn(dialog, c.button);
    EXPECT_TRUE(answers.empty()) << "a press during the show timeline does nothing";
    EXPECT_FALSE(isShown(dialog, "btnFreeCoin"));

    showFully();
    tapOn(dialog, c.button);
    EXPECT_EQ(answers, std::vector<int>{c.answer});
    EXPECT_EQ(dialog->parent(), scene) << "the hide timeline plays first";
    tapOn(dialog, c.button);
    EXPECT_EQ(answers.size(), 1u) << "a hiding dialog answers no more";
    hideFully();
    EXPECT_EQ(scene->childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultAnswer, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             // btnRetry and btnEndGame are in both dialogs, so the dialog's name
                             // is needed to keep the test names unique, as GoogleTest demands.
                             return std::string(info.param.dialog) + "_" + info.param.button;
                         });

namespace {

struct ProgressCase {
    const char* name;
    int level;
    int levelSave;
    int levelLoop;
    int levelSaveAfter;
    int levelLoopAfter;
    bool cup;
};

void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

// The cup goes to a win where level equals levelSave beforehand, and the same win raises levelSave
// by one. In the third row 41 is 31 above levelLoop 10, which becomes 21; in the last, 40 is just
// 30 above it, so the loop stays at 10 while levelSave rises to 41.
const ProgressCase kProgress[] = {
    {"newest_level_rises", 7, 7, 0, 8, 0, true},
    {"replay_wins_no_cup", 3, 8, 0, 8, 0, false},
    {"loop_moves_on_31_above_it", 41, 20, 10, 20, 21, false},
    {"loop_stays_otherwise", 40, 40, 10, 41, 10, true},
};

}  // namespace

class WinProgress : public ResultDialogTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WinProgress, IsRecordedAndSavedBeforeTheDialogIsAttached) {
    const ProgressCase& c = GetParam();
    m_level = c.level;
    m_levelSave = c.levelSave;
    m_levelLoop = c.levelLoop;
    cDialogWin* win = cDialogWin::create();
    win->show(scene);
    // No tick has run since show(), so the progress is recorded and stored within that call, not
    // by the timeline.
    EXPECT_EQ(m_levelSave, c.levelSaveAfter);
    EXPECT_EQ(m_levelLoop, c.levelLoopAfter);
    // The stored "level" is the progress in m_levelSave, not the m_level being played.
    EXPECT_EQ(storedInt("level"), c.levelSaveAfter);
    EXPECT_EQ(storedInt("levelLoop"), c.levelLoopAfter);
    showFully();
    EXPECT_EQ(isShown(win, "imgCup"), c.cup);
    EXPECT_EQ(isShown(win, "imgPanelCup"), c.cup);
}

INSTANTIATE_TEST_SUITE_P(Wins, WinProgress, ::testing::ValuesIn(kProgress),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

namespace {

struct CupCase {
    int cups;
    const char* achievement;  // "" for none
};

void PrintTo(const CupCase& c, std::ostream* out) {
    *out << c.cups << " cups";
}

// From five cups on, the milestones here come at multiples of five and the name's number is cups /
// 5 + 1: 45 gives 10. The first one also covers 0, 1 and 2 cups. At 50 the sum would give 11, and
// nothing is sent.
const CupCase kCups[] = {
    {0, "achievement_cups_1"}, {1, "achievement_cups_1"},  {2, "achievement_cups_1"},   {3, ""},  {4, ""},
    {5, "achievement_cups_2"}, {10, "achievement_cups_3"}, {45, "achievement_cups_10"}, {46, ""}, {50, ""},
};

}  // namespace

class WinCups : public ResultDialogTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(WinCups, TheMilestoneAchievementAndTheCupCountReachTheHost) {
    const CupCase& c = GetParam();
    // A replay: the cup count is the levels won before it.
    m_levelSave = c.cups + 1;
    // Above the largest m_levelSave of the table, 51, so no case becomes a win of the newest
    // level, which would raise the progress.
    m_level = 60;
    cDialogWin::create()->show(scene);
    const std::vector<std::string> submitted = hostTexts("submitAchievement");
    if (*c.achievement) {
        EXPECT_EQ(submitted, std::vector<std::string>{c.achievement});
    } else {
        EXPECT_TRUE(submitted.empty());
    }
    // ASSERT, not EXPECT: the next line's back() needs a recorded call. That line also relies on
    // the leaderboard update being the last call the win makes to the host.
    ASSERT_EQ(hostTexts("updateTopScoreLeaderboard"), std::vector<std::string>{"leaderboard_cups"});
    EXPECT_EQ(hostCalls.back().number, c.cups);
    EXPECT_TRUE(logs.contains("hackyhack: numberCup -> " + std::to_string(c.cups)));
}

INSTANTIATE_TEST_SUITE_P(Cups, WinCups, ::testing::ValuesIn(kCups),
                         [](const ::testing::TestParamInfo<CupCase>& info) {
                             return std::to_string(info.param.cups) + "_cups";
                         });

TEST_F(ResultDialogTest, TheWinFiguresShowTheCoinsTheBonusAndTheirSum) {
    cDialogWin* win = cDialogWin::create();
    win->updateInfo(350, 60);
    win->show(scene);
    EXPECT_EQ(textOf(win, "lbCoinCurrentWin"), "350");
    EXPECT_EQ(textOf(win, "lbBonus"), "60");
    EXPECT_EQ(textOf(win, "lbTotal"), "410");
}

TEST_F(ResultDialogTest, AWinIsShownAndRecordedOnceHoweverOftenItIsAskedFor) {
    m_level = m_levelSave = 7;
    cDialogWin* win = cDialogWin::create();
    win->show(scene);
    win->show(scene);
    win->recordWin();
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(m_levelSave, 8);
    // This count is what exposes a repeat: after the first record, level 7 stands below 8 and
    // would pass as a replay, leaving m_levelSave at 8 even if the win were recorded twice.
    EXPECT_EQ(hostTexts("updateTopScoreLeaderboard").size(), 1u);
    EXPECT_EQ(logs.errors(), 0u);
}

// The level records the win at the moment it is won; the dialog comes later,
// after the new item's icon and announcement. Leaving in between (the pause
// menu saves everything, then the main menu) keeps the win.
TEST_F(ResultDialogTest, AWinRecordedBeforeTheDialogIsKeptAndNotCountedAgain) {
    m_level = m_levelSave = 7;
    // The dialog is on no scene until show(), so the test keeps a reference of its own.
    engine::RefPtr<cDialogWin> win(cDialogWin::create());
    win->recordWin();
    EXPECT_TRUE(win->isWinRecorded());
    RMS_Save();  // what opening the pause menu writes
    EXPECT_EQ(storedInt("level"), 8);

    win->show(scene);
    showFully();
    EXPECT_EQ(m_levelSave, 8) << "the level rises once";
    // recordWin has already raised m_levelSave to 8, so comparing level 7 with it now would deny
    // the cup; the dialog has to remember what held when the win was recorded.
    EXPECT_TRUE(isShown(win.get(), "imgCup")) << "the win was the newest level's, so it wins the cup";
    EXPECT_EQ(hostTexts("updateTopScoreLeaderboard").size(), 1u);
}

TEST_F(ResultDialogTest, TheLoseDialogShowsTheBalanceSavesEverythingAndCanHideSubmit) {
    m_currentCoin = 777;
    cDialogLose* lose = cDialogLose::create();
    std::vector<int> got;
    lose->setHandle([&](int a) { got.push_back(a); });
    // The label's figure comes from this argument, while the save takes m_currentCoin, stored
    // under "highscore"; two different numbers keep them apart.
    lose->show(scene, 340);
    EXPECT_EQ(textOf(lose, "lbCoinCurrent"), "340");
    EXPECT_EQ(storedInt("highscore"), 777) << "the bulk save ran";
    EXPECT_EQ(lose->parent(), scene);
    EXPECT_TRUE(lose->isSubmitVisible());

    // Hidden while the show timeline is still to run, the button must not be brought back by it.
    lose->setVisibleSubmit(false);
    showFully();
    EXPECT_FALSE(lose->isSubmitVisible());
    tapOn(lose, "btnSubmit");
    EXPECT_TRUE(got.empty()) << "the endless mode's hidden button takes no touch";
    tapOn(lose, "btnEndGame");
    EXPECT_EQ(got, std::vector<int>{2});
}
