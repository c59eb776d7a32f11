#include <ostream>
#include <string>
#include <vector>

#include <cstdio>
#include <filesystem>

#include "core/TextFormat.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/utf8.h"
#include "highscore_test_env.h"

namespace {

std::string iapError(int code) {
    char text[256];
    std::snprintf(text, sizeof text, cUtils::getText("TXT_IAP_ERROR"), code);
    return text;
}

LeaderBoardTransport::ListAnswer listOf(int code, std::vector<LeaderBoardTransport::Row> rows = {}, int rank = 0) {
    LeaderBoardTransport::ListAnswer answer;
    answer.code = code;
    answer.rows = std::move(rows);
    answer.playerRank = rank;
    return answer;
}

struct CupCase {
    const char* why;
    int levelSave;
    int puzzlesCleared;
    int cups;
    const char* achievement;  // null: none
};

void PrintTo(const CupCase& c, std::ostream* out) {
    *out << c.why;
}

const CupCase kCups[] = {
    {"a fresh player has no cup and the first achievement", 1, 0, 0, "achievement_cups_1"},
    {"two cups still the first", 3, 0, 2, "achievement_cups_1"},
    {"three cups are no milestone", 4, 0, 3, nullptr},
    {"five cups reach the next one", 6, 0, 5, "achievement_cups_2"},
    {"cleared puzzles count as cups", 4, 2, 5, "achievement_cups_2"},
    {"six cups are no milestone", 7, 0, 6, nullptr},
    {"forty-five cups reach the last", 46, 0, 45, "achievement_cups_10"},
    {"fifty cups are past the last", 41, 10, 50, nullptr},
};

// One answer of the score server to one request, and where it leaves the screen.
enum class Request { List, Scores, Name };

struct AnswerCase {
    const char* why;
    Request request;
    int code;  // -1: no answer at all
    int mode;
    int subMode;
    const char* message;  // the message dialog's or the name dialog's error text, by key or literal
    bool errorCode;       // the message is TXT_IAP_ERROR with the code
    // What the screen asks next: "list", "scores", or "".
    const char* next;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.why;
}

const AnswerCase kAnswers[] = {
    {"the list comes", Request::List, 0, StateHighScore::MODE_NONE, 0, nullptr, false, ""},
    {"the list fails with no connection: check again", Request::List, 10, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_CHECK_CONNECTION, "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
    {"the list fails with 201, an error for a list", Request::List, 201, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_SEND_SCORES, nullptr, true, ""},
    {"the list never comes: taken as no connection", Request::List, -1, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_CHECK_CONNECTION, "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
    {"the scores are taken: the list is asked for", Request::Scores, 201, StateHighScore::MODE_NONE, 0, nullptr,
     false, "list"},
    {"the scores fail with no connection: send again", Request::Scores, 10, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_SEND_SCORES, "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
    {"the scores fail with 0, an error for an update", Request::Scores, 0, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_SEND_SCORES, nullptr, true, ""},
    {"the scores are never answered", Request::Scores, -1, StateHighScore::MODE_MESSAGE,
     StateHighScore::SUB_SEND_SCORES, "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
    {"the name is taken: the dialog closes, the scores go", Request::Name, 201, StateHighScore::MODE_NONE, 0,
     nullptr, false, "scores"},
    {"the name fails with no connection: the dialog says so", Request::Name, 10, StateHighScore::MODE_NAME, 0,
     "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
    {"the name fails with 0: the code is shown", Request::Name, 0, StateHighScore::MODE_NAME, 0, nullptr, true, ""},
    {"the name is never answered", Request::Name, -1, StateHighScore::MODE_NAME, 0,
     "TXT_HIGH_SCORE_INTERNET_PROBLEM", false, ""},
};

}  // namespace

TEST_F(HighScoreTest, BuildsOneRowAFrameAndDecidesOnTheFrameTheLastOneExists) {
    named("Ann");
    StateHighScore* s = enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->hasScene());
    for (int frame = 1; frame <= StateHighScore::ROW_COUNT; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_NE(s->rowLabel(frame - 1, 0), nullptr);
        EXPECT_EQ(s->rowLabel(frame, 0), nullptr);
        EXPECT_EQ(s->rowLabel(frame - 1, 0)->string(), std::to_string(frame)) << "the rank";
        EXPECT_EQ(server.lists.size(), frame == StateHighScore::ROW_COUNT ? 1u : 0u);
        if (frame < StateHighScore::ROW_COUNT) tick();
    }
    EXPECT_EQ(s->getPhase(), StateHighScore::PHASE_LIST);
    EXPECT_TRUE(s->isWaiting());
    EXPECT_EQ(s->rowLabel(99, 1)->position().y, StateHighScore::ROW_TOP_Y - 99 * StateHighScore::ROW_HEIGHT);
}

TEST_F(HighScoreTest, WithoutANameItOpensTheNameDialogInsteadOfAsking) {
    named("");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getDialogMode(), StateHighScore::MODE_NAME);
    EXPECT_TRUE(s->isDialogOpen());
    EXPECT_FALSE(s->isWaiting());
    EXPECT_TRUE(s->getEditBox()->isVisible());
    EXPECT_TRUE(server.lists.empty());
    tick(20);  // the panel has come down; the field came with it
    EXPECT_FLOAT_EQ(s->getEditBox()->positionY(),
                    widget("dlgChangeName")->positionY() - StateHighScore::EDIT_BOX_BELOW_PANEL);
}

TEST_F(HighScoreTest, ScoresChangedSinceTheLastPostAreSentFirst) {
    named("Ann");
    m_isSubmitScore = true;
    enterAndBuild();
    EXPECT_EQ(server.updates.size(), 1u);
    EXPECT_TRUE(server.lists.empty());
}

class HighScoreCupTest : public HighScoreTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(HighScoreCupTest, ReportsTheCupCountAndItsAchievementToTheGameServices) {
    const CupCase& c = GetParam();
    m_levelSave = c.levelSave;
    for (int i = 0; i < c.puzzlesCleared; ++i) RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + 3 * i, true);
    m_currentCoin = 1234;
    ASSERT_NE(enter(), nullptr);
    std::vector<std::string> expected;
    if (c.achievement) expected.push_back(std::string("AndroidManager.submitAchievement(\"") + c.achievement + "\")");
    expected.push_back("AndroidManager.updateTopScoreLeaderboard(\"leaderboard_cups\", " + std::to_string(c.cups) + ")");
    expected.push_back("AndroidManager.showLeaderboards()");
    EXPECT_EQ(hostCalls(), expected);
    EXPECT_EQ(cUserProfiles::getInstance()->getScore(0), c.cups);
    EXPECT_EQ(cUserProfiles::getInstance()->getScore(1), 1234);
    EXPECT_EQ(getTrophyHighScore(), c.cups);
}

INSTANTIATE_TEST_SUITE_P(Cups, HighScoreCupTest, ::testing::ValuesIn(kCups));

class HighScoreAnswerTest : public HighScoreTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HighScoreAnswerTest, EachAnswerLeavesTheWaitingLookForTheRightPlace) {
    const AnswerCase& c = GetParam();
    named(c.request == Request::Name ? "" : "Ann");
    m_isSubmitScore = c.request == Request::Scores;
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    if (c.request == Request::Name) {
        type("Bob");
        press("btnConfirm");
        tick(61);  // the name goes a second after the confirmation
        ASSERT_EQ(server.names, std::vector<std::string>{"Bob"});
    }
    EXPECT_TRUE(s->isWaiting());
    const std::size_t lists = server.lists.size(), updates = server.updates.size();
    if (c.code < 0) {
        tick(StateHighScore::ANSWER_TIMEOUT_FRAMES - 2);
        EXPECT_TRUE(s->isWaiting()) << "not before the timeout";
        tick(2);
    } else if (c.request == Request::List) {
        server.lists.back()(listOf(c.code, {{"Zed", 40}, {"Yan", 30}}, 2));
    } else if (c.request == Request::Scores) {
        server.updates.back()(c.code);
    } else {
        server.renames.back()(c.code);
    }
    tick();
    EXPECT_EQ(s->getDialogMode(), c.mode);
    if (c.mode == StateHighScore::MODE_MESSAGE) {
        EXPECT_EQ(s->getMessageSubMode(), c.subMode);
    }
    const char* line = c.mode == StateHighScore::MODE_NAME ? "lbChangeNameError" : "lbChangeNameContent";
    if (c.message) {
        EXPECT_EQ(text(line), cUtils::getText(c.message));
    }
    if (c.errorCode) {
        EXPECT_EQ(text(line), iapError(c.code));
    }
    const std::string next = c.next;
    EXPECT_EQ(server.lists.size(), lists + (next == "list" ? 1 : 0));
    EXPECT_EQ(server.updates.size(), updates + (next == "scores" ? 1 : 0));
    EXPECT_EQ(s->isWaiting(), !next.empty()) << "waiting only for the next request";
    if (next.empty() && c.mode != StateHighScore::MODE_NAME) {
        backKey();
        tick();
        EXPECT_EQ(currentState, STATE_MAIN_MENU) << "the back key leads out";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HighScoreAnswerTest, ::testing::ValuesIn(kAnswers));

TEST_F(HighScoreTest, TheListFillsTheRowsAndColoursThePlayersRank) {
    named("Ann");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(server.lists.size(), 1u);
    server.lists.back()(listOf(0, {{"Zed", 40}, {"Yan", 30}, {"Ann", 20}}, 3));
    tick();
    EXPECT_EQ(s->rowLabel(0, 1)->string(), "Zed");
    EXPECT_EQ(s->rowLabel(0, 2)->string(), "40");
    EXPECT_EQ(s->rowLabel(2, 1)->string(), "Ann");
    EXPECT_EQ(s->rowLabel(3, 1)->string(), "PLAYER") << "a row the server did not send";
    EXPECT_EQ(s->rowLabel(3, 2)->string(), "0");
    const engine::Color3 yellow{255, 255, 0}, white{255, 255, 255};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s->rowLabel(2, c)->color(), yellow);
        EXPECT_EQ(s->rowLabel(1, c)->color(), white);
    }
    EXPECT_EQ(text("lbUserRank"), "3");
    EXPECT_EQ(text("lbUserName"), "Ann");
    EXPECT_FALSE(s->isWaiting());
}

