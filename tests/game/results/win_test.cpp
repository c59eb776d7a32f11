// How a won level ends, played through: every way the win dialog comes (at
// once, after the cars' coins, after the new item's icon and announcement,
// after the puzzle notice, under the rating alert), each showing it exactly
// once and raising the reached level by one; the win kept when the player
// leaves before the dialog; the cup achievements and the score reaching the
// host.

#include <ostream>
#include <string>
#include <vector>

#include "core/MessageAlert.h"
#include "game/states/cDialogWin.h"
#include "results_test_env.h"

namespace {

struct WinEnding {
    const char* name;
    int level;
    bool carsStanding;
    bool newItem;
    bool puzzleNotice;
    bool ratingAlert;
};

void PrintTo(const WinEnding& c, std::ostream* out) {
    *out << c.name;
}

const WinEnding kEndings[] = {
    {"NoCarStanding", 8, false, false, false, false},
    {"CarsStanding", 8, true, false, false, false},
    {"ANewItem", 7, false, true, false, false},
    {"ANewItemAndCars", 6, true, true, false, false},
    {"LevelFivesPuzzleNotice", 5, false, true, true, false},
    {"TheRatingAlertDrawn", 8, false, false, false, true},
};

constexpr int kPresetPuzzleUnlocked = 2;

MessageAlert* ratingAlertOn(engine::Node* scene) {
    for (engine::Node* child : scene->children())
        if (auto* alert = dynamic_cast<MessageAlert*>(child)) return alert;
    return nullptr;
}

}  // namespace

class WinEndings : public ResultsTest, public ::testing::WithParamInterface<WinEnding> {};

TEST_P(WinEndings, TheWinDialogIsAttachedExactlyOnceAndTheReachedLevelRisesByOne) {
    const WinEnding& c = GetParam();
    StateGamePlay* level = fight(c.level, c.level);
    ASSERT_NE(level, nullptr);
    tick(60);  // the cars have arrived
    if (!c.carsStanding) sendCarsAway(level);
    drawRatingAlert(c.ratingAlert);
    cDialogWin* dialog = level->m_dialogWin.get();
    hostCalls();

    win(level);
    EXPECT_EQ(m_state_endgame, 2);
    EXPECT_EQ(level->m_hasNewItem, c.newItem);
    MessageAlert* alert = ratingAlertOn(engine::Director::instance().runningScene());
    ASSERT_EQ(alert != nullptr, c.ratingAlert);
    if (alert) {
        tapOn(alert, "action");
        EXPECT_EQ(callsTo(hostCalls(), "AndroidManager.rateApp").size(), 1u) << "the store's rating page";
    }
    if (c.newItem) {
        EXPECT_EQ(childCount(level, dialog), 0) << "the icon comes first";
        tapNewItemIcon(level);
        EXPECT_EQ(childCount(level, dialog), 0) << "then the announcement";
        tapOn(level->m_dialogNewItem.get(), "btnOK");
        tick(20);
    }
    if (c.puzzleNotice) {
        EXPECT_TRUE(confirmShows(level, kPresetPuzzleUnlocked));
        EXPECT_EQ(childCount(level, dialog), 0) << "the notice comes before the win dialog";
        tapOn(level->m_dialogConfirm, "btnClose");
    }
    tickUntil([&] { return childCount(level, dialog) == 1; }, 900);
    tick(300);
    EXPECT_EQ(childCount(level, dialog), 1) << "shown once, and only once";
    EXPECT_EQ(m_levelSave, c.level + 1);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("level", -1), c.level + 1) << "and saved";
}

INSTANTIATE_TEST_SUITE_P(Endings, WinEndings, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<WinEnding>& info) { return info.param.name; });

