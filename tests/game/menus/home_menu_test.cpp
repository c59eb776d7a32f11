// The home menu: its entry, its router, its code-entry dialog, its back key.

#include <climits>
#include <ostream>

#include "core/cUserProfiles.h"
#include "core/igp/cIGPFeatures.h"
#include "engine/ui/edit_box.h"
#include "menus_test_env.h"

class HomeMenuTest : public MenuTest {
  protected:
    static engine::EditBox* field(cDialogPromotion* d) { return d->getEditBox()->getEditBox(); }
    static int childCount(engine::Node* parent, engine::Node* child) {
        int n = 0;
        for (engine::Node* c : parent->children()) n += c == child;
        return n;
    }
    // The home menu with its code dialog open, the dialog shown.
    cDialogPromotion* openCodeDialog(StateInitMainMenu* menu, const char* button) {
        menu->routeButton(button);
        tick(kDialogTicks);
        return menu->getPromotionDialog();
    }
};

TEST_F(HomeMenuTest, TheEntryShowsOnlyTheButtonsThisMenuAnswers) {
    m_currentCoin = 77;
    StateInitMainMenu* menu = enterHomeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_gameMode, GAME_MODE_CLASSIC);
    engine::Widget* main = menu->getMainWidget();
    EXPECT_EQ(labelText(main, "lbCoin"), "77");
    for (const char* name : {"btnPlay", "btnPuzzle", "btnSetting", "btnLike"}) EXPECT_TRUE(visible(main, name)) << name;
    for (const char* name : {"btnEndless", "btnShop", "btnLaboratory", "btnMailbox", "btnLeaderBoard", "btnAdColony"})
        EXPECT_FALSE(visible(main, name)) << name << " does nothing here";
    EXPECT_FALSE(menu->settings().widget()->isVisible());
    EXPECT_EQ(menu->getFeaturedGames()->parent(), nullptr);
    EXPECT_EQ(menu->getConfirmDialog()->parent(), nullptr) << "no question at entry";
    EXPECT_EQ(errorLines(), "");
}

enum class HomeOutcome { State, Confirm, CodeDialog, HostCall, Settings, ClickOnly };

struct HomeRoute {
    const char* name;
    int levelSave;
    HomeOutcome outcome;
    int value;             // the state, the confirm preset, the code dialog's type
    const char* hostCall;  // for HostCall
    int clicks;            // the clicks it plays
};
void PrintTo(const HomeRoute& c, std::ostream* os) {
    *os << c.name << " at level " << c.levelSave;
}

class HomeMenuRouter : public HomeMenuTest, public ::testing::WithParamInterface<HomeRoute> {};

