// What the level does with the answers of its result dialogs and its pause
// menu: where each leads (always through the loading state), the lives check
// before any replay, what is saved, and the trip to the next level or the
// same one again; and the shop handing the level back.

#include <ostream>
#include <string>

#include "core/CoinChange.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"
#include "game/actors/LoadoutTables.h"
#include "results_test_env.h"

namespace {

// Brings a level to its end, its pause menu or its shop, gives an answer by tapping a button or
// calling the level's handler, and reads where the game goes next. A switch shows in two globals:
// currentState turns to the loading state at once, and m_loadingTo names the state to follow. An
// answer that needs a life and finds none shows a notice in the level's confirm dialog instead,
// told apart by its preset number. The level, speed, coins and lives are globals too, so each test
// sets those it depends on before it answers.
constexpr int kPresetResetEndless = 17;
constexpr int kPresetQuitEndless = 18;
constexpr int kPresetQuitLevel = 19;
constexpr int kPresetNoLives = 27;

enum class Dialog { Win, Lose };

struct AnswerCase {
    const char* name;
    Dialog dialog;
    const char* button;
    int lives;       // left before the answer
    int loadingTo;   // -1: no level switch; the no-lives notice shows
    int levelAfter;  // m_level once answered
    int speedAfter;  // m_game_speed, which was 2
    bool bulkSave;   // everything saved with the answer
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

// Retry and next level come in pairs, with one life and with none; the other answers run with none
// to show that they ask for no life. The speed falls back to 1 only when a retry goes through, so
// the next level is entered at 2. The level moves from 8 to 9 only for the next level with a life.
// Every answer to a lost level saves everything, even one that ends at the notice, while after a
// win only a successful retry does.
const AnswerCase kAnswers[] = {
    {"WinRetry", Dialog::Win, "btnRetry", 1, STATE_GAME_PLAY, 8, 1, true},
    {"WinRetryWithNoLife", Dialog::Win, "btnRetry", 0, -1, 8, 2, false},
    {"WinNextLevel", Dialog::Win, "btnNextLevel", 1, STATE_GAME_PLAY, 9, 2, false},
    {"WinNextLevelWithNoLife", Dialog::Win, "btnNextLevel", 0, -1, 8, 2, false},
    {"WinMainMenu", Dialog::Win, "btnEndGame", 0, STATE_MAIN_MENU, 8, 2, false},
    {"LoseRetry", Dialog::Lose, "btnRetry", 1, STATE_GAME_PLAY, 8, 1, true},
    {"LoseRetryWithNoLife", Dialog::Lose, "btnRetry", 0, -1, 8, 2, true},
    {"LoseHighScores", Dialog::Lose, "btnSubmit", 0, STATE_HIGH_SCORE, 8, 2, true},
    {"LoseMainMenu", Dialog::Lose, "btnEndGame", 0, STATE_MAIN_MENU, 8, 2, true},
};

}  // namespace

class ResultAnswers : public ResultsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResultAnswers, LeadOnThroughTheLoadingStateOrToTheNoLivesNotice) {
    const AnswerCase& c = GetParam();
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    sendCarsAway(level);
    m_game_speed = 2;
    cDialogBase* dialog = nullptr;
    if (c.dialog == Dialog::Win) {
        win(level);
        dialog = level->m_dialogWin.get();
    } else {
        lose(level);
        dialog = level->m_dialogLose.get();
    }
    waitShown(dialog);
    EXPECT_FALSE(engine::findWidgetByName(dialog->getRootWidget(), "btnFreeCoin")->isVisible())
        << "no free-coin offer after a level";
    spendLivesDownTo(c.lives);
    // Set once the dialog is up, so a save made by the win or loss itself cannot hold this value.
    // Finding 4321 in the store below therefore means that the answer saved it.
    m_currentCoin = 4321;  // in memory only, until a bulk save
    const int clicks = played(SOUND_CLICK);

    tapOn(dialog, c.button);

