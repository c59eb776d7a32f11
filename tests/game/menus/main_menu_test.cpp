// The main menu: its entry, its router and its handlers, in the running game.

#include <functional>
#include <ostream>

#include "core/MessageAlert.h"
#include "engine/sprite.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "game/meta/cLaboratory.h"
#include "game/meta/cMail.h"
#include "game/meta/cMailBox.h"
#include "game/states/cDialogContinueEndless.h"
#include "social/LivesBox.h"
#include "menus_test_env.h"

namespace {

const char* stepName(StateMainMenu::EntryStep step) {
    static const char* const names[] = {
        "EnterLayer",    "Background",        "LoadScene",     "MainWidget",         "CupCount",
        "CoinLabel",     "HideGiftCode",      "FreeCoinDialog", "SettingsPanel",     "SettingsTimelines",
        "CrossPromotion", "MenuTimelines",    "Music",         "TouchOn",            "LanguageBoxes",
        "NewVersionQuestion", "FetchMail",    "ScheduleFrame", "BackKey",            "FeaturedGames",
        "Badges",        "VideoOffer",        "EntryCount",    "SocialButtons",      "SlideButtons",
        "LivesWidgets",  "ShopClosedListener"};
    static_assert(sizeof(names) / sizeof(names[0]) == StateMainMenu::ENTRY_STEPS);
    return names[static_cast<int>(step)];
}

// A menu that notes its entry's steps as they come.
class StepRecordingMenu : public StateMainMenu {
  public:
    std::vector<EntryStep> steps;

  protected:
    void onEntryStep(EntryStep step) override { steps.push_back(step); }
};

}  // namespace

class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, TheEntryRunsEveryStepOnceInItsOrder) {
    auto* menu = engine::makeAutoreleased<StepRecordingMenu>();
    engine::Director::instance().runningScene()->addChild(menu);
    ASSERT_EQ(menu->steps.size(), static_cast<size_t>(StateMainMenu::ENTRY_STEPS));
    for (int i = 0; i < StateMainMenu::ENTRY_STEPS; ++i)
        EXPECT_EQ(menu->steps[i], static_cast<StateMainMenu::EntryStep>(i)) << stepName(menu->steps[i]);
    menu->removeFromParent();
    EXPECT_EQ(errorLines(), "");
}

// What each step leaves once the whole entry has run: the save to start from,
// and the check.
struct EntryCase {
    StateMainMenu::EntryStep step;
    std::function<void()> prepare;
    std::function<void(MainMenuTest&, StateMainMenu*)> check;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << stepName(c.step);
}

class MainMenuEntry : public MainMenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MainMenuEntry, LeavesWhatItsStepPromises) {
    if (GetParam().prepare) GetParam().prepare();
    cSoundManagement::GetInstance()->stopMusic();
    recorder().clearCalls();
    StateMainMenu* menu = enterMainMenu();
    ASSERT_NE(menu, nullptr);
    GetParam().check(*this, menu);
    EXPECT_EQ(errorLines(), "");
}

