// The new item a won newest level brings: its table, the icon's drop, jump and
// exit with their timings, the announcement's answer, and what ends the icon.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/states/LevelEnd.h"
#include "game/states/NewItemTable.h"
#include "game/states/cDialogNewItem.h"
#include "lawn_fakes.h"
#include "level_dialog_env.h"

// Puts a scripted random generator in place of the global one, so a test decides the draws of a
// drop. The dialog is held by a counted reference and can still be asked about after it has left
// the scene. makeDialog has to come before icon() and tapIcon(), which both go through that
// dialog.
class NewItemTest : public LevelDialogTest {
  protected:
    void SetUp() override {
        LevelDialogTest::SetUp();
        auto random = std::make_unique<ScriptedRandom>();
        // The plain pointer is taken before the move: setGlobal becomes the owner, and the pointer
        // serves for scripting draws until TearDown replaces the global.
        this->random = random.get();
        engine::Random::setGlobal(std::move(random));
    }
    void TearDown() override {
        // The dialog goes while the base fixture's set-up still stands; left to the destructor, it
        // would outlive LevelDialogTest::TearDown.
        dialog.reset();
        engine::Random::setGlobal(nullptr);
        LevelDialogTest::TearDown();
    }
    // A new-item dialog for id, answering into `answers`; its answer 1 shows
    // the announcement, as the level's handler does.
    cDialogNewItem* makeDialog(int id) {
        dialog = cDialogNewItem::create();
        dialog->setNewItem(id);
        dialog->setHandle([this](int a) {
            answers.push_back(a);
            if (a == cDialogNewItem::ANSWER_ICON_TAPPED) dialog->show(scene);
        });
        return dialog.get();
    }
    engine::Button* icon() const { return dialog->itemIcon(); }
    void tapIcon() {
        tap(icon()->toWorldSpace(engine::Vec2(icon()->size().width / 2, icon()->size().height / 2)));
    }

    ScriptedRandom* random = nullptr;
    engine::RefPtr<cDialogNewItem> dialog;
    std::vector<int> answers;
};

TEST_F(NewItemTest, EveryRowOfTheTableHasItsPictureAndTexts) {
    for (int id = 0; id < NEW_ITEM_COUNT; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(engine::TextureCache::instance().load(NEW_ITEM_FILE_NAME_LIST[id]));
        EXPECT_STRNE(cUtils::getText(NEW_ITEM_TEXT_LIST[id]), "NOT FOUND!");
        EXPECT_STRNE(cUtils::getText(NEW_ITEM_DESC_LIST[id]), "NOT FOUND!");
    }
}

TEST_F(NewItemTest, TheAnnouncementShowsTheIdsPictureNameAndDescription) {
    cDialogNewItem* d = makeDialog(1);  // level 2: the lane car
    EXPECT_EQ(d->getWidgetAs<engine::ImageView>("imgNewItem")->imageSource().name, "Big_item7.png");
    EXPECT_EQ(textOf(d, "lbName"), text("TXT_NEW_ITEM_NAME_CAR"));
    EXPECT_EQ(textOf(d, "lbDescription"), text("TXT_NEW_ITEM_DES_CAR"));
    EXPECT_EQ(icon()->normalImage().name, "Big_item7.png");
}

namespace {

struct LevelCase {
    int level;
    int levelSave;
    int id;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "level " << c.level << " reached " << c.levelSave;
}

// The ids do not follow from the level by a fixed offset: level 5 gives 4, 9 gives 7 and 15 gives
// 10, while 8 and 16 give nothing even when newest.
const LevelCase kLevels[] = {
    {1, 1, 0}, {2, 2, 1},    {5, 5, 4},    {8, 8, -1},
    {9, 9, 7}, {15, 15, 10}, {16, 16, -1}, {5, 6, -1},  // a replay brings nothing
};

}  // namespace

TEST_F(NewItemTest, OnlyTheNewestLevelOfARowBringsItsItem) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // findNewItemID is given just the level; how far the player has come is read from
        // m_levelSave, so that is set first.
        m_levelSave = c.levelSave;
        EXPECT_EQ(findNewItemID(c.level), c.id);
    }
}

namespace {

struct DropCase {
    const char* name;
    int x, y;
    double fraction;  // each of the three draws
    // Where the icon comes to rest, and how far its arc rises above the straight line there. On
    // the right lawn r = -1 moves the middle spot from (550, 250) to (600, 260) and lowers the arc
    // from 90 to 80. At f = 0.9999, r is 0.9998, which leaves the height just under 100, hence 99.
    int targetX, targetY, height;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

// A fraction f draws r = 2f - 1.
const DropCase kDrops[] = {
    {"right_lawn_middle_draws", 700, 200, 0.5, 550, 250, 90},
    {"right_lawn_low_draws", 700, 200, 0.0, 600, 260, 80},
    {"left_lawn_middle_draws", 300, 200, 0.5, 250, 250, 90},
    {"left_lawn_high_draws", 300, 200, 0.9999, 200, 240, 99},
};

}  // namespace

class NewItemDrop : public NewItemTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(NewItemDrop, TheIconWaitsFadesInAndJumpsToItsSpot) {
    const DropCase& c = GetParam();
    // The draws are queued before the drop, which takes them for the spot's two coordinates and
    // the height.
    for (int i = 0; i < 3; ++i) random->push(c.fraction);
    makeDialog(4)->dropNewItem(scene, c.x, c.y);
    EXPECT_TRUE(cDialogNewItem::isNewItemDropped());
    EXPECT_EQ(icon()->zOrder(), cDialogNewItem::ICON_Z_ORDER);
    EXPECT_EQ(icon()->position(), engine::Vec2(static_cast<float>(c.x), static_cast<float>(c.y)));
    dialog->dropNewItem(scene, 100, 100);  // a second win step drops nothing more
    // The one child is the icon: the dialog itself is not on the scene during a drop.
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(icon()->position(), engine::Vec2(static_cast<float>(c.x), static_cast<float>(c.y)));