TEST_P(HomeMenuRouter, EachNameReachesItsTargetOrNotice) {
    const HomeRoute& c = GetParam();
    m_levelSave = c.levelSave;
    m_currentCoin = 100;
    StateInitMainMenu* menu = enterHomeMenu();
    ASSERT_NE(menu, nullptr);
    m_game_speed = 2;
    hostCalls();
    const int before = clicks();
    menu->routeButton(c.name);
    EXPECT_EQ(clicks() - before, c.clicks);
    const std::vector<std::string> calls = hostCalls();
    switch (c.outcome) {
        case HomeOutcome::State:
            tick();
            EXPECT_EQ(currentState, c.value);
            break;
        case HomeOutcome::Confirm:
            ASSERT_EQ(shownConfirm(menu), menu->getConfirmDialog()) << "the menu's one confirm dialog";
            EXPECT_EQ(menu->getConfirmDialog()->getType(), c.value);
            break;
        case HomeOutcome::CodeDialog:
            ASSERT_EQ(menu->getPromotionDialog()->parent(), menu);
            EXPECT_EQ(menu->getPromotionDialog()->getType(), c.value);
            break;
        case HomeOutcome::HostCall:
            EXPECT_EQ(callsTo(calls, c.hostCall).size(), 1u) << ::testing::PrintToString(calls);
            EXPECT_EQ(m_currentCoin, 100) << "no reward here";
            break;
        case HomeOutcome::Settings:
            EXPECT_TRUE(menu->settings().isOpen());
            break;
        case HomeOutcome::ClickOnly:
            tick();
            EXPECT_EQ(currentState, STATE_INIT_MAIN_MENU);
            EXPECT_EQ(shownConfirm(menu), nullptr);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, HomeMenuRouter,
    ::testing::Values(HomeRoute{"btnPlay", 1, HomeOutcome::State, STATE_MAIN_MENU, nullptr, 1},
                      HomeRoute{"btnSetting", 1, HomeOutcome::Settings, 0, nullptr, 1},
                      HomeRoute{"btnClose", 1, HomeOutcome::ClickOnly, 0, nullptr, 1},
                      HomeRoute{"btnLike", 1, HomeOutcome::HostCall, 0, "AndroidManager.openUrl", 1},
                      HomeRoute{"btnBack", 1, HomeOutcome::ClickOnly, 0, nullptr, 1},
                      HomeRoute{"btnOK", 1, HomeOutcome::ClickOnly, 0, nullptr, 1},
                      HomeRoute{"btnRating", 1, HomeOutcome::HostCall, 0, "AndroidManager.rateApp", 0},
                      HomeRoute{"btnFanpage", 1, HomeOutcome::HostCall, 0, "AndroidManager.openUrl", 1},
                      HomeRoute{"btnCommunity", 1, HomeOutcome::HostCall, 0, "AndroidManager.openUrl", 1},
                      HomeRoute{"btnPuzzle", 5, HomeOutcome::Confirm, 3, nullptr, 1},
                      HomeRoute{"btnPuzzle", 6, HomeOutcome::State, STATE_LEVEL_SELECT, nullptr, 1},
                      HomeRoute{"btnResetData", 1, HomeOutcome::Confirm, 5, nullptr, 1},
                      HomeRoute{"btnPromotionCode", 1, HomeOutcome::CodeDialog, cDialogPromotion::TYPE_PROMOTION,
                                nullptr, 1},
                      HomeRoute{"btnRestore", 1, HomeOutcome::CodeDialog, cDialogPromotion::TYPE_RESTORE, nullptr,
                                1}));

TEST_F(HomeMenuTest, PlayResetsTheSpeedAndThePuzzleOpensInPuzzleMode) {
    m_game_speed = 2;
    enterHomeMenu()->routeButton("btnPlay");
    EXPECT_EQ(m_game_speed, 1);
    m_levelSave = 6;
    tick();
    enterHomeMenu()->routeButton("btnPuzzle");
    EXPECT_EQ(m_gameMode, GAME_MODE_PUZZLE);
}

TEST_F(HomeMenuTest, ACodeSentWithNoServiceEndsWithTheConnectionNoticeAndTheBackKeyWorks) {
    StateInitMainMenu* menu = enterHomeMenu();
    cDialogPromotion* code = openCodeDialog(menu, "btnPromotionCode");
    field(code)->setText("FREECOINS");
    tapOn(code, "btnYes");
    EXPECT_TRUE(code->isRequesting());
    backKey();
    EXPECT_EQ(code->parent(), menu) << "the key waits while the code is sent";
    tick(61);
    EXPECT_FALSE(code->isRequesting());
    EXPECT_EQ(code->getWaitingDialog()->parent(), nullptr) << "the waiting indicator goes";
    cDialogConfirm* notice = shownConfirm(menu);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getType(), 12);
    EXPECT_EQ(labelText(notice, "lbContent"), cUtils::getText("TXT_REWARD_CONNECT"));

    backKey();  // the code dialog first ...
    tick(kDialogTicks);
    EXPECT_EQ(code->parent(), nullptr);
    backKey();  // ... then the notice
    tick(kDialogTicks);
    EXPECT_EQ(notice->parent(), nullptr);
    backKey();  // then the featured games
    EXPECT_EQ(menu->getFeaturedGames()->parent(), menu);
}

TEST_F(HomeMenuTest, AnEmptyCodeHasItsOwnText) {
    StateInitMainMenu* menu = enterHomeMenu();
    cDialogPromotion* code = openCodeDialog(menu, "btnRestore");
    tapOn(code, "btnYes");
    cDialogConfirm* notice = shownConfirm(menu);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(labelText(notice, "lbContent"), cUtils::getText("TXT_GIFT_CODE_EMPTY"));
    EXPECT_NE(labelText(notice, "lbContent"), cUtils::getText("TXT_REWARD_CONNECT"));
    menu->onRestoreError(0);
    EXPECT_EQ(notice->getType(), 9);
    EXPECT_EQ(labelText(notice, "lbContent"), cUtils::getText("TXT_REWARD_FAIL"));
}