using Step = StateMainMenu::EntryStep;
INSTANTIATE_TEST_SUITE_P(
    Steps, MainMenuEntry,
    ::testing::Values(
        EntryCase{Step::EnterLayer, [] { m_gameMode = GAME_MODE_PUZZLE; },
                  [](MainMenuTest&, StateMainMenu*) { EXPECT_EQ(m_gameMode, GAME_MODE_CLASSIC); }},
        EntryCase{Step::Background, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      auto* bg = dynamic_cast<engine::Sprite*>(m->children().front());
                      ASSERT_NE(bg, nullptr) << "the background lies under everything";
                      EXPECT_EQ(bg->anchor(), engine::Vec2(0, 0));
                  }},
        EntryCase{Step::CupCount,
                  [] {
                      m_levelSave = 12;  // 11 won ...
                      for (int p : {0, 4, 29}) RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + p, true);  // ... and 3 puzzles
                  },
                  [](MainMenuTest&, StateMainMenu* m) { EXPECT_EQ(labelText(m->getMainWidget(), "lbTotalCup"), "14"); }},
        EntryCase{Step::CoinLabel, [] { m_currentCoin = 345; },
                  [](MainMenuTest&, StateMainMenu* m) { EXPECT_EQ(labelText(m->getMainWidget(), "lbCoin"), "345"); }},
        EntryCase{Step::HideGiftCode, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) { EXPECT_FALSE(visible(m->getMainWidget(), "btnGiftCode")); }},
        EntryCase{Step::SettingsPanel,
                  [] {
                      m_musicVolumn = 40;
                      m_soundVolumn = 70;
                  },
                  [](MainMenuTest&, StateMainMenu* m) {
                      engine::Widget* panel = m->settings().widget();
                      ASSERT_NE(panel, nullptr);
                      EXPECT_FALSE(panel->isVisible());
                      EXPECT_FALSE(engine::findWidgetByName(panel, "btnUpdate")->isVisible())
                          << "no newer version is ever known";
                      EXPECT_EQ(engine::findWidgetAs<engine::Slider>(panel, "slideMusic")->percent(), 40);
                      EXPECT_EQ(engine::findWidgetAs<engine::Slider>(panel, "sliderSound")->percent(), 70);
                      EXPECT_EQ(labelText(panel, "lbVersion"), TextFormat::format(cUtils::getText("TXT_VERSION"), {""}));
                  }},
        EntryCase{Step::CrossPromotion, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      ASSERT_NE(m->getCrossPromotion(), nullptr);
                      EXPECT_EQ(m->getCrossPromotion()->parent(), m);
                      EXPECT_EQ(m->getCrossPromotion()->zOrder(), 99999);
                      EXPECT_FALSE(m->getCrossPromotion()->isVisible());
                  }},
        EntryCase{Step::Music, nullptr,
                  [](MainMenuTest& t, StateMainMenu*) {
                      EXPECT_EQ(t.recorder().callsOf(engine::AudioCallKind::PlayMusic).size(), 1u);
                      EXPECT_EQ(cSoundManagement::GetInstance()->getCurrentMusic(), MUSIC_MENU);
                  }},
        EntryCase{Step::LanguageBoxes, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      ASSERT_NE(m->settings().languageBox(0), nullptr);
                      EXPECT_TRUE(m->settings().languageBox(0)->isSelected());
                  }},
        EntryCase{Step::FeaturedGames, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      ASSERT_NE(m->getFeaturedGames(), nullptr);
                      EXPECT_EQ(m->getFeaturedGames()->parent(), nullptr) << "kept, not shown";
                  }},
        EntryCase{Step::Badges,
                  [] {
                      m_isEatRawItem = true;
                      m_raw_items_number[0] = m_raw_items_number[1] = 3;
                  },
                  [](MainMenuTest&, StateMainMenu* m) {
                      EXPECT_TRUE(visible(m->getMainWidget(), "btnLaboratory"));
                      EXPECT_TRUE(visible(engine::findWidgetByName(m->getMainWidget(), "btnLaboratory"),
                                          "iconNotification"));
                      EXPECT_FALSE(visible(engine::findWidgetByName(m->getMainWidget(), "btnMailbox"),
                                           "iconNotification"))
                          << "no mail has come";
                  }},
        EntryCase{Step::Badges,
                  [] {
                      cMailBox::GetInstance()->addMail(std::make_unique<cMail>(
                          cMail::TYPE_GIFT, R"({"coin": 100})", 1700000000, cMail::STATUS_NEW, ""));
                  },
                  [](MainMenuTest&, StateMainMenu* m) {
                      EXPECT_TRUE(visible(engine::findWidgetByName(m->getMainWidget(), "btnMailbox"),
                                          "iconNotification"))
                          << "a new mail";
                  }},
        EntryCase{Step::LivesWidgets, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      engine::Widget* cups = engine::findWidgetByName(m->getMainWidget(), "lbTotalCup");
                      engine::Widget* lives = engine::findWidgetByName(m->getMainWidget(), "LivesCounter");
                      ASSERT_NE(lives, nullptr);
                      EXPECT_EQ(lives->parent(), cups->parent()) << "beside the cups";
                      EXPECT_GT(lives->worldContentRect().minX(), cups->parentWidget()->worldContentRect().maxX());
                      bool inbox = false;
                      for (engine::Node* c : cups->parent()->children()) inbox |= dynamic_cast<LivesBox*>(c) != nullptr;
                      EXPECT_TRUE(inbox);
                  }},
        EntryCase{Step::VideoOffer, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) { EXPECT_TRUE(visible(m->getMainWidget(), "btnAdColony")); }},
        EntryCase{Step::EntryCount, [] { m_userPlayGame = 19; },
                  [](MainMenuTest& t, StateMainMenu* m) {
                      EXPECT_EQ(m_userPlayGame, 20);
                      EXPECT_EQ(t.store().getInt("userPlayGame", -1), 20);
                      cDialogConfirm* ask = shownConfirm(m);
                      ASSERT_NE(ask, nullptr) << "the 20th entry asks for a rating";
                      EXPECT_EQ(ask->getType(), 24);
                      EXPECT_EQ(ask->zOrder(), StateMainMenu::DIALOG_Z);
                  }},
        EntryCase{Step::SocialButtons, nullptr,
                  [](MainMenuTest&, StateMainMenu* m) {
                      ASSERT_NE(m->getFacebookConnect(), nullptr);
                      EXPECT_TRUE(m->getFacebookConnect()->isVisible()) << "signed out: the sign-in button";
                      EXPECT_FALSE(m->getFacebookLogout()->isVisible());
                      EXPECT_EQ(m->getFacebookConnect()->position(), engine::Vec2(409, 38));
                      EXPECT_EQ(m->getFacebookLogout()->position(), engine::Vec2(409, 38));
                  }},
        EntryCase{Step::SlideButtons, nullptr,
                  [](MainMenuTest& t, StateMainMenu* m) {
                      engine::Widget* play = engine::findWidgetByName(m->getMainWidget(), "btnPlay");
                      engine::Widget* like = engine::findWidgetByName(m->getMainWidget(), "btnLike");
                      const engine::Vec2 like0 = centreOf(like);
                      t.tick(MenuTest::kSlideTicks);
                      // The four sit in one group, which has slid from the origin.
                      engine::Node* group = play->parent();
                      EXPECT_NE(group, m->getMainWidget());
                      for (const char* name : {"btnPuzzle", "btnEndless", "btnShop"})
                          EXPECT_EQ(engine::findWidgetByName(m->getMainWidget(), name)->parent(), group) << name;
                      EXPECT_EQ(group->position(), engine::Vec2(0, StateMainMenu::SLIDE_UP));
                      EXPECT_EQ(centreOf(like), like0) << "only the four mode buttons slide";
                  }},
        EntryCase{Step::ShopClosedListener, nullptr, [](MainMenuTest&, StateMainMenu* m) {
                      m->routeButton("btnShop");
                      ASSERT_NE(m->getShop(), nullptr);
                      engine::Director::instance().eventDispatcher().dispatchCustom("SHOP_CLOSED");
                      EXPECT_EQ(m->getShop(), nullptr);
                  }}));

