// Each of the level's layouts, as the game ships it, holds what its dialog
// asks for (layout_check.h).

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "layout_check.h"
#include "level_dialog_env.h"

namespace {

using K = engine::WidgetKind;
using Widgets = LayoutWidgets;

// A layout file and the widgets its dialog looks up there, each with the kind the dialog expects.
struct LayoutCase {
    const char* file;
    Widgets widgets;
};

// Prints the file name for a failing parameter; without it GoogleTest would dump the struct's
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.file;
}

// name1 .. nameN of one kind.
Widgets numbered(const char* format, int count, K kind) {
    // Counts from 1, as the layouts do: "btnChoose%d" with a count of 7 gives btnChoose1 to
    // btnChoose7. The format must hold exactly one %d, because n is the one argument passed to it.
    Widgets out;
    for (int n = 1; n <= count; ++n) {
        // Room for 31 characters. snprintf cuts a longer name short without a warning, and the
        // check would then look for a widget that does not exist.
        char name[32];
        std::snprintf(name, sizeof name, format, n);
        out.emplace_back(name, kind);
    }
    return out;
}

// Strings the lists together in the order given and drops no duplicates, so a name listed in two
// parts would be checked twice.
Widgets join(std::vector<Widgets> parts) {
    Widgets out;
    for (Widgets& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Shared by the buy and the use layout, since one dialog class fills both. The use layout needs
// lbCost as well, because some items show their price there. It has to stay above kLayouts, which
// copies it during start-up: objects in one source file are initialised from top to bottom.
const Widgets kItemConfirm = {{"lbTitle", K::TextBitmap},      {"lbDescription", K::Text},
                              {"lbCost", K::TextBitmap},       {"lbNumber", K::TextBitmap},
                              {"lbNumberPack", K::TextBitmap}, {"Item_car", K::ImageView},
                              {"btnConfirm", K::Button},       {"btnCancel", K::Button}};

// Names are matched as plain strings, so they must be spelled exactly as in the layout,
// "silderSound" and the "[s]" prefixes included. The kind matters as much as the name:
// lbDescription is a Text in the confirm layouts but a TextBitmap in dlgNewItem. The loadout's row
// comes to 38 widgets: 13 listed singly, then 7 plant cards, 6 plant slots, 7 item cards and 5
// item slots.
const LayoutCase kLayouts[] = {
    {"dlgWin.ExportJson",
     {{"imgCup", K::ImageView},
      {"imgPanelCup", K::ImageView},
      {"lbCoinCurrentWin", K::TextBitmap},
      {"lbBonus", K::TextBitmap},
      {"lbTotal", K::TextBitmap},
      {"btnRetry", K::Button},
      {"btnNextLevel", K::Button},
      {"btnEndGame", K::Button},
      {"btnFreeCoin", K::Button}}},
    {"dlgLose.ExportJson",
     {{"lbCoinCurrent", K::TextBitmap},
      {"btnRetry", K::Button},
      {"btnSubmit", K::Button},
      {"btnEndGame", K::Button},
      {"btnFreeCoin", K::Button}}},
    {"dlgIGM.ExportJson",
     {{"slideMusic", K::Slider},
      {"silderSound", K::Slider},
      {"btnResume", K::Button},
      {"btnMainMenu", K::Button},
      {"btnRestart", K::Button}}},
    {"dlgNewItem.ExportJson",
     {{"imgNewItem", K::ImageView},
      {"lbName", K::TextBitmap},
      {"lbDescription", K::TextBitmap},
      {"btnOK", K::Button}}},
    {"dlgTutorialPlantsUpgrade.ExportJson",
     {{"lbName", K::TextBitmap},
      {"lbDesc", K::TextBitmap},
      {"imgInfo", K::ImageView},
      {"btnClose", K::Button}}},
    {"dlgItem_confirm_buy.ExportJson", kItemConfirm},
    {"dlgItem_confirm_use.ExportJson", kItemConfirm},
    {"dlgContinueEndless.ExportJson",
     {{"[s]ENDLESS_CONTINUE", K::TextBitmap},
      {"lbNew", K::TextBitmap},
      {"lbContinue", K::TextBitmap},
      {"btnRating", K::Button},
      {"btnLater", K::Button},
      {"btnClose", K::Button}}},
    {"dlgEndless.ExportJson",
     {{"[s]ENDLESS_INFO_1", K::TextBitmap},
      {"[s]ENDLESS_INFO_2", K::TextBitmap},
      {"btnRetry", K::Button},
      {"btnEndGame", K::Button}}},
    {"dlgEquip.ExportJson", join({{{"btnGold", K::Button},
                                   {"txtTotalCoin", K::TextBitmap},
                                   {"lbNameDesc", K::TextBitmap},
                                   {"lbDesc", K::Text},
                                   {"lbImageDesc", K::ImageView},
                                   {"[s]MOUNT", K::TextBitmap},
                                   {"lbNumber", K::TextBitmap},
                                   {"lbNumberPlant", K::TextBitmap},
                                   {"btnFormation", K::Button},
                                   {"btnShop", K::Button},
                                   {"btnShopCoin", K::Button},
                                   {"btnFighting", K::Button},
                                   {"btnPause", K::Button}},
                                  // Slots are buttons too: their releases give a choice back.
                                  numbered("btnChoose%d", 7, K::Button),
                                  numbered("slotPlant%d", 6, K::Button),
                                  numbered("btnChooseItem%d", 7, K::Button),
                                  numbered("slotItem%d", 5, K::Button)})},
};

}  // namespace

// Joins the dialog environment with a parameter, so each layout runs as a test of its own and one
// broken file does not hide the others.
class LevelDialogLayout : public LevelDialogTest, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    void SetUp() override {
        // Runs first, so that the search paths set below replace whatever the base fixture has put
        // in place.
        LevelDialogTest::SetUp();
        // The layouts alone, as committed; pictures and fonts from the build.
        engine::FileUtils::instance().setSearchPaths({std::string(LAWN_SOURCE_DIR) + "/res", "res"});
    }
};

// Builds no dialog class. It compares the layout file with the list above, so a widget that a
// dialog starts to look up has to be added there to be covered.
TEST_P(LevelDialogLayout, HasItsTimelinesAndWidgetsOnScreen) {
    checkDialogLayout(GetParam().file, GetParam().widgets);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelDialogLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string name = info.param.file;
                             // Cuts the name at the first dot, so "dlgWin.ExportJson" becomes
                             // "dlgWin". GoogleTest takes only letters, digits and underscores in
                             // a test name, and the names must differ, so two files that differ
                             // just after the dot would clash.
                             return name.substr(0, name.find('.'));
                         });