TEST_F(HomeMenuTest, ADialogShownAgainIsAttachedOnceAboveWhatTheMenuHolds) {
    StateInitMainMenu* menu = enterHomeMenu();
    cDialogPromotion* code = openCodeDialog(menu, "btnPromotionCode");
    openCodeDialog(menu, "btnRestore");
    EXPECT_EQ(childCount(menu, code), 1);
    menu->onPromotionError(0);
    menu->onPromotionError(117);
    cDialogConfirm* notice = menu->getConfirmDialog();
    EXPECT_EQ(childCount(menu, notice), 1);
    EXPECT_GT(notice->arrivalOrder(), code->arrivalOrder());
    openCodeDialog(menu, "btnPromotionCode");
    EXPECT_GT(code->arrivalOrder(), notice->arrivalOrder()) << "reopened, it comes on top";
    EXPECT_EQ(childCount(menu, code), 1);
}

TEST_F(HomeMenuTest, CodeAndRestoreAnswersAreHeldWithinBounds) {
    m_currentCoin = 100;
    StateInitMainMenu* menu = enterHomeMenu();
    menu->onPromotionSuccess(-50);
    EXPECT_EQ(m_currentCoin, 100);
    menu->onPromotionSuccess(INT_MAX);
    const int most = m_currentCoin;
    EXPECT_GT(most, 100);
    menu->onPromotionSuccess(INT_MAX);
    EXPECT_EQ(m_currentCoin, most) << "the sum stops instead of wrapping";
    EXPECT_EQ(menu->getConfirmDialog()->getType(), 8);
    menu->onRestoreSuccess("", "Pat", 12, 900);
    EXPECT_EQ(m_levelSave, 12);
    EXPECT_EQ(m_currentCoin, 900);
    EXPECT_EQ(cUserProfiles::getInstance()->getUserName(), "Pat");
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbTotalCup"), "11");
    EXPECT_EQ(labelText(menu->getConfirmDialog(), "lbContent"),
              TextFormat::format(cUtils::getText("TXT_RESTORE_SUCCESS"), {"Pat", 12, 900}));
    menu->onRestoreSuccess("", nullptr, -3, -1);
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_currentCoin, 0);
}

TEST_F(HomeMenuTest, TheBackKeyTogglesTheFeaturedGamesWhoseExitEndsTheGame) {
    StateInitMainMenu* menu = enterHomeMenu();
    backKey();
    cIGPFeatures* features = menu->getFeaturedGames();
    EXPECT_EQ(features->parent(), menu);
    tick(kDialogTicks);
    backKey();
    tick(kDialogTicks);
    EXPECT_EQ(features->parent(), nullptr) << "a second press closes it";
    EXPECT_EQ(currentState, STATE_INIT_MAIN_MENU);

    backKey();
    tick(kDialogTicks);
    tapOn(features, "btn_exit");
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr) << "its exit answer ends the game";
}

TEST_F(HomeMenuTest, DecliningTheUpdateOnlyClosesTheQuestion) {
    StateInitMainMenu* menu = enterHomeMenu();
    const int before = clicks();
    menu->handleUpdateNewVersion(cDialogConfirm::ANSWER_NO);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
    tick();
    EXPECT_EQ(currentState, STATE_INIT_MAIN_MENU);
}

TEST_F(HomeMenuTest, ResetDataForgetsTheProgressAndTheEndlessRunButNotTheCoins) {
    m_levelSave = 18;
    m_currentCoin = 640;
    m_levelEndlessSave = 5;
    StateInitMainMenu* menu = enterHomeMenu();
    menu->routeButton("btnResetData");
    ASSERT_EQ(menu->getConfirmDialog()->zOrder(), StateInitMainMenu::RESET_QUESTION_Z);
    tick(kDialogTicks);
    tapOn(menu->getConfirmDialog(), "btnYes");
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_EQ(m_currentCoin, 640);
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbCoin"), "640");
}