TEST_F(MainMenuTest, MusicThatPlaysAlreadyGoesOn) {
    cSoundManagement::GetInstance()->playMusic(MUSIC_MENU);
    recorder().clearCalls();
    enterMainMenu();
    EXPECT_TRUE(recorder().callsOf(engine::AudioCallKind::PlayMusic).empty());
}

// --- the router ----------------------------------------------------------------------------

enum class Outcome { State, Loading, Confirm, ContinueOffer, HostCall, Settings, Shop, Laboratory, Alert, Home, ClickOnly };

struct RouteCase {
    const char* name;
    int levelSave;
    Outcome outcome;
    int value;                // the state, the loading target or the confirm preset
    const char* hostCall;     // for HostCall: the host's method answered
    bool noLives = false;     // every life spent first
    int endlessSave = 1;      // m_levelEndlessSave
    const char* why = "";
};
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name << " at level " << c.levelSave << " " << c.why;
}

class MainMenuRouter : public MainMenuTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MainMenuRouter, EachNameReachesItsTargetOrNotice) {
    const RouteCase& c = GetParam();
    m_levelSave = c.levelSave;
    m_levelEndlessSave = c.endlessSave;
    m_lastTimeEndless = 0;
    if (c.noLives) spendAllLives();
    StateMainMenu* menu = enterMainMenu();
    ASSERT_NE(menu, nullptr);
    tick(kSlideTicks);
    m_game_speed = 2;
    hostCalls();
    menu->routeButton(c.name);
    const std::vector<std::string> calls = hostCalls();
    switch (c.outcome) {
        case Outcome::State:
            tick();
            EXPECT_EQ(currentState, c.value);
            break;
        case Outcome::Loading:
            tick();
            EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
            EXPECT_EQ(m_loadingTo, c.value);
            break;
        case Outcome::Home:
            tick();
            EXPECT_EQ(currentState, STATE_INIT_MAIN_MENU);
            break;
        case Outcome::Confirm: {
            cDialogConfirm* notice = shownConfirm(menu);
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->getType(), c.value);
            tick();
            EXPECT_EQ(currentState, STATE_MAIN_MENU) << "a notice leaves the menu on screen";
            break;
        }
        case Outcome::ContinueOffer: {
            bool offered = false;
            for (engine::Node* child : menu->children()) offered |= dynamic_cast<cDialogContinueEndless*>(child) != nullptr;
            EXPECT_TRUE(offered);
            break;
        }
        case Outcome::HostCall:
            EXPECT_EQ(callsTo(calls, c.hostCall).size(), 1u) << ::testing::PrintToString(calls);
            break;
        case Outcome::Settings:
            EXPECT_TRUE(menu->settings().isOpen());
            EXPECT_TRUE(menu->settings().widget()->isVisible());
            break;
        case Outcome::Shop:
            ASSERT_NE(menu->getShop(), nullptr);
            EXPECT_EQ(menu->getShop()->parent(), menu);
            EXPECT_EQ(menu->getShop()->zOrder(), StateMainMenu::SHOP_Z);
            break;
        case Outcome::Laboratory: {
            bool opened = false;
            for (engine::Node* child : menu->children()) opened |= dynamic_cast<cLaboratory*>(child) != nullptr;
            EXPECT_TRUE(opened);
            break;
        }
        case Outcome::Alert: {
            bool shown = false;
            for (engine::Node* child : engine::Director::instance().runningScene()->children())
                shown |= dynamic_cast<MessageAlert*>(child) != nullptr;
            EXPECT_TRUE(shown);
            break;
        }
        case Outcome::ClickOnly:
            tick();
            EXPECT_EQ(currentState, STATE_MAIN_MENU);
            EXPECT_EQ(shownConfirm(menu), nullptr);
            break;
    }
    if (std::string(c.name) == "btnPlay" || std::string(c.name) == "btnEndless") {
        EXPECT_EQ(m_game_speed, 1) << "a mode button resets the speed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MainMenuRouter,
    ::testing::Values(
        RouteCase{"btnPlay", 1, Outcome::State, STATE_LEVEL_SELECT, nullptr},
        RouteCase{"btnFacebookConnect", 1, Outcome::HostCall, 0, "FacebookManager.Login"},
        RouteCase{"btnFacebookLogout", 1, Outcome::HostCall, 0, "FacebookManager.Logout"},
        RouteCase{"btnEndless", 9, Outcome::Confirm, 15, nullptr, false, 1, "locked below 10"},
        RouteCase{"btnEndless", 12, Outcome::Confirm, 27, nullptr, true, 1, "no lives"},
        RouteCase{"btnEndless", 10, Outcome::Loading, STATE_ENDLESS, nullptr, false, 3, "below 16 always fresh"},
        RouteCase{"btnEndless", 16, Outcome::Loading, STATE_ENDLESS, nullptr, false, 1, "nothing saved"},
        RouteCase{"btnEndless", 16, Outcome::ContinueOffer, 0, nullptr, false, 3, "a saved run"},
        RouteCase{"btnLeaderBoard", 1, Outcome::HostCall, 0, "AndroidManager.showLeaderboards"},
        RouteCase{"btnSetting", 1, Outcome::Settings, 0, nullptr},
        RouteCase{"btnClose", 1, Outcome::ClickOnly, 0, nullptr},
        RouteCase{"btnLike", 1, Outcome::HostCall, 0, "AndroidManager.openUrl"},
        RouteCase{"btnBack", 1, Outcome::Home, 0, nullptr},
        RouteCase{"btnOK", 1, Outcome::ClickOnly, 0, nullptr},
        RouteCase{"btnRating", 1, Outcome::HostCall, 0, "AndroidManager.rateApp"},
        RouteCase{"btnFanpage", 1, Outcome::HostCall, 0, "AndroidManager.openUrl"},
        RouteCase{"btnCommunity", 1, Outcome::HostCall, 0, "AndroidManager.openUrl"},
        RouteCase{"btnPuzzle", 5, Outcome::Confirm, 3, nullptr, false, 1, "locked below 6"},
        RouteCase{"btnPuzzle", 6, Outcome::State, STATE_LEVEL_SELECT, nullptr},
        RouteCase{"btnShop", 1, Outcome::Shop, 0, nullptr},
        RouteCase{"btnResetData", 1, Outcome::Confirm, 5, nullptr},
        RouteCase{"btnGiftCode", 1, Outcome::ClickOnly, 0, nullptr},
        RouteCase{"btnRestore", 1, Outcome::ClickOnly, 0, nullptr},
        RouteCase{"btnLaboratory", 1, Outcome::Laboratory, 0, nullptr},
        RouteCase{"btnMailbox", 1, Outcome::HostCall, 0, "AndroidManager.openUrl(\"https://"},
        RouteCase{"btnUpdate", 1, Outcome::ClickOnly, 0, nullptr},
        RouteCase{"btnAdColony", 1, Outcome::Alert, 0, nullptr}));

