// Draws the mailbox, fully shown, over a plain screen and writes the frames to
// <build>/snapshots/meta/<name>.png for looking at: the list with a gift and a
// message, and a message opened in the info dialog.

#include <memory>
#include <string>

#include "dialog_snapshot.h"
#include "dialog_test_env.h"
#include "engine/actions.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_search.h"
#include "game/meta/cMailBox.h"
#include "game/meta/cMailBoxDialog.h"
#include "game/meta/cMailInfoDialog.h"

namespace {

void fillBox() {
    cMailBox* box = cMailBox::GetInstance();
    box->clearMailList();
    box->addMail(std::make_unique<cMail>(cMail::TYPE_GIFT, "Your weekly gift from the garden team", 100, 1,
                                         R"({"coin":500,"bolt":1})"));
    box->addMail(std::make_unique<cMail>(
        cMail::TYPE_MESSAGE,
        "Thanks for playing! The zombies are restless this week, so a new wave of levels is on its way. "
        "Keep your lawn mowers ready and your sunflowers watered.",
        200, 1, ""));
}

cMailBoxDialog* openList(engine::Node* screen) {
    fillBox();
    cMailBoxDialog* d = cMailBoxDialog::create();
    if (d) screen->addChild(d, 10000);
    return d;
}

const DialogSnapshot kSnapshots[] = {
    {"mailbox_gift_and_message", [](engine::Node* s) { openList(s); }, {130, 60}},
    {"mailbox_message_opened",
     [](engine::Node* s) {
         cMailBoxDialog* d = openList(s);
         if (!d) return;
         // Opened as a press on the message's button opens it, once the list is in.
         d->run(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([d] {
                                              if (engine::Widget* b =
                                                      engine::findWidgetByName(d->getListView(), "btnMail1"))
                                                  d->touchEvent(b, engine::TouchEventType::Ended);
                                          })}));
     },
     {130, 80}},
};

}  // namespace

class MailBoxSnapshotTest : public DialogTest, public ::testing::WithParamInterface<DialogSnapshot> {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;
        DialogTest::SetUp();
    }
    void TearDown() override {
        DialogTest::TearDown();
        cMailBox::destroyInstance();
    }
};

TEST_P(MailBoxSnapshotTest, DrawsTheMailboxOverADimmedScreen) {
    checkDialogSnapshot(scene, GetParam(), "meta", [] { tick(90); });
}

INSTANTIATE_TEST_SUITE_P(MailBox, MailBoxSnapshotTest, ::testing::ValuesIn(kSnapshots),
                         [](const ::testing::TestParamInfo<DialogSnapshot>& info) {
                             return std::string(info.param.name);
                         });