    tick(ticksIn(2.5f));
    EXPECT_EQ(icon()->opacity(), 0) << "unseen for 2.5 s";
    tick(ticksIn(0.3f));
    EXPECT_EQ(icon()->opacity(), 255);
    float highest = 0.f;
    // Stepping tick by tick samples the whole arc; one long tick call would show just its end.
    for (int t = 0; t < ticksIn(1.f); ++t) {
        tick();
        // Above the straight line from the drop to the spot.
        const float along = (icon()->positionX() - c.x) / static_cast<float>(c.targetX - c.x);
        // along runs from 0 at the drop to 1 at the spot. For 700 to 550, x = 625 gives 0.5, where
        // the line from 200 to 250 is at 225, so an icon at 315 counts as 90 high.
        highest = std::max(highest, icon()->positionY() - (c.y + along * (c.targetY - c.y)));
    }
    EXPECT_EQ(icon()->position(), engine::Vec2(static_cast<float>(c.targetX), static_cast<float>(c.targetY)));
    // The true peak can fall between two ticks, so the highest sample may miss it by a little.
    EXPECT_NEAR(highest, static_cast<float>(c.height), 2.f);
}

INSTANTIATE_TEST_SUITE_P(Drops, NewItemDrop, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(NewItemTest, ATapOnlyOnceTheIconIsFullyShownSendsItAwayAndAnswersWhenItHasGone) {
    makeDialog(4)->dropNewItem(scene, 700, 200);
    tick(ticksIn(2.7f));
    tapIcon();
    EXPECT_TRUE(icon()->isTouchEnabled()) << "still fading in at 2.7 s: the tap is lost";
    // The difference of the two tick counts brings the total to exactly ticksIn(4), whatever
    // rounding ticksIn does. By then the wait, the fade and the jump, 3.8 s together, are over.
    tick(ticksIn(4.f) - ticksIn(2.7f));
    tapIcon();
    // Touch goes off with the accepted tap, so a second one cannot answer again while the icon is
    // on its way out.
    EXPECT_FALSE(icon()->isTouchEnabled());

    tick(ticksIn(0.5f));
    EXPECT_EQ(icon()->position(), engine::Vec2(300, 204));
    EXPECT_FLOAT_EQ(icon()->scale(), 10.f);
    EXPECT_TRUE(answers.empty());
    tick(ticksIn(0.5f));
    EXPECT_EQ(answers, std::vector<int>{cDialogNewItem::ANSWER_ICON_TAPPED}) << "1 s after the tap";
    // The flag falls with the answer, although the dialog lives on as the announcement.
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
    EXPECT_EQ(dialog->parent(), scene) << "the handler showed the announcement";
}

TEST_F(NewItemTest, ATapWhilePausedIsLostAndTheIconWaits) {
    makeDialog(4)->dropNewItem(scene, 700, 200);
    tick(ticksIn(4.f));
    m_isIGM = true;
    tapIcon();
    // Twice the second an accepted tap needs to answer, so a tap merely held back by the pause
    // would show here.
    tick(ticksIn(2.f));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(cDialogNewItem::isNewItemDropped());
    m_isIGM = false;
    tapIcon();
    tick(ticksIn(1.f));
    EXPECT_EQ(answers, std::vector<int>{cDialogNewItem::ANSWER_ICON_TAPPED});
}

TEST_F(NewItemTest, OKAnswersZeroOnceShownAndTheAnnouncementStays) {
    makeDialog(4)->show(scene);
    tick();
    tapOn(dialog.get(), "btnOK");
    EXPECT_TRUE(answers.empty());
    showFully();
    tapOn(dialog.get(), "btnOK");
    EXPECT_EQ(answers, std::vector<int>{cDialogNewItem::ANSWER_OK});
    EXPECT_EQ(dialog->parent(), scene) << "closing is the level's";
}

TEST_F(NewItemTest, TheAnnouncementLeavingReleasesTheIcon) {
    makeDialog(4)->show(scene);
    showFully();
    dialog->close();
    hideFully();
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
}

TEST_F(NewItemTest, NoItemLeavesTheDialogAsItIsAndDropsNothing) {
    cDialogNewItem* d = makeDialog(-1);
    EXPECT_EQ(d->newItemId(), -1);
    EXPECT_EQ(textOf(d, "lbName"), "");
    d->dropNewItem(scene, 700, 200);
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
    // The icon exists even without an item, but it has no parent, so the scene never got it.
    EXPECT_EQ(icon()->parent(), nullptr);
    EXPECT_TRUE(logs.contains("no new item set"));

    d->setNewItem(NEW_ITEM_COUNT);  // off the table
    EXPECT_EQ(d->newItemId(), -1);
    EXPECT_EQ(logs.errors(), 2u);
}

// The level may let its dialogs go while the icon still waits on the lawn
// (it leaves through the pause menu): the icon goes with the dialog.
TEST_F(NewItemTest, ADialogThatGoesTakesItsWaitingIconAlong) {
    makeDialog(4)->dropNewItem(scene, 700, 200);
    tick(ticksIn(4.f));
    dialog.reset();
    tick();
    EXPECT_EQ(scene->childCount(), 0u);
    // The flag belongs to the class, not to the dialog, so it has to be cleared here or it would
    // outlast the dialog that set it.
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
}