TEST_F(HighScoreTest, RankZeroShowsAQuestionMarkAndARankPastTheListColoursNoRow) {
    named("Ann");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    server.lists.back()(listOf(0, {{"Zed", 40}}, 0));
    tick();
    EXPECT_EQ(text("lbUserRank"), "?");
    server.lists.clear();
    cUserProfiles::getInstance()->setRank(0);
    press("btn_tab_2");
    tick();
    ASSERT_EQ(server.lists.size(), 1u);
    server.lists.back()(listOf(0, {{"Zed", 40}}, 150));
    tick();
    for (int row = 0; row < StateHighScore::ROW_COUNT; ++row)
        EXPECT_EQ(s->rowLabel(row, 1)->color(), (engine::Color3{255, 255, 255})) << row;
    EXPECT_EQ(text("lbUserRank"), "150");
}

TEST_F(HighScoreTest, TheTwoTabsAskForCupsAndForCoinsAndOnlyTheOtherTabSwitches) {
    named("Ann");
    m_currentCoin = 777;
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    auto* tab1 = dynamic_cast<engine::Button*>(widget("btn_tab_1"));
    auto* tab2 = dynamic_cast<engine::Button*>(widget("btn_tab_2"));
    ASSERT_TRUE(tab1 && tab2);
    EXPECT_EQ(tab1->normalImage().name, StateHighScore::TAB_ON);
    server.lists.back()(listOf(0));
    tick();
    EXPECT_EQ(text("lbUserScore"), TextFormat::format(cUtils::getText("TXT_HIGH_SCORE_CURRENT_USER_LEVEL"), {0}));

    press("btn_tab_1");  // already shown
    tick();
    EXPECT_EQ(server.lists.size(), 1u);
    EXPECT_FALSE(s->isWaiting());

    press("btn_tab_2");
    EXPECT_EQ(s->getTab(), StateHighScore::TAB_GOLD);
    EXPECT_EQ(tab1->normalImage().name, StateHighScore::TAB_OFF);
    EXPECT_EQ(tab2->normalImage().name, StateHighScore::TAB_ON);
    EXPECT_EQ(text("[s]SCORE"), cUtils::getText("TXT_LB_GOLD"));
    EXPECT_EQ(cLeaderBoardEx::getInstance()->getTypeScore(), 1);
    EXPECT_TRUE(s->isWaiting());
    tick();
    EXPECT_EQ(server.lists.size(), 2u) << "the next frame asks again, for coins";
    server.lists.back()(listOf(0));
    tick();
    EXPECT_EQ(text("lbUserScore"), TextFormat::format(cUtils::getText("TXT_HIGH_COINS_CURRENT_USER_LEVEL"), {777}))
        << "the coins the screen was entered with";
    press("btn_tab_2");
    tick();
    EXPECT_EQ(server.lists.size(), 2u);
    press("btn_tab_1");
    EXPECT_EQ(text("[s]SCORE"), cUtils::getText("TXT_SCORE"));
    EXPECT_EQ(cLeaderBoardEx::getInstance()->getTypeScore(), 0);
}