    EXPECT_EQ(played(SOUND_CLICK), clicks + 1);
    EXPECT_EQ(m_level, c.levelAfter);
    EXPECT_EQ(m_game_speed, c.speedAfter);
    // The coin total is kept under this key; the default of -1 stands for no save at all and
    // cannot match 4321.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -1) == 4321, c.bulkSave);
    if (c.loadingTo == -1) {
        EXPECT_EQ(currentState, STATE_GAME_PLAY);
        EXPECT_TRUE(confirmShows(level, kPresetNoLives));
        tick(20);
        tapOn(level->m_dialogConfirm, "btnClose");
        EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY) << "whatever the answer, the main menu";
        EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
    } else {
        EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
        EXPECT_EQ(m_loadingTo, c.loadingTo);
    }
    tick(5);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Answers, ResultAnswers, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(ResultsTest, TheNextLevelAndTheSameLevelAgainAreEnteredThroughTheLoadingState) {
    StateGamePlay* level = fight(8, 8);
    sendCarsAway(level);
    win(level);
    waitShown(level->m_dialogWin.get());
    tapOn(level->m_dialogWin.get(), "btnNextLevel");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tickUntil([] { return runningLevel() != nullptr; }, 400);
    // tickUntil() gives up after 400 ticks, so the level is checked before it is used.
    ASSERT_NE(runningLevel(), nullptr);
    EXPECT_EQ(m_level, 9);
    EXPECT_FALSE(m_isGameEnd) << "a fresh level";

    // The loading state made a new level, so the old pointer is replaced, and its battle still has
    // to be started before it can be lost.
    level = runningLevel();
    startBattle(level);
    lose(level);
    waitShown(level->m_dialogLose.get());
    tapOn(level->m_dialogLose.get(), "btnRetry");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tickUntil([] { return runningLevel() != nullptr; }, 400);
    ASSERT_NE(runningLevel(), nullptr);
    EXPECT_EQ(m_level, 9);
}

// --- the pause menu's answers ------------------------------------------------------------------

TEST_F(ResultsTest, PauseMenuMainMenuAsksFirstAndNoKeepsTheMenuThenResumeRunsTheFight) {
    StateGamePlay* level = fight(8, 8);
    pressBack();
    // The pointer is kept to show below that refusing the question leaves this same menu open, and
    // that resuming clears the level's member.
    cDialogIGM* menu = level->m_dialogIGM;
    ASSERT_NE(menu, nullptr);
    waitShown(menu);
    tapOn(menu, "btnMainMenu");
    EXPECT_TRUE(confirmShows(level, kPresetQuitLevel));
    tapOn(level->m_dialogConfirm, "btnNo");
    EXPECT_FALSE(level->m_dialogConfirm->isVisible());
    EXPECT_EQ(level->m_dialogIGM, menu) << "the menu stays open";
    EXPECT_EQ(currentState, STATE_GAME_PLAY);
    tapOn(menu, "btnResume");
    EXPECT_EQ(level->m_dialogIGM, nullptr);
    EXPECT_FALSE(m_isIGM);
}

TEST_F(ResultsTest, PauseMenuRestartWithALifeGoesThroughTheLoadingStateAtNormalSpeed) {
    StateGamePlay* level = fight(8, 8);
    m_game_speed = 2;
    // One life is the least that lets a restart through.
    spendLivesDownTo(1);
    pressBack();
    waitShown(level->m_dialogIGM);
    tapOn(level->m_dialogIGM, "btnRestart");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_GAME_PLAY);
    EXPECT_EQ(m_game_speed, 1);
    tickUntil([] { return runningLevel() != nullptr; }, 400);
    EXPECT_EQ(m_level, 8);
}

// The fight does not run on behind a notice whose every answer leaves it.
TEST_F(ResultsTest, PauseMenuRestartWithNoLifeShowsTheNoticeOverTheStillPausedLevel) {
    StateGamePlay* level = fight(8, 8);
    spendLivesDownTo(0);
    pressBack();
    waitShown(level->m_dialogIGM);
    tapOn(level->m_dialogIGM, "btnRestart");
    EXPECT_EQ(currentState, STATE_GAME_PLAY);
    EXPECT_TRUE(confirmShows(level, kPresetNoLives));
    // The pause flag stays set under the notice, which is what keeps the fight still.
    EXPECT_TRUE(m_isIGM);
    tapOn(level->m_dialogConfirm, "btnClose");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
    tick(5);
}

