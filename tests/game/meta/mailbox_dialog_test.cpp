#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_env.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_bitmap.h"
#include "game/meta/cMailBox.h"
#include "game/meta/cMailBoxDialog.h"
#include "game/meta/cMailInfoDialog.h"

namespace {

void addGift(int time, int status, const std::string& reward = R"({"coin":50})") {
    cMailBox::GetInstance()->addMail(
        std::make_unique<cMail>(cMail::TYPE_GIFT, "A gift from the team", time, status, reward));
}
void addMessage(int time, int status, const std::string& content = "Thanks for playing with us") {
    cMailBox::GetInstance()->addMail(std::make_unique<cMail>(cMail::TYPE_MESSAGE, content, time, status, ""));
}

}  // namespace

class MailBoxDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;
        DialogTest::SetUp();
        cMailBox::destroyInstance();
    }
    void TearDown() override {
        dialog = nullptr;
        DialogTest::TearDown();
        cMailBox::destroyInstance();
    }

    // The dialog over the scene, shown, with handlers that record their calls.
    void open() {
        if (!dialog) {
            dialog = cMailBoxDialog::create();
            ASSERT_NE(dialog.get(), nullptr);
            dialog->setHandle([this](std::string reward) { claims.push_back(std::move(reward)); });
            dialog->setHandleRead([this](std::string code) { reads.push_back(std::move(code)); });
        }
        scene->addChild(dialog.get(), 10000);
        tick(kShowTicks + 1);
    }
    void close() {
        dialog->removeFromParent(true);
        tick();
    }
    void closeInfo() {
        tick(kShowTicks);
        tapWidget(dialog->getInfoDialog(), "btnResume");
        tick(kHideTicks + 1);
    }

    std::vector<engine::Node*> rows() const {
        std::vector<engine::Node*> out;
        for (engine::Node* row : dialog->getListView()->innerContainer()->children())
            if (row->isVisible()) out.push_back(row);
        return out;
    }
    engine::Widget* button(const std::string& name) const { return widget(dialog->getListView(), name); }
    static void tapWidget(engine::Node* root, const std::string& name) {
        engine::Widget* w = widget(root, name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
        tick();
    }
    static std::string titleOf(engine::Node* row) {
        auto* title = dynamic_cast<engine::TextBitmap*>(widget(row, "lbTitle"));
        return title ? title->string() : "<no title>";
    }
    bool infoShown() const { return dialog->getInfoDialog()->parent() == dialog.get(); }

    engine::RefPtr<cMailBoxDialog> dialog;
    std::vector<std::string> claims, reads;
};

TEST_F(MailBoxDialogTest, AnEmptyBoxSaysSo) {
    open();
    EXPECT_TRUE(rows().empty());
    engine::Widget* empty = widget(dialog.get(), "[s]NO_MAIL");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(dynamic_cast<engine::TextBitmap*>(empty)->string(), "Your mailbox is empty.");
}

TEST_F(MailBoxDialogTest, ListsNewGiftsAndMessagesOneRowApart) {
    addGift(100, 1);
    addGift(110, 0);  // claimed: no row
    addMessage(120, 1, "Thanks for playing with us today");
    open();

    const std::vector<engine::Node*> shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(button("btnClaim0"), nullptr) << "named by the mail's index in the box";
    EXPECT_NE(button("btnMail2"), nullptr);
    EXPECT_EQ(button("btnClaim1"), nullptr);
    EXPECT_EQ(button("btnClaim"), nullptr);
    EXPECT_EQ(button("btnRead"), nullptr);
    // 130 apart, the first row's centre 70 below the top of the list, which
    // is as tall as its view when two rows (260) are shorter.
    const float top = dialog->getListView()->innerSize().height;
    EXPECT_EQ(top, std::max(260.f, dialog->getListView()->size().height));
    EXPECT_EQ(shown[0]->position(), engine::Vec2(250, top - 70));
    EXPECT_EQ(shown[1]->position(), engine::Vec2(250, top - 200));
    EXPECT_EQ(titleOf(shown[0]), "A gift from the ...");
    EXPECT_EQ(titleOf(shown[1]), "Thanks for playing with ...");
    EXPECT_FALSE(widget(dialog.get(), "[s]NO_MAIL")->isVisible());
}

