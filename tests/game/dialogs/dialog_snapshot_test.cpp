// Draws every shared dialog, fully shown, over a plain screen and writes the
// frames to <build>/snapshots/dialogs/<name>.png for looking at (docs/dialogs.md).
// The checks are the ones a broken layout or asset path would fail: the dialog's
// box is drawn where it belongs and the screen behind is dimmed.

#include "dialog_snapshot.h"

#include <string>

#include "core/MessageAlert.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogFanpage.h"
#include "core/cDialogFreeCoin.h"
#include "core/cDialogNotice.h"
#include "core/cDialogPromotion.h"
#include "core/cDialogRating.h"
#include "core/cDialogWaiting.h"
#include "core/cEditBox.h"
#include "dialog_test_env.h"

namespace {

void addConfirm(engine::Node* screen, int preset) {
    cDialogConfirm* d = cDialogConfirm::create();
    if (!d) return;
    d->setTypeDialog(preset);
    screen->addChild(d, 10000);
}

const DialogSnapshot kSnapshots[] = {
    {"confirm_yes_no", [](engine::Node* s) { addConfirm(s, 19); }, {200, 350}},
    {"confirm_two_lines", [](engine::Node* s) { addConfirm(s, 3); }, {200, 350}},
    {"notice_no_video",
     [](engine::Node* s) {
         if (cDialogNotice* d = cDialogNotice::create()) d->show(s, 21, 0, 10000);
     },
     {130, 370}},
    {"waiting",
     [](engine::Node* s) {
         if (cDialogWaiting* d = cDialogWaiting::create()) s->addChild(d, 10000);
     },
     {0, 0}},
    {"rating",
     [](engine::Node* s) {
         if (cDialogRating* d = cDialogRating::create()) d->show(s);
     },
     {200, 350}},
    {"fanpage", [](engine::Node* s) { cDialogFanpage::getInstance()->show(s); }, {200, 350}},
    {"free_coin",
     [](engine::Node* s) {
         if (cDialogFreeCoin* d = cDialogFreeCoin::create()) s->addChild(d, 10000);
     },
     {130, 110}},
    {"promotion",
     [](engine::Node* s) {
         cDialogPromotion* d = cDialogPromotion::create();
         if (!d) return;
         d->setType(cDialogPromotion::TYPE_PROMOTION);
         s->addChild(d);
         d->getEditBox()->getEditBox()->setText("SPRING-2024");
     },
     {130, 370}},
    {"alert_rate",
     [](engine::Node* s) {
         MessageAlert* a = MessageAlert::create(
             "Do you like playing this game? Please Rate us 5 Stars! =)", true, "Rate 5 Stars", [] {}, "",
             nullptr, false, 0);
         if (a) a->show(s, 100);
     },
     {400, 95},
     false},
    {"alert_video",
     [](engine::Node* s) {
         MessageAlert* a = MessageAlert::create(
             "Watch Video Ads and obtain 1000 coins?", true, "Watch", [] {}, "", nullptr, false, 0);
         if (a) a->show(s, 100);
     },
     {160, 95},
     false},
};

}  // namespace

class DialogSnapshotTest : public DialogTest, public ::testing::WithParamInterface<DialogSnapshot> {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;  // the generated art, where it exists
        DialogTest::SetUp();
    }
};

TEST_P(DialogSnapshotTest, DrawsTheDialogOverADimmedScreen) {
    // Show timelines done, animations under way.
    checkDialogSnapshot(scene, GetParam(), "dialogs", [] { tick(60); });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogSnapshotTest, ::testing::ValuesIn(kSnapshots),
                         [](const ::testing::TestParamInfo<DialogSnapshot>& info) {
                             return std::string(info.param.name);
                         });