TEST_F(HighScoreTest, TheTypedNameIsTrimmedAndCutToTheFieldsLengthBeforeItGoes) {
    named("");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    tick(20);
    type("   \t  ");
    press("btnConfirm");
    tick(120);
    EXPECT_TRUE(server.names.empty()) << "only spaces are no name";
    EXPECT_EQ(text("lbChangeNameError"), cUtils::getText("TXT_HIGH_SCORE_ERROR_NAME_EMPTY"));
    EXPECT_FALSE(s->isWaiting());

    type("  Sunflower Queen of the Lawn  ");
    press("btnConfirm");
    EXPECT_TRUE(s->isWaiting());
    tick(59);
    EXPECT_TRUE(server.names.empty()) << "a second after the confirmation";
    tick(2);
    ASSERT_EQ(server.names.size(), 1u);
    // The field keeps its first 13 characters, spaces included; the name sent is them trimmed.
    EXPECT_EQ(server.names[0], "Sunflower Q");
    server.renames.back()(201);
    tick();
    EXPECT_EQ(cUserProfiles::getInstance()->getUserName(), "Sunflower Q");
    EXPECT_EQ(engine::KeyValueStore::instance().getString("userName", ""), "Sunflower Q") << "saved";
}

TEST_F(HighScoreTest, CancellingTheNameDialogLeavesWithoutANameAndOnlyClosesWithOne) {
    named("");
    ASSERT_NE(enterAndBuild(), nullptr);
    tick(20);
    press("btnCancel");
    tick();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);

    named("Ann");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    server.lists.back()(listOf(0));
    tick();
    press("btnChangeName");
    EXPECT_EQ(s->getDialogMode(), StateHighScore::MODE_NAME);
    EXPECT_EQ(s->getEditBox()->getText(), "Ann") << "the field starts with the name";
    tick(20);
    press("btnCancel");
    tick(20);
    EXPECT_EQ(currentState, STATE_HIGH_SCORE);
    EXPECT_EQ(s->getDialogMode(), StateHighScore::MODE_NONE);
    EXPECT_FALSE(s->isDialogOpen());
    press("btnChangeName");
    tick(20);
    backKey();
    EXPECT_EQ(s->getDialogMode(), StateHighScore::MODE_NONE) << "the back key closes it too";
    tick();
    EXPECT_EQ(currentState, STATE_HIGH_SCORE);
}