TEST_F(MainMenuTest, ThePuzzleButtonOpensThePuzzleLevels) {
    m_levelSave = 6;
    enterMainMenu()->routeButton("btnPuzzle");
    EXPECT_EQ(m_gameMode, GAME_MODE_PUZZLE);
    tick();
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT);
}

TEST_F(MainMenuTest, OnlyATouchThatEndsOnAButtonActs) {
    StateMainMenu* menu = enterMainMenu();
    tick(kSlideTicks);
    engine::Widget* play = engine::findWidgetByName(menu->getMainWidget(), "btnPlay");
    for (auto type : {engine::TouchEventType::Began, engine::TouchEventType::Moved, engine::TouchEventType::Cancelled})
        menu->touchEvent(play, type);
    tick();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
    tap(centreOf(play));
    tick();
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT);
}

// --- the endless start, the continue offer and its price ------------------------------------

TEST_F(MainMenuTest, EveryFreshRunWipesTheSavedBoard) {
    // Below 16 the saved level is ignored; a run saved at 16 and on is dropped by "new run".
    for (int levelSave : {10, 16}) {
        SCOPED_TRACE(levelSave);
        m_levelSave = levelSave;
        m_levelEndlessSave = 1;
        m_isResetEndless = false;
        enterMainMenu()->routeButton("btnEndless");
        EXPECT_TRUE(m_isResetEndless) << "the board an old run left is not the fresh run's";
        tick();
    }
    m_levelSave = 20;
    m_levelEndlessSave = 4;
    m_isResetEndless = false;
    StateMainMenu* menu = enterMainMenu();
    menu->handleContinueEndless(cDialogContinueEndless::ANSWER_NEW_GAME);
    EXPECT_TRUE(m_isResetEndless);
    EXPECT_EQ(m_levelEndlessSave, 1);
    tick();
    EXPECT_EQ(m_loadingTo, STATE_ENDLESS);
}