// The back key on the puzzle notice drops nothing: it goes on to the win dialog.
TEST_F(ResultsTest, TheBackKeyOnThePuzzleNoticeGoesOnToTheWinDialog) {
    StateGamePlay* level = fight(5, 5);
    sendCarsAway(level);
    win(level);
    tapNewItemIcon(level);
    tapOn(level->m_dialogNewItem.get(), "btnOK");
    ASSERT_TRUE(confirmShows(level, kPresetPuzzleUnlocked));
    pressBack();
    EXPECT_FALSE(level->m_dialogConfirm->isVisible());
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 1);
    tickUntil([level] { return level->m_dialogNewItem->parent() == nullptr; }, 60);
    pressBack();  // the back key now leads out, the win dialog having come through its panel
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
    tick(5);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("level", -1), 6);
}

// The icon may wait on the lawn for ever; the pause menu opens over it, and
// its main menu leaves the level before any win dialog.
TEST_F(ResultsTest, AWinIsKeptWhenThePlayerLeavesBeforeTappingTheNewItem) {
    StateGamePlay* level = fight(7, 7);
    ASSERT_NE(level, nullptr);
    sendCarsAway(level);
    win(level);
    ASSERT_TRUE(cDialogNewItem::isNewItemDropped());
    EXPECT_EQ(m_levelSave, 8) << "recorded at the win";
    EXPECT_EQ(m_levelDropItem, 8);

    pressBack();
    ASSERT_NE(level->m_dialogIGM, nullptr);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("level", -1), 8)
        << "the pause menu's save keeps the win, should the process die here";
    waitShown(level->m_dialogIGM);
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 0) << "no win dialog yet";
    tapOn(level->m_dialogIGM, "btnMainMenu");
    tapOn(level->m_dialogConfirm, "btnYes");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
    tick(5);

    EXPECT_EQ(engine::KeyValueStore::instance().getInt("level", -1), 8);
    EXPECT_EQ(findNewItemID(7), -1) << "level 7 is a replay now: its item is not offered again";
}

namespace {

struct CupCase {
    const char* name;
    int level, levelSave;
    int achievement;  // 0: none
    int cups;
};

void PrintTo(const CupCase& c, std::ostream* out) {
    *out << c.name;
}

// The cups are the levels won; a replay wins none.
const CupCase kCups[] = {
    {"TwoCupsTheFirst", 2, 2, 1, 2},       {"ThreeCupsNone", 3, 3, 0, 3},
    {"FiveCupsTheSecond", 5, 5, 2, 5},     {"TenCupsTheThird", 10, 10, 3, 10},
    {"TwelveCupsNone", 12, 12, 0, 12},     {"AReplayOfThreeAtSevenCups", 3, 8, 0, 7},
    {"AReplayOfTwoAtTwoCups", 2, 3, 1, 2},
};

}  // namespace

class CupMilestones : public ResultsTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(CupMilestones, TheWinSendsTheMilestonesAchievementAndTheCupCountToTheHost) {
    const CupCase& c = GetParam();
    StateGamePlay* level = fight(c.level, c.levelSave);
    ASSERT_NE(level, nullptr);
    sendCarsAway(level);
    hostCalls();
    win(level);
    tick(5);
    const std::vector<std::string> calls = hostCalls();
    const std::vector<std::string> achievements = callsTo(calls, "AndroidManager.submitAchievement");
    if (c.achievement == 0) {
        EXPECT_TRUE(achievements.empty()) << achievements.front();
    } else {
        EXPECT_EQ(achievements,
                  std::vector<std::string>{"AndroidManager.submitAchievement(\"achievement_cups_" +
                                           std::to_string(c.achievement) + "\")"});
    }
    EXPECT_EQ(callsTo(calls, "AndroidManager.updateTopScoreLeaderboard"),
              std::vector<std::string>{"AndroidManager.updateTopScoreLeaderboard(\"leaderboard_cups\", " +
                                       std::to_string(c.cups) + ")"});
}

INSTANTIATE_TEST_SUITE_P(Cups, CupMilestones, ::testing::ValuesIn(kCups),
                         [](const ::testing::TestParamInfo<CupCase>& info) { return info.param.name; });
