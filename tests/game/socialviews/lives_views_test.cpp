// The lives button and the lives pop-up: the count and "Full" or the
// countdown, the purchase of a life for coins, the way to the shop when coins
// are short, and asking friends, signed in or not.

#include <ostream>

#include "engine/bitmap_label.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "engine/ui/button.h"
#include "game/meta/GetLivesView.h"
#include "game/meta/LivesCounter.h"
#include "game/meta/cShopManager.h"
#include "platform/Platform.h"
#include "social/ModalPopup.h"
#include "views_test_env.h"

namespace {

struct TimeCase {
    int seconds;
    const char* shown;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class TimeStrings : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeStrings, AreMinutesAndSecondsOrHoursFirst) {
    EXPECT_EQ(LivesCounter::getTimeString(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeStrings,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{65, "01:05"},
                                           TimeCase{1200, "20:00"}, TimeCase{3599, "59:59"},
                                           TimeCase{3600, "01:00:00"}, TimeCase{4800, "01:20:00"},
                                           TimeCase{90061, "25:01:01"}));

class LivesViews : public SocialViewsTest {
  protected:
    // A screen to put the button and the pop-up on.
    engine::Node* screen() {
        setGameState(STATE_MAIN_MENU);
        frames(2);
        return curLayer;
    }
    // Lives down to `n`, the last one spent `ago` seconds before now.
    void livesAt(int n, int ago) {
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        store.setInt("CURRENT_LIVES", n);
        store.setInt64("LIVES_CHANGED_AT", static_cast<int64_t>(Platform::unixTime()) - ago);
        LivesManager::destroyInstance();
    }
    GetLivesView* openView(engine::Node* parent) {
        GetLivesView* view = GetLivesView::create();
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->show(parent);
        frames(40);  // opened
        return view;
    }
    // The social network's calls since the last read (the clock's left out).
    std::vector<std::string> socialCalls() {
        std::vector<std::string> out;
        for (const std::string& c : hostCalls())
            if (c.rfind("FacebookManager.", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(LivesViews, TheButtonSaysFullAndAPressOnlyClicks) {
    start();
    engine::Node* parent = screen();
    LivesCounter* counter = LivesCounter::create("features/lives_panel.png", "features/lives_panel.png");
    ASSERT_NE(counter, nullptr);
    counter->setPosition(400, 50);
    parent->addChild(counter);
    frames();
    EXPECT_EQ(counter->statusLabel()->string(), "Full");
    EXPECT_EQ(counter->countLabel()->string(), "5");
    const int before = clicks();
    tap(centreOf(counter));
    frames();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(childOf<GetLivesView>(scene()), nullptr);
}

TEST_F(LivesViews, TheButtonRefreshesOnlyOnceMoreThanHalfASecondHasPassed) {
    start();
    // Not on a screen: only the updates given here run.
    LivesCounter* counter = LivesCounter::create("features/lives_panel.png", "features/lives_panel.png");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->countLabel()->string(), "5") << "built with one refresh";
    LivesManager::getInstance()->takeLife();
    counter->update(0.25f);
    counter->update(0.25f);
    EXPECT_EQ(counter->countLabel()->string(), "5") << "half a second is not more than half a second";
    counter->update(0.01f);
    EXPECT_EQ(counter->countLabel()->string(), "4");
    EXPECT_EQ(counter->statusLabel()->string(), "20:00");
}

TEST_F(LivesViews, TheButtonCountsDownAndOpensTheView) {
    start();
    engine::Node* parent = screen();
    livesAt(3, 1200 - 65);
    LivesCounter* counter = LivesCounter::create("features/lives_panel.png", "features/lives_panel.png");
    parent->addChild(counter);
    EXPECT_EQ(counter->statusLabel()->string(), "01:05");
    EXPECT_EQ(counter->countLabel()->string(), "3");
    // The host's clock moves a second on within 100 frames.
    frames(100);
    EXPECT_EQ(counter->statusLabel()->string(), "01:04");

    tap(centreOf(counter));
    frames(40);
    GetLivesView* view = childOf<GetLivesView>(scene());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->zOrder(), ModalPopup::Z_ORDER);
    EXPECT_EQ(view->timeLabel()->string(), counter->statusLabel()->string());
    EXPECT_EQ(view->livesLabel()->string(), "3");
}

struct BuyCase {
    const char* why;
    int coins;
    int lives;
    int coinsAfter;
    int livesAfter;
    bool question;  // the "not enough coins" question opens
};
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.why;
}

class Buying : public LivesViews, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, ALifeCostsItsPriceInCoins) {
    const BuyCase& c = GetParam();
    start();
    engine::Node* parent = screen();
    m_currentCoin = c.coins;
    livesAt(c.lives, 10);
    GetLivesView* view = openView(parent);
    ASSERT_NE(view, nullptr);
    const int before = clicks();
    tap(centreOf(view->buyButton()));
    frames();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(m_currentCoin, c.coinsAfter);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), c.livesAfter);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -12345),
              c.coinsAfter != c.coins ? c.coinsAfter : -12345)
        << "a purchase is saved at once; nothing else writes the coins";
    EXPECT_EQ(noticesShowing(parent, GetLivesView::PRESET_NOT_ENOUGH_COINS), c.question ? 1 : 0);
    EXPECT_EQ(view->livesLabel()->string(), std::to_string(c.livesAfter));
    if (c.livesAfter == LivesManager::MAX_LIVES) {
        EXPECT_EQ(view->timeLabel()->string(), "Full");
    }
    EXPECT_EQ(view->parent(), parent) << "the view stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Buying,
    ::testing::Values(BuyCase{"exactly the price: bought, nothing left", 125, 3, 0, 4, false},
                      BuyCase{"one coin short: the shop question", 124, 3, 124, 3, true},
                      BuyCase{"a balance gone negative never buys", -50, 3, -50, 3, true},
                      BuyCase{"the fifth life: Full at once", 1000, 4, 875, 5, false},
                      BuyCase{"lives full: only the click", 1000, 5, 1000, 5, false}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return "Row" + std::to_string(info.index); });

