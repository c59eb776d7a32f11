// The puzzle's three layouts, as the game ships them, hold what their screens
// ask for: the widgets by name and kind, and the timelines they play.

#include <ostream>
#include <string>
#include <vector>

#include "layout_check.h"
#include "puzzle_test_env.h"

namespace {

using K = engine::WidgetKind;

struct PuzzleLayoutCase {
    const char* file;
    LayoutWidgets widgets;
    std::vector<const char*> timelines;
};
void PrintTo(const PuzzleLayoutCase& c, std::ostream* out) {
    *out << c.file;
}

LayoutWidgets puzzleScreenWidgets() {
    LayoutWidgets w = {{"Panel_1", K::Panel},          {"panel_progress", K::Panel},
                       {"lbl_progress", K::TextBitmap}, {"drag_component", K::Panel},
                       {"btn_brain", K::Button},        {"lbl_material_brain", K::TextBitmap},
                       {"icon_plug", K::ImageView},     {"btn_pause", K::Button},
                       {"btn_coin_shop", K::Button},    {"btnSpeedUp", K::Button},
                       {"panel_brain", K::Panel},       {"lbl_num_brains", K::TextBitmap},
                       {"img_brain", K::ImageView},     {"coins", K::Panel},
                       {"m_lbl_coins", K::TextBitmap},  {"img_col_hl", K::ImageView},
                       {"img_row_hl", K::ImageView},    {"img_line", K::ImageView},
                       {"img_focus", K::ImageView},     {"lbl_level", K::TextBitmap},
                       {"marker_brain_pos", K::Widget}, {"marker_item_brain", K::Widget},
                       {"marker_coin_icon", K::Widget}};
    for (int kind = 0; kind < 6; ++kind) w.emplace_back("btn_spawn" + std::to_string(kind), K::Button);
    return w;
}

const PuzzleLayoutCase kLayouts[] = {
    {StateMinigameZombie::LAYOUT, puzzleScreenWidgets(), {}},
    {StateResult::LAYOUT,
     {{"Image_11", K::ImageView}, {"btn_buy", K::Button}, {"lbl_buy", K::TextBitmap}, {"btn_mm", K::Button}},
     {"start_win", "hide_win", "start_lose", "hide_lose", "touch_to_continue"}},
    {cItemTutorial::LAYOUT,
     {{"Panel_1", K::Panel}},
     {"showArrr", "hideArrr", "showTut2", "hideTut2", "showArrow", "hideArrow"}},
};

class PuzzleLayouts : public PuzzleTest, public ::testing::WithParamInterface<PuzzleLayoutCase> {};

TEST_P(PuzzleLayouts, HoldWhatTheirScreensAskFor) {
    const PuzzleLayoutCase& c = GetParam();
    checkDialogLayout(c.file, c.widgets);
    engine::RefPtr<engine::Widget> root(engine::LayoutReader::loadWidget(std::string("publish/") + c.file));
    ASSERT_TRUE(root);
    for (const char* timeline : c.timelines)
        EXPECT_TRUE(engine::TimelineManager::instance().hasTimeline(root.get(), c.file, timeline)) << timeline;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PuzzleLayouts, ::testing::ValuesIn(kLayouts));

}  // namespace
