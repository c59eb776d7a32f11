// Draws every shared dialog, fully shown, over a plain screen and writes the
// frames to <build>/snapshots/dialogs/<name>.png for looking at (docs/dialogs.md).
// The checks are the ones a broken layout or asset path would fail: the dialog's
// box is drawn where it belongs and the screen behind is dimmed.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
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
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/panel.h"

namespace {

const engine::Color3 kBackdrop{96, 160, 224};

struct Snapshot {
    const char* name;
    // Puts the dialog over `screen` (a full-screen panel in the scene).
    std::function<void(engine::Node* screen)> show;
    // A point on the dialog's box, away from its texts and buttons ((0, 0): none).
    engine::Vec2 onBox;
    // The dialog dims the whole screen (the layout dialogs do; the alert is only its box).
    bool dims = true;
};

// For test names and messages: the snapshot's name, not its bytes.
void PrintTo(const Snapshot& shot, std::ostream* out) {
    *out << shot.name;
}

uint8_t red(uint32_t rgba) {
    return static_cast<uint8_t>(rgba >> 24);
}
uint8_t green(uint32_t rgba) {
    return static_cast<uint8_t>(rgba >> 16);
}
uint8_t blue(uint32_t rgba) {
    return static_cast<uint8_t>(rgba >> 8);
}

void addConfirm(engine::Node* screen, int preset) {
    cDialogConfirm* d = cDialogConfirm::create();
    if (!d) return;
    d->setTypeDialog(preset);
    screen->addChild(d, 10000);
}

const Snapshot kSnapshots[] = {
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

class DialogSnapshotTest : public DialogTest, public ::testing::WithParamInterface<Snapshot> {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;  // the generated art, where it exists
        DialogTest::SetUp();
    }
};

TEST_P(DialogSnapshotTest, DrawsTheDialogOverADimmedScreen) {
    const Snapshot& shot = GetParam();
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";

    engine::Panel* screen = engine::Panel::create();
    screen->setSize(engine::Size(800, 480));
    screen->setBackgroundColor(kBackdrop);
    scene->addChild(screen);
    shot.show(screen);
    tick(60);  // show timelines done, animations under way

    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/dialogs";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/" + shot.name + ".png"));

    const engine::Image frame = renderer->frameImage();
    ASSERT_EQ(frame.width(), 800);
    // Image rows run top to bottom; design space has y up.
    auto at = [&](engine::Vec2 p) { return frame.pixel(static_cast<int>(p.x), 479 - static_cast<int>(p.y)); };
    const uint32_t corner = at(engine::Vec2(3, 3));
    if (shot.dims) {
        EXPECT_LT(blue(corner), kBackdrop.b - 40) << "the screen behind is dimmed";
    } else {
        EXPECT_EQ(blue(corner), kBackdrop.b) << "the alert covers only its box";
    }
    if (shot.onBox.x > 0) {
        const uint32_t box = at(shot.onBox);
        EXPECT_TRUE(red(box) != red(corner) || green(box) != green(corner) || blue(box) != blue(corner))
            << "the dialog's box is drawn at (" << shot.onBox.x << ", " << shot.onBox.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogSnapshotTest, ::testing::ValuesIn(kSnapshots),
                         [](const ::testing::TestParamInfo<Snapshot>& info) {
                             return std::string(info.param.name);
                         });