// The endless level shares these answers; its questions differ.
TEST_F(ResultsTest, InTheEndlessModeMainMenuAndRestartAskTheirOwnQuestions) {
    StateGamePlay* level = fight(8, 8);
    pressBack();
    waitShown(level->m_dialogIGM);
    // An ordinary level is turned into an endless one just by changing the state, which its
    // answers read to choose their question. They are called directly here instead of being
    // tapped.
    currentState = STATE_ENDLESS;
    level->handleIGMTouch(cDialogIGM::ANSWER_MAIN_MENU);
    EXPECT_TRUE(confirmShows(level, kPresetQuitEndless));
    // The first question is hidden so that the next check can only be met by a dialog shown anew.
    level->m_dialogConfirm->setVisible(false);
    level->handleIGMTouch(cDialogIGM::ANSWER_RESTART);
    EXPECT_TRUE(confirmShows(level, kPresetResetEndless));
    level->restartLevel();
    // A restart leads back to the mode it came from, where an ordinary level gives
    // STATE_GAME_PLAY.
    EXPECT_EQ(m_loadingTo, STATE_ENDLESS);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    tick(5);
}

// --- the shop hands the level back ------------------------------------------------------------

TEST_F(ResultsTest, ClosingTheShopRunsTheLevelAgainAndShowsTheGiftPlantsOnTheirCard) {
    m_number_hoaMai = 3;
    StateGamePlay* level = enterLevel(16, 16);
    chooseLoadout({0, 1, 2, 3, 4, PLANT_TYPE_GIFT}, {0, 1, 2, 3, 4});
    startBattle(level);
    // The gift plant's place on the cards depends on the loadout; -1 would mean it was not chosen.
    const int slot = cDialogEquip::getPlantIndexByType(PLANT_TYPE_GIFT);
    ASSERT_NE(slot, -1);
    // Both flags are set by hand to put the level in the state an open shop leaves it in.
    m_isIGM = m_isInShop = true;
    m_number_hoaMai = 7;  // bought in the shop
    level->onCloseShop(level->m_shopManager.get());
    EXPECT_FALSE(m_isIGM);
    EXPECT_FALSE(m_isInShop);
    engine::Widget* count = engine::findChildWidgetByName(level->getButtonBuy(slot), "lbNumberPlant");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(textOf(count), "7");
}

TEST_F(ResultsTest, APurchaseWithCoinsCountsTheLevelsCoinCounterDown) {
    StateGamePlay* level = fight(8, 8);
    m_currentCoin = 1000;
    // The counter has to show 1000 before the coins change, or it would have nothing to count down
    // from.
    level->setTextCoin();
    changeCurrentCoin(-300);
    level->onShopConfirmedBuySuccess(level->m_shopManager.get());
    auto* counter = dynamic_cast<engine::Widget*>(level->m_lbCurrentCoin);
    ASSERT_NE(counter, nullptr);
    // Ten ticks in, the counter must be between the two amounts, which shows that it runs down and
    // does not jump; after 50 in all it must have arrived.
    tick(10);
    const std::string midway = textOf(counter);
    EXPECT_NE(midway, "1000");
    EXPECT_NE(midway, "700");
    tick(40);
    EXPECT_EQ(textOf(counter), "700");
}

// --- the thank-you notices ----------------------------------------------------------------------

TEST_F(ResultsTest, BackFromTheRatingPageAThankYouLeadsOnToTheNextLevel) {
    StateGamePlay* level = fight(8, 8);
    sendCarsAway(level);
    win(level);
    // Read after the win, so that coins the win may bring are not mistaken for the reward.
    const int coins = m_currentCoin;
    level->handleDialogRating(cDialogRating::ANSWER_RATING);
    EXPECT_TRUE(m_isOpenRating);
    EXPECT_EQ(m_currentCoin, coins + 200);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -1), coins + 200);
    // The same answer again must add nothing: the total stays at coins + 200.
    level->handleDialogRating(cDialogRating::ANSWER_RATING);
    EXPECT_EQ(m_currentCoin, coins + 200) << "the reward comes once, with its flag";
    EXPECT_TRUE(RMS_getBoolValue(RMS_FLAG_RATED));
    showNotify();  // the game comes back to the foreground
    EXPECT_FALSE(m_isOpenRating);
    EXPECT_TRUE(confirmShows(level, 20));
    // Closing the thank-you does what the next-level button does, taking level 8 to 9.
    tapOn(level->m_dialogConfirm, "btnClose");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_level, 9);
    tick(5);
}
