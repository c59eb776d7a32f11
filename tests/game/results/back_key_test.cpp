// The device's back key in every situation of a level, in the order the
// level checks them, and the one pause menu: never a second one, and closing
// never reaches a menu that is gone.

#include <ostream>
#include <string>

#include "game/states/cDialogEquip.h"
#include "game/states/cDialogNewInfo.h"
#include "results_test_env.h"

namespace {

enum class Situation {
    NoLivesNotice,    // the confirm dialog's no-lives notice is up
    InformationCard,  // the information card is up (the level paused for it)
    Shop,             // the shop is open over the fight
    WonThroughPanel,  // won, the win dialog came after the new item's announcement
    WonDirectly,      // won, the win dialog came at once
    WonAfterTheCars,  // won, the win dialog came once the last car had turned into coins
    Lost,
    PauseMenuOpen,
    Loadout,        // the loadout dialog, before the fight
    IconOnTheLawn,  // won, the new item's icon waits to be tapped
    Battle,
};

enum class Outcome {
    HidesTheNotice,
    HidesTheCard,
    Nothing,
    MainMenu,  // through the loading state, with an interstitial
    ClosesThePauseMenu,
    OpensThePauseMenu,
    ClosesTheShop,  // the shop takes the key and hands the running fight back
};

struct BackCase {
    const char* name;
    Situation situation;
    Outcome outcome;
};

void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

const BackCase kCases[] = {
    {"NoLivesNoticeHides", Situation::NoLivesNotice, Outcome::HidesTheNotice},
    {"InformationCardHidesAndTheFightRuns", Situation::InformationCard, Outcome::HidesTheCard},
    {"ShopClosesAndTheFightRunsWithNoMenuOverIt", Situation::Shop, Outcome::ClosesTheShop},
    {"WonThroughTheWinPanelLeaves", Situation::WonThroughPanel, Outcome::MainMenu},
    {"WonDirectlyDoesNothing", Situation::WonDirectly, Outcome::Nothing},
    {"WonAfterTheCarsDoesNothing", Situation::WonAfterTheCars, Outcome::Nothing},
    {"LostLeaves", Situation::Lost, Outcome::MainMenu},
    {"PauseMenuCloses", Situation::PauseMenuOpen, Outcome::ClosesThePauseMenu},
    {"LoadoutOpensThePauseMenuBeforeTheFight", Situation::Loadout, Outcome::OpensThePauseMenu},
    {"IconOnTheLawnOpensThePauseMenu", Situation::IconOnTheLawn, Outcome::OpensThePauseMenu},
    {"BattleOpensThePauseMenu", Situation::Battle, Outcome::OpensThePauseMenu},
};

constexpr int kPresetNoLives = 27;

}  // namespace

class BackKey : public ResultsTest, public ::testing::WithParamInterface<BackCase> {
  protected:
    StateGamePlay* arrange(Situation situation) {
        switch (situation) {
            case Situation::NoLivesNotice: {
                StateGamePlay* level = fight(8, 8);
                spendLivesDownTo(0);
                level->showIGM(true);
                level->handleIGMTouch(cDialogIGM::ANSWER_RESTART);
                EXPECT_TRUE(confirmShows(level, kPresetNoLives));
                return level;
            }
            case Situation::InformationCard: {
                StateGamePlay* level = fight(2, 2);
                tickUntil([level] { return level->m_infoIndex != -1; }, 200);
                m_isIGM = true;  // as the information button pauses the level
                level->m_dialogNewInfo->show(level->m_infoIndex, level);
                waitShown(level->m_dialogNewInfo.get());
                return level;
            }
            case Situation::Shop: {
                StateGamePlay* level = fight(8, 8);
                level->showCoinShop();  // as the shop button opens it
                EXPECT_TRUE(m_isIGM && m_isInShop);
                waitShown(level->m_shopManager.get());
                return level;
            }
            case Situation::WonThroughPanel: {
                StateGamePlay* level = fight(7, 7);
                sendCarsAway(level);
                win(level);
                tapNewItemIcon(level);
                tapOn(level->m_dialogNewItem.get(), "btnOK");
                tickUntil([level] { return level->m_dialogWin->parent() != nullptr; }, 60);
                tickUntil([level] { return level->m_dialogNewItem->parent() == nullptr; }, 60);
                return level;
            }
            case Situation::WonDirectly: {
                StateGamePlay* level = fight(8, 8);
                sendCarsAway(level);
                win(level);
                return level;
            }
            case Situation::WonAfterTheCars: {
                StateGamePlay* level = fight(8, 8);
                win(level);
                tickUntil([level] { return level->m_dialogWin->parent() != nullptr; }, 400);
                return level;
            }
            case Situation::Lost: {
                StateGamePlay* level = fight(8, 8);
                lose(level);
                return level;
            }
            case Situation::PauseMenuOpen: {
                StateGamePlay* level = fight(8, 8);
                level->showIGM(true);
                return level;
            }
            case Situation::Loadout: {
                StateGamePlay* level = enterLevel(16, 16);
                tickUntil([level] { return cDialogEquip::getInstance()->parent() == level; }, 400);
                return level;
            }
            case Situation::IconOnTheLawn: {
                StateGamePlay* level = fight(7, 7);
                sendCarsAway(level);
                win(level);
                return level;
            }
            case Situation::Battle:
                return fight(8, 8);
        }
        return nullptr;
    }
};