TEST_F(MainMenuTest, TheContinueOfferKeepsTheBoardOrAsksThePrice) {
    m_levelSave = 20;
    m_levelEndlessSave = 4;
    StateMainMenu* menu = enterMainMenu();
    const int clicksBefore = clicks();
    menu->handleContinueEndless(cDialogContinueEndless::ANSWER_CLOSE);
    EXPECT_EQ(clicks(), clicksBefore + 1) << "close only clicks";
    EXPECT_EQ(shownConfirm(menu), nullptr);
    menu->handleContinueEndless(cDialogContinueEndless::ANSWER_CONTINUE_PAID);
    ASSERT_NE(shownConfirm(menu), nullptr);
    EXPECT_EQ(shownConfirm(menu)->getType(), 16);
    m_isResetEndless = true;
    menu->handleContinueEndless(cDialogContinueEndless::ANSWER_CONTINUE_FREE);
    EXPECT_FALSE(m_isResetEndless);
    tick();
    EXPECT_EQ(m_loadingTo, STATE_ENDLESS);
    EXPECT_EQ(m_levelEndlessSave, 4);
}

TEST_F(MainMenuTest, ABalanceEqualToTheContinuePricePaysIt) {
    StateMainMenu* menu = enterMainMenu();
    const int64_t now = cUtils::currentTimeMillis();
    m_lastTimeEndless = now + 15'900;  // 15 whole seconds: 30 coins
    m_currentCoin = 29;
    menu->handleConfirmEndless(cDialogConfirm::ANSWER_YES);
    EXPECT_EQ(m_currentCoin, 29) << "short";
    ASSERT_NE(menu->getShop(), nullptr) << "the shop opens for the coins";
    EXPECT_EQ(m_loadingTo, -1);

    m_currentCoin = 30;
    menu->handleConfirmEndless(cDialogConfirm::ANSWER_YES);
    EXPECT_EQ(m_currentCoin, 0);
    EXPECT_EQ(store().getInt("highscore", -1), 0);
    tick();
    EXPECT_EQ(m_loadingTo, STATE_ENDLESS);
}