TEST_F(HighScoreTest, BackDoesNothingUntilTheRowsExist) {
    named("Ann");
    StateHighScore* s = enter();
    ASSERT_NE(s, nullptr);
    tick(50);
    backKey();
    press("btnBack");
    tick();
    EXPECT_EQ(currentState, STATE_HIGH_SCORE);
    tick(60);
    server.lists.back()(listOf(0));
    tick();
    press("btnBack");
    tick();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

TEST_F(HighScoreTest, AnAnswerAfterThePlayerLeftIsDropped) {
    named("Ann");
    ASSERT_NE(enterAndBuild(), nullptr);
    ASSERT_EQ(server.lists.size(), 1u);
    tick(StateHighScore::ANSWER_TIMEOUT_FRAMES);  // the waiting ends: no connection
    backKey();
    tick(2);
    ASSERT_EQ(currentState, STATE_MAIN_MENU);
    ASSERT_EQ(screen(), nullptr);
    logs.clear();
    server.lists.back()(listOf(0, {{"Zed", 40}}, 1));
    tick();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

TEST_F(HighScoreTest, AnAnswerAfterTheTimeoutIsDroppedAndALaterRequestStillWorks) {
    named("Ann");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    tick(StateHighScore::ANSWER_TIMEOUT_FRAMES + 1);
    ASSERT_EQ(s->getDialogMode(), StateHighScore::MODE_MESSAGE);
    LeaderBoardTransport::ListDone late = server.lists.back();
    press("btnConfirm");  // check the connection again: a new request
    ASSERT_EQ(server.lists.size(), 2u);
    late(listOf(0, {{"Old", 1}}, 1));
    tick();
    EXPECT_TRUE(s->isWaiting()) << "the old answer is not the one awaited";
    server.lists.back()(listOf(0, {{"New", 2}}, 1));
    tick();
    EXPECT_EQ(s->rowLabel(0, 1)->string(), "New");
    EXPECT_FALSE(s->isWaiting());
}

TEST_F(HighScoreTest, AScreenWhoseSceneCannotBeBuiltLeavesByTheBackKey) {
    TempDir broken;
    std::filesystem::create_directories(broken.file("publish"));
    writeAll(broken.file("publish/scLeaderBoard.json"), "{\"type\": \"scene\", \"root\": ");
    std::vector<std::string> paths = engine::FileUtils::instance().searchPaths();
    paths.insert(paths.begin(), broken.path());
    engine::FileUtils::instance().setSearchPaths(paths);
    engine::FileUtils::instance().purgeCachedEntries();
    StateHighScore* s = enter();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasScene());
    EXPECT_TRUE(logs.contains("the back key leaves the screen"));
    tick(200);
    EXPECT_TRUE(server.lists.empty());
    backKey();
    tick(2);
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

namespace {

struct NameCase {
    const char* typed;
    const char* sent;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

const NameCase kNames[] = {
    {"Ann", "Ann"},
    {"  Ann  ", "Ann"},
    {"\tAnn\n", "Ann"},
    {"A\x01n\x7fn", "Ann"},
    {"", ""},
    {"     ", ""},
    {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM"},
    {"Twelve chars X", "Twelve chars"},  // the cut leaves no space at the end
    {"\xc3\xa9l\xc3\xa9onore-de-la-haie", "\xc3\xa9l\xc3\xa9onore-de-l"},
    {"bad\xff\xfe" "bytes", "badbytes"},
};

}  // namespace

class HighScoreNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HighScoreNameTest, CleansTheTypedName) {
    EXPECT_EQ(StateHighScore::cleanName(GetParam().typed, cEditBox::DEFAULT_MAX_LENGTH), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Names, HighScoreNameTest, ::testing::ValuesIn(kNames));

TEST_F(HighScoreTest, ConfirmingASendErrorSendsTheScoresAgainWithTheMessageStillUp) {
    named("Ann");
    m_isSubmitScore = true;
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(server.updates.size(), 1u);
    server.updates.back()(500);
    tick(20);
    ASSERT_EQ(s->getDialogMode(), StateHighScore::MODE_MESSAGE);
    EXPECT_EQ(text("lbChangeNameContent"), iapError(500));
    press("btnConfirm");
    EXPECT_EQ(server.updates.size(), 2u);
    EXPECT_EQ(s->getDialogMode(), StateHighScore::MODE_MESSAGE) << "the message stays while the scores go again";
    EXPECT_TRUE(s->isWaiting());
    server.updates.back()(201);
    tick();
    EXPECT_EQ(server.lists.size(), 1u) << "then the list is asked for";
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -1), m_currentCoin) << "the coins are saved";
}
