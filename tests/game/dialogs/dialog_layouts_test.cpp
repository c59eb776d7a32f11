// Each shared dialog's layout, as the game ships it, holds the timelines and
// widgets of the right kinds that its code asks for, and keeps them on the
// 800 by 480 screen.

#include "dialog_test_env.h"
#include "layout_check.h"

namespace {

struct LayoutCase {
    const char* file;
    LayoutWidgets widgets;
};

using K = engine::WidgetKind;

const LayoutCase kLayouts[] = {
    {"dlgConfirm.ExportJson",
     {{"lbContent", K::TextBitmap},
      {"lbContent_2", K::TextBitmap},
      {"lbContent_3", K::TextBitmap},
      {"btnYes", K::Button},
      {"btnNo", K::Button},
      {"btnClose", K::Button}}},
    {"dlgIAPConfirm.ExportJson",
     {{"lbContent", K::TextBitmap}, {"btnYes", K::Button}, {"btnNo", K::Button}, {"btnClose", K::Button}}},
    {"waiting.ExportJson", {}},
    {"dlgRating.ExportJson", {{"btnRating", K::Button}, {"btnLater", K::Button}}},
    {"dlgFanpage.ExportJson", {{"btnRating", K::Button}, {"btnLater", K::Button}}},
    {"dlgFreeCoin.ExportJson", {{"btnPlayNow", K::Button}, {"btnClose", K::Button}}},
    {"dlgPromotion.ExportJson",
     {{"btnYes", K::Button},
      {"btnNo", K::Button},
      {"lbPromotionContent", K::Text},
      {"confirmDialog_0", K::Panel}}},
};

}  // namespace

class DialogLayoutTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The layouts alone, as committed.
        engine::FileUtils::instance().setSearchPaths({std::string(LAWN_SOURCE_DIR) + "/res"});
    }
};

TEST_F(DialogLayoutTest, EveryDialogLayoutHasItsTimelinesAndWidgetsOnScreen) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.file);
        checkDialogLayout(c.file, c.widgets);
    }
}