TEST_F(MainMenuTest, AfterTheDeadlineTheContinueIsFreeAndTheCoinsAreLeftAlone) {
    StateMainMenu* menu = enterMainMenu();
    for (int coins : {0, 500}) {
        SCOPED_TRACE(coins);
        m_currentCoin = coins;
        m_loadingTo = -1;
        m_lastTimeEndless = cUtils::currentTimeMillis() - 10'000;
        menu->handleConfirmEndless(cDialogConfirm::ANSWER_YES);
        EXPECT_EQ(m_currentCoin, coins);
        EXPECT_EQ(m_loadingTo, STATE_ENDLESS) << "the run goes on through the loading state, even with no coins";
        EXPECT_EQ(menu->getShop(), nullptr) << "no shop for a free continue";
    }
}

TEST_F(MainMenuTest, NoToThePriceOnlyClicks) {
    StateMainMenu* menu = enterMainMenu();
    m_lastTimeEndless = cUtils::currentTimeMillis() + 60'000;
    m_currentCoin = 500;
    const int before = clicks();
    menu->handleConfirmEndless(cDialogConfirm::ANSWER_NO);
    EXPECT_EQ(m_currentCoin, 500);
    EXPECT_EQ(m_loadingTo, -1);
    EXPECT_EQ(clicks(), before + 1);
}

// --- the like reward ----------------------------------------------------------------------

TEST_F(MainMenuTest, TheLikeRewardIsPaidOnceAndItsFlagAndCoinsAreOneCommit) {
    m_currentCoin = 100;
    StateMainMenu* menu = enterMainMenu();
    tick();
    ASSERT_FALSE(store().hasPendingChanges());
    menu->routeButton("btnLike");
    EXPECT_EQ(m_currentCoin, 300);
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbCoin"), "300");
    EXPECT_TRUE(RMS_getBoolValue(RMS_FLAG_FANPAGE_LIKED));
    EXPECT_TRUE(menu->isThankLikePending());
    EXPECT_TRUE(store().hasPendingChanges()) << "nothing of it was committed on its own";
    tick();
    EXPECT_FALSE(store().hasPendingChanges()) << "the frame's one commit holds the flag and the coins";
    EXPECT_EQ(store().getInt("highscore", -1), 300);
    EXPECT_EQ(store().getString("BoolArray", "")[RMS_FLAG_FANPAGE_LIKED], '1');

    menu->routeButton("btnLike");
    EXPECT_EQ(m_currentCoin, 300) << "once";
}

