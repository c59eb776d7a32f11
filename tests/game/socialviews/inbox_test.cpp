// The inbox button and the request inbox, through the simulated Java side:
// gifts listed before asks, accepting each kind, a gift while the lives are
// full, and a gift that pays once whatever the host does with it.

#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "social/InboxView.h"
#include "social/LivesBox.h"
#include "views_test_env.h"

namespace {

// Three pending requests, received in the order ask, gift, gift.
const std::string kThreeRequests = kAccount + "request 7001_1 " + kKimId +
                                   " ask Kim Alder\n"
                                   "request 7002_1 " +
                                   kSamId +
                                   " give Sam Hollis\n"
                                   "request 7003_1 " +
                                   kKimId + " give Kim Alder\n";

class Inbox : public SocialViewsTest {
  protected:
    engine::Node* screen() {
        setGameState(STATE_MAIN_MENU);
        frames(2);
        return curLayer;
    }
    // The inbox opened over `parent`, its list in once the host has answered.
    InboxView* openInbox(engine::Node* parent) {
        InboxView* inbox = InboxView::create();
        EXPECT_NE(inbox, nullptr);
        if (!inbox) return nullptr;
        inbox->show(parent);
        frames(40);
        return inbox;
    }
    // The rows from the top, by request id.
    static std::vector<std::string> rows(InboxView* inbox) {
        std::vector<std::pair<float, std::string>> found;
        for (engine::Node* child : inbox->list()->innerContainer()->children())
            found.emplace_back(-child->positionY(), child->name().substr(std::string("request_").size()));
        std::sort(found.begin(), found.end());
        std::vector<std::string> ids;
        for (const auto& f : found) ids.push_back(f.second);
        return ids;
    }
    static engine::Widget* row(InboxView* inbox, const std::string& requestId) {
        return engine::findWidgetByName(inbox->list(), "request_" + requestId);
    }
    void tapRow(InboxView* inbox, const std::string& requestId) {
        engine::Widget* r = row(inbox, requestId);
        ASSERT_NE(r, nullptr) << requestId;
        tap(centreOf(r));
    }
    void livesDownTo(int n) {
        while (LivesManager::getInstance()->getLives() > n) LivesManager::getInstance()->takeLife();
    }
    static int lives() { return LivesManager::getInstance()->getLives(); }
};

TEST_F(Inbox, ListsGiftsFirstThenAsksAndTheButtonCountsThem) {
    start(kThreeRequests);
    engine::Node* parent = screen();
    LivesBox* box = LivesBox::create("features/message_panel.png", "features/message_panel.png");
    ASSERT_NE(box, nullptr);
    box->setPosition(700, 50);
    parent->addChild(box);
    frames();
    EXPECT_EQ(box->countLabel()->string(), "3");

    tap(centreOf(box));
    InboxView* inbox = childOf<InboxView>(scene());
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(inbox->loader()->isVisible()) << "waiting for the host's list";
    frames(40);
    EXPECT_FALSE(inbox->loader()->isVisible());
    EXPECT_EQ(rows(inbox), (std::vector<std::string>{"7002_1", "7003_1", "7001_1"}));
    const engine::Size rowSize = row(inbox, "7002_1")->size();
    EXPECT_FLOAT_EQ(inbox->list()->innerSize().height,
                    std::max(3 * rowSize.height * InboxView::ROW_SPACING, InboxView::LIST_HEIGHT));
    auto* message = dynamic_cast<engine::Label*>(row(inbox, "7001_1")->children().back());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->string(), "Kim Alder asks you for a life.");
}

TEST_F(Inbox, AcceptingAnAskSendsALifeBackAndKeepsTheLives) {
    start(kThreeRequests);
    engine::Node* parent = screen();
    livesDownTo(3);
    InboxView* inbox = openInbox(parent);
    hostCalls();
    tapRow(inbox, "7001_1");
    frames();
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(rows(inbox), (std::vector<std::string>{"7002_1", "7003_1"}));
    const std::vector<std::string> calls = hostCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(
        calls.front().rfind("FacebookManager.AcceptRequest(\"" + std::string(kKimId) + "\", \"7001_1\"", 0),
        0u)
        << calls.front();
}

