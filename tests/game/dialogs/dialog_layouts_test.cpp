// Each shared dialog's layout, as the game ships it, holds the timelines and
// widgets of the right kinds that its code asks for, and keeps them on the
// 800 by 480 screen.

#include <string>
#include <vector>

#include "dialog_test_env.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"

namespace {

struct LayoutCase {
    const char* file;
    std::vector<std::pair<const char*, engine::WidgetKind>> widgets;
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
        engine::RefPtr<engine::Widget> root(
            engine::LayoutReader::loadWidget(std::string("publish/") + c.file));
        ASSERT_TRUE(root);
        engine::TimelineManager& timelines = engine::TimelineManager::instance();
        EXPECT_TRUE(timelines.hasTimeline(root.get(), c.file, "show"));
        EXPECT_TRUE(timelines.hasTimeline(root.get(), c.file, "hide"));
        EXPECT_TRUE(root->isTouchEnabled()) << "the full-screen root keeps touches from the screen below";
        EXPECT_EQ(root->size(), engine::Size(800, 480));

        for (const auto& [name, kind] : c.widgets) {
            SCOPED_TRACE(name);
            engine::Widget* w = widget(root.get(), name);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->kind(), kind);
            if (kind != K::Button) continue;
            const engine::Rect r = w->worldContentRect();
            EXPECT_GE(r.minX(), 0.f);
            EXPECT_GE(r.minY(), 0.f);
            EXPECT_LE(r.maxX(), 800.f);
            EXPECT_LE(r.maxY(), 480.f);
            EXPECT_GE(r.size.width, 44.f) << "big enough for a finger";
            EXPECT_GE(r.size.height, 44.f);
        }
    }
}