// --- rewards that come from outside ----------------------------------------------------------

struct RewardCase {
    const char* text;
    int coins;      // the balance after, from 100
    int hammers;    // item stock 3 after, from 0
    bool itemsSaved;
    const char* why;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.why;
}

class MainMenuReward : public MainMenuTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MainMenuReward, IsGrantedOnlyAsFarAsItIsSound) {
    const RewardCase& c = GetParam();
    StateMainMenu* menu = enterMainMenu();
    tick();
    m_currentCoin = 100;
    m_items_number[3] = 0;
    store().remove("itemNumber3");
    menu->onClaimGiftSuccess(c.text);
    EXPECT_EQ(m_currentCoin, c.coins);
    EXPECT_EQ(m_items_number[3], c.hammers);
    EXPECT_EQ(store().has("itemNumber3"), c.itemsSaved);
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbCoin"), std::to_string(c.coins == 100 ? 100 : c.coins))
        << "the label follows a coin grant";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MainMenuReward,
    ::testing::Values(RewardCase{R"({"coin": 500, "hammer": 2})", 600, 2, true, "coins and a stock"},
                      RewardCase{R"({"coin": -100})", 100, 0, true, "a negative member grants nothing"},
                      RewardCase{R"({"brain": 4})", 100, 0, true, "a member outside the table"},
                      RewardCase{"not json", 100, 0, false, "not JSON: nothing, nothing saved"},
                      RewardCase{"[1, 2]", 100, 0, false, "not an object"},
                      RewardCase{R"({"coin": "500", "hammer": 1.5})", 100, 0, true, "not whole numbers"},
                      RewardCase{R"({"coin": 4294967296})", 100, 0, true, "beyond an int"},
                      RewardCase{R"({"coin": 2147483647, "hammer": 3})", 100, 3, true,
                                 "more coins than one gift may give"}));

TEST_F(MainMenuTest, ARestoreAnswerIsHeldToALevelOfAtLeastOne) {
    StateMainMenu* menu = enterMainMenu();
    menu->onRestoreSuccess("", "Pat", 12, 900);
    EXPECT_EQ(m_levelSave, 12);
    EXPECT_EQ(m_currentCoin, 900);
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbTotalCup"), "11");
    EXPECT_EQ(store().getInt("level", -1), 12) << "every section saved";
    menu->onRestoreSuccess("", "Pat", 0, -5);
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_currentCoin, 0);
}

// --- badges, the video, the rating --------------------------------------------------------

TEST_F(MainMenuTest, TheLaboratoryBadgeShowsWhenARecipeIsAffordable) {
    struct Raw {
        int eye, brain, heart;
        bool badge;
    };
    m_isEatRawItem = true;
    StateMainMenu* menu = enterMainMenu();
    engine::Widget* lab = engine::findWidgetByName(menu->getMainWidget(), "btnLaboratory");
    for (const Raw& r : {Raw{3, 3, 0, true}, Raw{4, 4, 3, true}, Raw{4, 2, 4, false}, Raw{0, 0, 5, false},
                         Raw{0, 4, 4, true}, Raw{5, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << r.eye << " " << r.brain << " " << r.heart);
        m_raw_items_number[0] = r.eye;
        m_raw_items_number[1] = r.brain;
        m_raw_items_number[2] = r.heart;
        menu->checkShowLaboratoryNotify();
        EXPECT_EQ(visible(lab, "iconNotification"), r.badge);
    }
    m_isEatRawItem = false;
    menu->checkShowLaboratoryNotify();
    EXPECT_FALSE(lab->isVisible()) << "no raw item was ever collected";
}

TEST_F(MainMenuTest, TheVideoOfferPaysItsCoinsThroughTheHost) {
    m_currentCoin = 50;
    StateMainMenu* menu = enterMainMenu();
    tick(kSlideTicks);
    tap(centreOf(engine::findWidgetByName(menu->getMainWidget(), "btnAdColony")));
    MessageAlert* alert = nullptr;
    for (engine::Node* child : engine::Director::instance().runningScene()->children())
        if (auto* a = dynamic_cast<MessageAlert*>(child)) alert = a;
    ASSERT_NE(alert, nullptr);
    tick(30);
    tapOn(alert, "action");
    for (int i = 0; i < 40 && m_currentCoin == 50; ++i) {
        tick();
        host_->afterFrame();
    }
    EXPECT_EQ(m_currentCoin, 1050);
    tick();
    EXPECT_EQ(store().getInt("highscore", -1), 1050);
}

TEST_F(MainMenuTest, TheRatingQuestionAsksTheHostToRate) {
    m_userPlayGame = 39;
    StateMainMenu* menu = enterMainMenu();
    cDialogConfirm* ask = shownConfirm(menu);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getType(), 24);
    tick(kDialogTicks);
    hostCalls();
    tapOn(ask, "btnYes");
    EXPECT_EQ(callsTo(hostCalls(), "AndroidManager.rateApp").size(), 1u);
    // It comes back on the next 20th entry, whatever was answered.
    m_userPlayGame = 59;
    EXPECT_NE(shownConfirm(enterMainMenu()), nullptr);
}