TEST_P(BackKey, ActsOnTheFirstSituationThatApplies) {
    const BackCase& c = GetParam();
    StateGamePlay* level = arrange(c.situation);
    ASSERT_NE(level, nullptr);
    const int menusBefore = pauseMenus(level);
    const bool winShown = level->m_dialogWin->parent() != nullptr;
    hostCalls();

    pressBack();

    const bool leaving = currentState == STATE_LOADING_GAMEPLAY;
    EXPECT_EQ(leaving, c.outcome == Outcome::MainMenu);
    if (leaving) {
        EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
        EXPECT_EQ(callsTo(hostCalls(), "GameActivity.showInterstitialAdmob").size(), 1u);
        tick(5);
        return;
    }
    switch (c.outcome) {
        case Outcome::HidesTheNotice:
            EXPECT_FALSE(level->m_dialogConfirm->isVisible());
            EXPECT_EQ(pauseMenus(level), 1) << "the menu it came from is still there";
            break;
        case Outcome::HidesTheCard:
            EXPECT_FALSE(m_isIGM) << "the fight runs again";
            EXPECT_TRUE(isPlaying("hideBtnInfo"));
            tick(30);
            EXPECT_EQ(level->m_dialogNewInfo->parent(), nullptr);
            EXPECT_EQ(pauseMenus(level), 0);
            break;
        case Outcome::Nothing:
            EXPECT_EQ(pauseMenus(level), 0);
            EXPECT_EQ(level->m_dialogWin->parent() != nullptr, winShown);
            break;
        case Outcome::ClosesTheShop:
            tickUntil([level] { return level->m_shopManager->parent() == nullptr; }, 30);  // its hide
            EXPECT_EQ(level->m_shopManager->parent(), nullptr);
            EXPECT_FALSE(level->m_shopManager->isOpenningVideoTab);
            EXPECT_FALSE(m_isInShop);
            EXPECT_FALSE(m_isIGM) << "the fight runs again";
            tick(30);
            EXPECT_EQ(pauseMenus(level), 0);
            break;
        case Outcome::ClosesThePauseMenu:
            EXPECT_EQ(level->m_dialogIGM, nullptr);
            EXPECT_FALSE(m_isIGM);
            tick(30);
            EXPECT_EQ(pauseMenus(level), 0);
            break;
        case Outcome::OpensThePauseMenu:
            EXPECT_EQ(menusBefore, 0);
            ASSERT_NE(level->m_dialogIGM, nullptr);
            EXPECT_EQ(pauseMenus(level), 1);
            EXPECT_TRUE(m_isIGM);
            pressBack();
            EXPECT_EQ(level->m_dialogIGM, nullptr) << "the key again closes it";
            tick(30);
            EXPECT_EQ(pauseMenus(level), 0);
            break;
        case Outcome::MainMenu:
            break;
    }
    if (c.situation == Situation::NoLivesNotice) {
        tick(10);
        EXPECT_EQ(currentState, STATE_GAME_PLAY) << "the notice's answer is not given";
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, BackKey, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

// While the icon waits on the lawn the level is over, yet the back key, the
// pause button and a return from the background all open the pause menu.
TEST_F(ResultsTest, NoSecondPauseMenuOpensOverTheIconAndResumingClosesTheOnlyOne) {
    StateGamePlay* level = fight(7, 7);
    sendCarsAway(level);
    win(level);
    pressBack();
    cDialogIGM* menu = level->m_dialogIGM;
    ASSERT_NE(menu, nullptr);
    isInterrupt = true;  // back from the background
    tick();
    level->showIGM(true);  // the pause button
    EXPECT_EQ(pauseMenus(level), 1);
    EXPECT_EQ(level->m_dialogIGM, menu);

    waitShown(menu);
    tapOn(menu, "btnResume");
    EXPECT_EQ(level->m_dialogIGM, nullptr);
    EXPECT_FALSE(m_isIGM);
    tick(30);
    EXPECT_EQ(pauseMenus(level), 0);
    EXPECT_TRUE(cDialogNewItem::isNewItemDropped()) << "the icon still waits";
    pressBack();
    EXPECT_EQ(pauseMenus(level), 1) << "and the key opens a menu again";
}

TEST_F(ResultsTest, AMenuTakenAwayWithoutClosingIsForgottenAndNeverReachedAgain) {
    StateGamePlay* level = fight(8, 8);
    pressBack();
    cDialogIGM* menu = level->m_dialogIGM;
    ASSERT_NE(menu, nullptr);
    menu->removeFromParent();
    tick();  // the menu is gone
    EXPECT_EQ(level->m_dialogIGM, nullptr);
    pressBack();  // the level is still paused: the key closes what is not there
    level->showIGM(false);
    tick();
    EXPECT_EQ(pauseMenus(level), 0);
    m_isIGM = false;
    pressBack();
    EXPECT_EQ(pauseMenus(level), 1) << "a fresh menu";
}
