// Draws each of the level's dialogs, fully shown, over a plain screen into
// <build>/snapshots/leveldialogs/<name>.png (dialog_snapshot.h).

#include <string>

#include "dialog_snapshot.h"
#include "game/states/cDialogContinueEndless.h"
#include "game/states/cDialogEndlessEnd.h"
#include "game/states/cDialogIGM.h"
#include "game/states/cDialogItemConfirm.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogNewInfo.h"
#include "game/states/cDialogNewItem.h"
#include "game/states/cDialogWin.h"
#include "level_dialog_env.h"

namespace {

// Each row names the picture and opens one dialog on the node it is given. The openers capture
// nothing and run inside the test, after SetUp has reset the globals, so each sets the state its
// picture depends on and cannot lean on an earlier row.
const DialogSnapshot kSnapshots[] = {
    {"win",
     [](engine::Node* s) {
         // The level played is also the newest one reached, which makes this a first win; the next
         // row plays level 3 with 8 reached, a replay.
         m_level = m_levelSave = 7;
         cDialogWin* d = cDialogWin::create();
         d->updateInfo(350, 60);
         d->show(s);
     },
     {140, 300}},
    {"win_replay",
     [](engine::Node* s) {
         m_level = 3;
         m_levelSave = 8;
         cDialogWin* d = cDialogWin::create();
         d->updateInfo(1200, 0);
         d->show(s);
     },
     {140, 300}},
    {"lose",
     [](engine::Node* s) {
         if (cDialogLose* d = cDialogLose::create()) d->show(s, 1234);
     },
     {140, 300}},
    {"pause_menu",
     [](engine::Node* s) {
         // Two different volumes, so that the picture shows whether each slider took its own
         // value.
         m_musicVolumn = 70;
         m_soundVolumn = 30;
         cDialogIGM::open(s, nullptr, nullptr);
     },
     {190, 390}},
    {"new_item",
     [](engine::Node* s) {
         cDialogNewItem* d = cDialogNewItem::create();
         // The item is chosen before show(), so the dialog is already filled when it appears.
         d->setNewItem(4);
         d->show(s);
     },
     {160, 390}},
    {"info_card",
     [](engine::Node* s) {
         if (cDialogNewInfo* d = cDialogNewInfo::create()) d->show(1, s);
     },
     {150, 80}},
    {"item_confirm_buy",
     [](engine::Node* s) {
         m_levelSave = 5;
         if (cDialogItemConfirm* d = cDialogItemConfirm::create(cDialogItemConfirm::TYPE_BUY)) d->show(s);
     },
     {70, 400}},
    {"item_confirm_use",
     [](engine::Node* s) {
         m_levelSave = 20;
         m_itemShowConfirm = 4;
         if (cDialogItemConfirm* d = cDialogItemConfirm::create(cDialogItemConfirm::TYPE_USE)) d->show(s);
     },
     {70, 400}},
    {"continue_endless",
     [](engine::Node* s) {
         m_levelEndlessSave = 12;
         m_isSavedTimeEndless = true;
         // Leaves 61.5 s, which the dialog shows as 61 seconds. A time already past would draw the
         // free caption instead of the countdown.
         m_lastTimeEndless = cUtils::currentTimeMillis() + 61'500;
         if (cDialogContinueEndless* d = cDialogContinueEndless::create()) d->show(s);
     },
     {160, 350}},
    {"endless_end",
     [](engine::Node* s) {
         if (cDialogEndlessEnd* d = cDialogEndlessEnd::create()) d->show(s);
     },
     {140, 350}},
    {"loadout",
     [](engine::Node* s) {
         // Reaching level 16 unlocks all seven plant cards and all seven item cards, so the
         // picture has the full set, less those moved into slots.
         m_levelSave = 16;
         // Must be set before getInstance() below, because the loadout reads the coin balance when
         // it is built and not when it is shown.
         m_currentCoin = 4321;
         m_number_hoaMai = 2;
         const int plants[] = {3, 0, 6};
         // Fills the first three slots directly, without taps; show() then puts the copies of
         // those cards into the slots. Plant 6 is the gift plant, drawn with the stock of 2 set
         // above.
         for (int i = 0; i < 3; ++i) m_index_choose_plant[i] = plants[i];
         m_index_choose_item[0] = 2;
         m_index_choose_item[1] = 5;
         // This dialog is a shared instance. TearDown destroys it, so the choices drawn here do
         // not reach the next test.
         cDialogEquip::getInstance()->show(s, nullptr);
     },
     {560, 250}},
};

}  // namespace

class LevelDialogSnapshotTest : public LevelDialogTest,
                                public ::testing::WithParamInterface<DialogSnapshot> {};

TEST_P(LevelDialogSnapshotTest, DrawsTheDialogOverADimmedScreen) {
    // Runs 60 frames before the picture is taken, so that the show timeline is over and the dialog
    // stands still.
    checkDialogSnapshot(scene, GetParam(), "leveldialogs", [] { tick(60); });
    EXPECT_EQ(logs.errors(), 0u) << "every widget and picture the dialog asks for is there";
}

INSTANTIATE_TEST_SUITE_P(LevelDialogs, LevelDialogSnapshotTest, ::testing::ValuesIn(kSnapshots),
                         [](const ::testing::TestParamInfo<DialogSnapshot>& info) {
                             // Also a GoogleTest name, so a new row's name must be unique and keep
                             // to letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The new item's icon where it lands, 4 s after the drop: fully shown, waiting
// for its tap. It dims nothing.
TEST_F(LevelDialogTest, DrawsTheNewItemsIconLandedAndWaiting) {
    engine::RefPtr<cDialogNewItem> dialog(cDialogNewItem::create());
    dialog->setNewItem(6);
    // Built here and not in the table, since its opener needs the dialog held by this test. The
    // last field is false because the icon leaves the screen undimmed.
    const DialogSnapshot shot{
        "new_item_icon", [&](engine::Node* s) { dialog->dropNewItem(s, 700, 200); }, {0, 0}, false};
    checkDialogSnapshot(scene, shot, "leveldialogs", [] { tick(4 * 60); });
    const engine::Vec2 spot = dialog->itemIcon()->position();
    // The icon is dropped at x = 700 and must come to rest 100 to 200 to the left of that. The
    // check allows a range, not one exact spot.
    EXPECT_GE(spot.x, 500.f);
    EXPECT_LE(spot.x, 600.f);
    EXPECT_EQ(dialog->itemIcon()->opacity(), 255);
    EXPECT_EQ(logs.errors(), 0u);
    dialog.reset();
}