TEST_F(LivesViews, YesToTheShopQuestionOpensTheShopAndClosesTheView) {
    start();
    engine::Node* parent = screen();
    m_currentCoin = 124;
    livesAt(2, 10);
    GetLivesView* view = openView(parent);
    tap(centreOf(view->buyButton()));
    frames();
    cDialogConfirm* question = childOf<cDialogConfirm>(parent);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->zOrder(), view->zOrder() + 1);
    framesUntil([question] { return question->CanStart(); }, 60);
    tapOn(question, "btnYes");
    frames();
    EXPECT_NE(childOf<cShopManager>(parent), nullptr);
    frames(40);
    EXPECT_EQ(childOf<GetLivesView>(parent), nullptr) << "the view shrank away";
}

TEST_F(LivesViews, ATouchOutsideThePanelClosesTheViewAndOneOnThePanelDoesNot) {
    start();
    engine::Node* parent = screen();
    livesAt(2, 10);
    GetLivesView* view = openView(parent);
    tap(view->toWorldSpace(engine::Vec2(0, 30)));  // the panel, away from its buttons
    frames(40);
    EXPECT_EQ(view->parent(), parent);
    tap(engine::Vec2(20, 20));
    frames(40);
    EXPECT_EQ(childOf<GetLivesView>(parent), nullptr);
}

TEST_F(LivesViews, AskingFriendsWhenSignedInOpensTheHostsRequestDialog) {
    start(kAccount);
    engine::Node* parent = screen();
    livesAt(2, 10);
    GetLivesView* view = openView(parent);
    hostCalls();
    tap(centreOf(view->askButton()));
    frames(2);
    const std::vector<std::string> calls = socialCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("FacebookManager.AskFriendsForLife(", 0), 0u) << calls.back();
}

TEST_F(LivesViews, AskingFriendsWhenSignedOutSignsInAndKeepsTheName) {
    start();
    engine::Node* parent = screen();
    livesAt(2, 10);
    GetLivesView* view = openView(parent);
    hostCalls();
    tap(centreOf(view->askButton()));
    frames(3);
    const std::vector<std::string> calls = socialCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("FacebookManager.Login(", 0), 0u) << ::testing::PrintToString(calls);
    for (const std::string& c : calls)
        EXPECT_EQ(c.find("AskFriendsForLife"), std::string::npos) << "not asked yet";
    // The simulated network has no account: the sign-in fails, with no name.
    EXPECT_TRUE(engine::KeyValueStore::instance().has(GetLivesView::USER_NAME_KEY));
    EXPECT_EQ(engine::KeyValueStore::instance().getString(GetLivesView::USER_NAME_KEY, "?"), "");
}

}  // namespace