// --- the back key ---------------------------------------------------------------------------

TEST_F(MainMenuTest, TheBackKeyClosesWhatIsOpenFirstThenEndsTheGame) {
    StateMainMenu* menu = enterMainMenu();
    tick(kSlideTicks);
    menu->routeButton("btnSetting");
    tick(20);
    backKey();
    EXPECT_FALSE(menu->settings().isOpen());
    tick(20);
    EXPECT_FALSE(menu->settings().widget()->isVisible()) << "the panel closes and the menu stays";
    EXPECT_EQ(currentState, STATE_MAIN_MENU);

    menu->routeButton("btnShop");
    tick(20);  // the shop has shown
    backKey();
    tick(20);  // and hidden
    EXPECT_EQ(menu->getShop(), nullptr) << "the shop took the key and closed";
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);

    backKey();
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr) << "nothing open: the game ends";
}

// --- the settings panel ---------------------------------------------------------------------

TEST_F(MainMenuTest, TheSlidersSaveAtEveryChangeAndTheLanguageBoxSelectsItsLanguage) {
    StateMainMenu* menu = enterMainMenu();
    tick(kSlideTicks);
    tapOn(menu->getMainWidget(), "btnSetting");
    tick(20);
    auto* music = engine::findWidgetAs<engine::Slider>(menu->settings().widget(), "slideMusic");
    ASSERT_NE(music, nullptr);
    const engine::Rect bar = music->worldContentRect();
    tap(engine::Vec2(bar.minX() + bar.size.width * 0.4f, bar.midY()));
    EXPECT_EQ(m_musicVolumn, 40);
    tick();
    EXPECT_EQ(store().getInt("musicVolumn", -1), 40);

    // Both languages are English and share one box; touching it picks language 1.
    auto* box = menu->settings().languageBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(menu->settings().languageBox(1), box);
    tap(centreOf(box));
    EXPECT_EQ(cUtils::getCurrentLanguage(), 1);
    EXPECT_TRUE(box->isSelected());
    tick();
    EXPECT_EQ(store().getInt("language", -1), 1);
    EXPECT_EQ(menu->getFeaturedGames()->getLanguage(), 1) << "the featured games follow the language";
    cUtils::setLanguage(0);
}

TEST_F(MainMenuTest, ResetDataAlsoForgetsTheEndlessRun) {
    m_levelSave = 20;
    m_levelEndlessSave = 7;
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 60'000;
    store().setString("PlantTypeArray", "1,2,3");
    StateMainMenu* menu = enterMainMenu();
    menu->handleResetData(cDialogConfirm::ANSWER_YES);
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_FALSE(m_isSavedTimeEndless);
    EXPECT_EQ(store().getString("PlantTypeArray", "x"), "");
    EXPECT_EQ(store().getInt("levelEndlessSave", -1), 1);
    EXPECT_EQ(labelText(menu->getMainWidget(), "lbTotalCup"), "0");
}