TEST_F(Inbox, AGiftAddsALifeOrSaysTheLivesAreFull) {
    start(kThreeRequests);
    engine::Node* parent = screen();
    InboxView* inbox = openInbox(parent);
    tapRow(inbox, "7002_1");
    frames();
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(noticesShowing(parent, InboxView::PRESET_LIVES_FULL), 1);
    cDialogConfirm* notice = childOf<cDialogConfirm>(parent);
    EXPECT_EQ(notice->zOrder(), inbox->zOrder() + 1);
    EXPECT_NE(row(inbox, "7002_1"), nullptr) << "the gift stays for later";
    closeNotice(parent, InboxView::PRESET_LIVES_FULL);

    livesDownTo(4);
    tapRow(inbox, "7002_1");
    frames();
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(row(inbox, "7002_1"), nullptr);
    EXPECT_EQ(rows(inbox), (std::vector<std::string>{"7003_1", "7001_1"}));
}

TEST_F(Inbox, APressedRowOutlivesItsOwnTouchThoughTheListIsRebuilt) {
    start(kThreeRequests);
    engine::Node* parent = screen();
    livesDownTo(1);
    InboxView* inbox = openInbox(parent);
    engine::Widget* pressed = row(inbox, "7003_1");
    ASSERT_NE(pressed, nullptr);
    engine::RefPtr<engine::Widget> watch(pressed);  // only to look at it after the frame
    tap(centreOf(pressed));
    EXPECT_EQ(pressed->parent(), nullptr) << "taken off the list by the rebuild";
    frames(2);
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(rows(inbox), (std::vector<std::string>{"7002_1", "7001_1"}));
}

TEST_F(Inbox, AGiftListedTwicePaysOnce) {
    start(kAccount + "request 7002_1 " + kSamId + " give Sam Hollis\nrequest 7002_1 " + kSamId +
          " give Sam Hollis\n");
    engine::Node* parent = screen();
    livesDownTo(2);
    InboxView* inbox = openInbox(parent);
    EXPECT_EQ(rows(inbox), (std::vector<std::string>{"7002_1"}));
    tapRow(inbox, "7002_1");
    frames();
    EXPECT_EQ(lives(), 3);
    EXPECT_TRUE(rows(inbox).empty());
}

TEST_F(Inbox, AGiftTheHostNeverDeletesPaysOnceAndIsNotListedAgain) {
    start(kAccount + "request 7002_1 " + kSamId + " give Sam Hollis\n");
    // This host acknowledges the delete and keeps the request pending.
    runtime().javaBridge().registerStaticMethod(
        "com/vantrelix/tools/FacebookManager", "DeleteRequest", "(Ljava/lang/String;)V",
        [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(); });
    engine::Node* parent = screen();
    livesDownTo(2);
    InboxView* inbox = openInbox(parent);
    tapRow(inbox, "7002_1");
    frames();
    EXPECT_EQ(lives(), 3);
    inbox->hide();
    frames(40);
    inbox = openInbox(parent);  // the host lists it again
    EXPECT_TRUE(rows(inbox).empty()) << "a gift that paid is not shown again";
    EXPECT_EQ(lives(), 3);
}

TEST_F(Inbox, AGiftDeliveredAgainAfterARestartPaysNothing) {
    const std::string account = kAccount + "request 7002_1 " + kSamId + " give Sam Hollis\n";
    start(account);
    engine::Node* parent = screen();
    livesDownTo(2);
    tapRow(openInbox(parent), "7002_1");
    frames();
    ASSERT_EQ(lives(), 3);

    // The next run's host still has it pending (its account file lists it).
    host_.reset();
    restart();
    reset();
    start(account);
    parent = screen();
    InboxView* inbox = openInbox(parent);
    EXPECT_TRUE(rows(inbox).empty());
    EXPECT_EQ(lives(), 3);
}

TEST_F(Inbox, WithNoRequestsTheListIsEmptyAndTheCatcherClosesItOnceOpen) {
    start(kAccount);
    engine::Node* parent = screen();
    LivesBox* box = LivesBox::create("features/message_panel.png", "features/message_panel.png");
    parent->addChild(box);
    frames();
    EXPECT_EQ(box->countLabel()->string(), "0");
    InboxView* inbox = InboxView::create();
    inbox->show(parent);
    frames(5);
    tap(engine::Vec2(20, 20));  // during the opening: ignored
    frames(40);
    ASSERT_EQ(childOf<InboxView>(parent), inbox);
    EXPECT_TRUE(rows(inbox).empty());
    EXPECT_FLOAT_EQ(inbox->list()->innerSize().height, InboxView::LIST_HEIGHT);
    tap(engine::Vec2(20, 20));
    frames(40);
    EXPECT_EQ(childOf<InboxView>(parent), nullptr);
}

}  // namespace