TEST_F(MailBoxDialogTest, AListLongerThanItsViewGrowsByARowPerMail) {
    for (int i = 0; i < 4; ++i) addMessage(i, 1);
    addGift(9, 0);  // claimed: takes no room
    open();
    EXPECT_EQ(dialog->getListView()->innerSize(), engine::Size(500, 520));
    const std::vector<engine::Node*> shown = rows();
    ASSERT_EQ(shown.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shown[k]->position(), engine::Vec2(250, 520 - 130 * k - 70)) << k;
}

TEST_F(MailBoxDialogTest, AReadMessageShowsItIsRead) {
    addMessage(1, 0);
    addMessage(2, 1);
    open();
    auto* read = dynamic_cast<engine::Button*>(button("btnMail0"));
    auto* unread = dynamic_cast<engine::Button*>(button("btnMail1"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(read->normalImage().name, cMailBoxDialog::READ_IMAGE);
    EXPECT_NE(unread->normalImage().name, cMailBoxDialog::READ_IMAGE);
}

TEST_F(MailBoxDialogTest, ClaimingAGiftPaysItsRewardOnceAndShowsTheMail) {
    addGift(100, 1, R"({"coin":50,"bolt":1})");
    addMessage(120, 1);
    open();
    recorder()->clearCalls();
    tapWidget(dialog.get(), "btnClaim0");

    EXPECT_EQ(claims, std::vector<std::string>{R"({"coin":50,"bolt":1})"});
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(cMailBox::GetInstance()->getMail(0)->getStatus(), 0);
    EXPECT_EQ(rows().size(), 1u) << "the gift's row is hidden";
    EXPECT_TRUE(infoShown());
    EXPECT_EQ(dialog->getInfoDialog()->getMailIndex(), 0);
    EXPECT_EQ(cMailBox::GetInstance()->lastUpload(), R"([{"time":120,"status":1}])");
    EXPECT_EQ(clicks(), 1);

    closeInfo();
    EXPECT_FALSE(infoShown());
    close();
    open();
    EXPECT_EQ(rows().size(), 1u) << "no row for the claimed gift next time";
    EXPECT_EQ(button("btnClaim0"), nullptr);
    EXPECT_EQ(claims.size(), 1u);
}

// The store keeps the claim across a restart (mailbox_test.cpp); here the
// mailbox starts afresh, as in the next run, and the server sends the gift again.
TEST_F(MailBoxDialogTest, AGiftClaimedBeforePaysNothingWhenSentAgain) {
    addGift(100, 1);
    open();
    tapWidget(dialog.get(), "btnClaim0");
    ASSERT_EQ(claims.size(), 1u);
    closeInfo();
    close();
    dialog = nullptr;

    cMailBox::destroyInstance();
    addGift(100, 1);
    open();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(MailBoxDialogTest, OpeningAMessageTellsTheOwnerEachTime) {
    addMessage(7, 1);
    open();
    tapWidget(dialog.get(), "btnMail0");
    EXPECT_EQ(reads, std::vector<std::string>{"0"});
    EXPECT_TRUE(infoShown());
    EXPECT_EQ(cMailBox::GetInstance()->getMail(0)->getStatus(), 0);
    EXPECT_EQ(dynamic_cast<engine::Button*>(button("btnMail0"))->normalImage().name,
              cMailBoxDialog::READ_IMAGE);
    EXPECT_EQ(cMailBox::GetInstance()->lastUpload(), R"([{"time":7,"status":0}])");

    closeInfo();
    tapWidget(dialog.get(), "btnMail0");
    EXPECT_EQ(reads, (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(claims.empty());
}

TEST_F(MailBoxDialogTest, RowsWaitWhileAMailIsShown) {
    addMessage(1, 1);
    addGift(2, 1);
    open();
    tapWidget(dialog.get(), "btnMail0");
    ASSERT_TRUE(infoShown());
    // The rows under the shown mail, pressed through it and straight.
    engine::Widget* claim = button("btnClaim1");
    ASSERT_NE(claim, nullptr);
    tap(centreOf(claim));
    dialog->touchEvent(claim, engine::TouchEventType::Ended);
    dialog->touchEvent(button("btnMail0"), engine::TouchEventType::Ended);
    tick();
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(reads.size(), 1u);
    EXPECT_EQ(dialog->getInfoDialog()->getMailIndex(), 0);
    EXPECT_TRUE(cMailBox::GetInstance()->getMail(1)->isNew());
}

TEST_F(MailBoxDialogTest, PressesBeforeTheDialogHasOpenedAreIgnored) {
    addGift(1, 1);
    dialog = cMailBoxDialog::create();
    dialog->setHandle([this](std::string reward) { claims.push_back(std::move(reward)); });
    scene->addChild(dialog.get(), 10000);
    tick();
    dialog->touchEvent(button("btnClaim0"), engine::TouchEventType::Ended);
    EXPECT_TRUE(claims.empty());
    tick(kShowTicks);
    dialog->touchEvent(button("btnClaim0"), engine::TouchEventType::Began);
    EXPECT_TRUE(claims.empty());
    dialog->touchEvent(button("btnClaim0"), engine::TouchEventType::Ended);
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(MailBoxDialogTest, ClosesWithItsResumeButton) {
    open();
    recorder()->clearCalls();
    tapWidget(dialog.get(), "btnResume");
    tick(kHideTicks + 1);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(clicks(), 1);
}

// --- the mail's text ----------------------------------------------------------------

class MailInfoTest : public MailBoxDialogTest {
  protected:
    cMailInfoDialog* showInfoOf(int index) {
        info = cMailInfoDialog::create();
        EXPECT_NE(info.get(), nullptr);
        info->setMailIndex(index);
        scene->addChild(info.get(), 10000);
        tick(kShowTicks + 1);
        return info.get();
    }
    void TearDown() override {
        info = nullptr;
        MailBoxDialogTest::TearDown();
    }
    engine::ScrollView* scroll() {
        return dynamic_cast<engine::ScrollView*>(widget(info.get(), "scrollBar"));
    }
    engine::TextBitmap* content() {
        return dynamic_cast<engine::TextBitmap*>(widget(info.get(), "lbContent"));
    }
    engine::RefPtr<cMailInfoDialog> info;
};

TEST_F(MailInfoTest, AShortTextKeepsTheViewAsLaidOut) {
    addMessage(1, 1, "See you on the lawn");
    showInfoOf(0);
    ASSERT_NE(scroll(), nullptr);
    const engine::Size laidOut = scroll()->size();
    EXPECT_EQ(content()->string(), "See you on the lawn");
    EXPECT_EQ(scroll()->innerSize(), laidOut);
    EXPECT_FLOAT_EQ(content()->position().y, laidOut.height / 2);
}

TEST_F(MailInfoTest, ATallTextMakesTheViewScroll) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "The zombies are coming back next week, get your plants ready. ";
    addMessage(1, 1, longText);
    showInfoOf(0);
    const float height = content()->size().height;
    ASSERT_GT(height, cMailInfoDialog::VIEW_HEIGHT);
    EXPECT_EQ(scroll()->innerSize(), engine::Size(cMailInfoDialog::CONTENT_WIDTH, height));
    EXPECT_FLOAT_EQ(content()->position().y, height / 2);
}

TEST_F(MailInfoTest, AMailThatIsGoneShowsNothing) {
    addMessage(1, 1);
    showInfoOf(3);
    EXPECT_EQ(content()->string(), "");
    EXPECT_TRUE(logs.contains("there is no mail 3"));
}
