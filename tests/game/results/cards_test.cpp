// The cards a level shows about new things, in the running level: which
// levels bring a new item and an information card, the icon's drop from
// where the last zombie fell with its timings, the announcement with its
// texts, and the information card paused over the fight.

#include <ostream>
#include <string>

#include "core/MessageAlert.h"
#include "engine/ui/image_view.h"
#include "game/states/NewItemTable.h"
#include "game/states/cDialogNewInfo.h"
#include "results_test_env.h"

namespace {

// One row of expectations for a level played as the newest. A text pointer is read only when its
// id is not -1, so level 8, with newItem -1, may leave picture and nameKey null while infoKey must
// be set.
struct LevelCards {
    int level;
    int newItem;  // the new-item id the newest level brings, -1 none
    const char* picture;
    const char* nameKey;
    int info;  // the information index, -1 none
    const char* infoKey;
};

void PrintTo(const LevelCards& c, std::ostream* out) {
    *out << "level " << c.level;
}

// Every level that brings something, and a few that bring nothing. Ids 11
// and 12 belong to no level; index 0 (level 1) never shows.
const LevelCards kLevels[] = {
    {1, 0, "Big_item1.png", "TXT_NEW_ITEM_NAME_1", -1, nullptr},
    {2, 1, "Big_item7.png", "TXT_NEW_ITEM_NAME_CAR", 1, "TXT_INFO_NAME_FLOWER"},
    {3, 2, "Big_item5.png", "TXT_NEW_ITEM_NAME_3", -1, nullptr},
    {4, 3, "Big_item2.png", "TXT_NEW_ITEM_NAME_4", 2, "TXT_INFO_NAME_STONE"},
    {5, 4, "Big_item4.png", "TXT_NEW_ITEM_NAME_5", -1, nullptr},
    {6, 5, "Big_item3.png", "TXT_NEW_ITEM_NAME_6", 3, "TXT_INFO_NAME_TOMATO"},
    {7, 6, "Big_item10.png", "TXT_NEW_ITEM_NAME_GLOBAL", 4, "TXT_INFO_NAME_CANON_SLOW"},
    {8, -1, nullptr, nullptr, 5, "TXT_INFO_NAME_BOLT"},
    {9, 7, "Big_item13.png", "TXT_NEW_ITEM_NAME_CARROT", -1, nullptr},
    {10, 8, "Big_item9.png", "TXT_NEW_ITEM_NAME_LIGHT", 6, "TXT_INFO_NAME_CARROT"},
    {11, -1, nullptr, nullptr, -1, nullptr},
    {14, 9, "Big_item15.png", "TXT_NEW_ITEM_NAME_RING", -1, nullptr},
    {15, 10, "Big_item8.png", "TXT_NEW_ITEM_NAME_HAMMER", 7, "TXT_INFO_NAME_TANGLE"},
    {16, -1, nullptr, nullptr, 8, "TXT_INFO_NAME_HAMMER"},
};

}  // namespace

class NewestLevelCards : public ResultsTest, public ::testing::WithParamInterface<LevelCards> {};

TEST_P(NewestLevelCards, BringTheirNewItemAndInformationCardOnlyAsTheNewestLevel) {
    const LevelCards& c = GetParam();
    StateGamePlay* level = fight(c.level, c.level);
    ASSERT_NE(level, nullptr);
    // Id 0 is a real item (level 1), so presence is judged against -1 and not against zero.
    EXPECT_EQ(level->m_hasNewItem, c.newItem != -1);
    EXPECT_EQ(level->m_dialogNewItem->newItemId(), c.newItem);
    if (c.newItem != -1) {
        // The cast gives null for a missing widget and for one of another type, so the assertion
        // below covers both before the picture is read.
        auto* picture = dynamic_cast<engine::ImageView*>(
            engine::findWidgetByName(level->m_dialogNewItem->getRootWidget(), "imgNewItem"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->imageSource().name, c.picture);
        EXPECT_EQ(textOf(level->m_dialogNewItem.get(), "lbName"), cUtils::getText(c.nameKey));
    }
    // The end of the showLayout timeline is awaited rather than the index itself, since rows that
    // expect -1 would have no change to wait for.
    tickUntil([level] { return !isPlaying("showLayout"); }, 200);
    EXPECT_EQ(level->m_infoIndex, c.info);
    if (c.info != -1) {
        level->m_dialogNewInfo->show(level->m_infoIndex, level);
        EXPECT_EQ(textOf(level->m_dialogNewInfo.get(), "lbName"), cUtils::getText(c.infoKey));
        auto* picture = dynamic_cast<engine::ImageView*>(
            engine::findWidgetByName(level->m_dialogNewInfo->getRootWidget(), "imgInfo"));
        ASSERT_NE(picture, nullptr);
        // The index counts from 0 and the picture files from 1: level 8 has info 5 and expects
        // info/info_6.png.
        EXPECT_EQ(picture->imageSource().name, "info/info_" + std::to_string(c.info + 1) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NewestLevelCards, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCards>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(ResultsTest, AReplayBringsNeitherItsItemNorItsCard) {
    // Level 7 brings item 6 and card 4 when it is the newest, so their absence here comes from the
    // reached level 9 alone.
    StateGamePlay* level = fight(7, 9);
    EXPECT_FALSE(level->m_hasNewItem);
    tickUntil([level] { return !isPlaying("showLayout"); }, 200);
    EXPECT_EQ(level->m_infoIndex, -1);
    sendCarsAway(level);
    win(level);
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 1) << "the win dialog at once";
}

namespace {

// Where the last zombie falls and the range, both ends included, in which the icon's x must lie
// after its jump.
struct DropCase {
    float x;
    float minTargetX, maxTargetX;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << "fallen at x " << c.x;
}

// From 700 the icon lands 100 to 200 to the left, from 300 at most 100 to the left, so one row
// can't stand for both.
const DropCase kDrops[] = {{700.f, 500.f, 600.f}, {300.f, 200.f, 300.f}};

}  // namespace

class NewItemDrop : public ResultsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(NewItemDrop, TheIconFallsWhereTheLastZombieFellWaitsFadesInJumpsAndTakesATapOnlyOnceShown) {
    const DropCase& c = GetParam();
    StateGamePlay* level = fight(7, 7);
    sendCarsAway(level);
    // Replaces the source SetUp installed, which gives each draw the same fraction and keeps the
    // rating alert away. It has to come before the win, whose draws it feeds; the alert may now
    // appear, hence the loop below.
    engine::Random::setGlobal(std::make_unique<engine::SeededRandom>(7));
    win(level, c.x);
    // The rating alert the draw may bring takes every touch until closed.
    for (engine::Node* child : engine::Director::instance().runningScene()->children())
        if (auto* alert = dynamic_cast<MessageAlert*>(child)) tapOn(alert, "close");
    engine::Button* icon = level->m_dialogNewItem->itemIcon();
    ASSERT_NE(icon, nullptr);
    // The icon hangs on the level while its dialog stays detached, so the dialog's parent tells
    // below whether a tap counted.
    EXPECT_EQ(icon->parent(), level);
    EXPECT_EQ(icon->position().x, c.x);
    EXPECT_EQ(icon->position().y, 250.f);
    EXPECT_GE(played(SOUND_MONEY), 1);

    tick(2 * 60);  // 2 s: still waiting, unseen
    EXPECT_EQ(icon->opacity(), 0);
    tick(42);  // 2.7 s: fading in
    EXPECT_GT(icon->opacity(), 0);
    EXPECT_LT(icon->opacity(), 255);
    tap(centreOf(icon));
    // A tap that counts brings the announcement within 10 + 40 + 15 = 65 frames, as the end of
    // this test shows, so 90 frames without it mean the tap was lost.
    tick(90);
    EXPECT_EQ(level->m_dialogNewItem->parent(), nullptr) << "a tap before it is fully shown is lost";

    tick(66);  // 3.8 s: landed
    EXPECT_EQ(icon->opacity(), 255);
    EXPECT_GE(icon->position().x, c.minTargetX);
    EXPECT_LE(icon->position().x, c.maxTargetX);
    EXPECT_GE(icon->position().y, 250.f + 40.f);
    EXPECT_LE(icon->position().y, 250.f + 60.f);

    // The icon is fully opaque now, so it is the pause flag that has to refuse this tap.
    m_isIGM = true;  // paused: a tap is lost
    tap(centreOf(icon));
    tick(90);
    EXPECT_EQ(level->m_dialogNewItem->parent(), nullptr);
    m_isIGM = false;

    const int newItemSounds = played(SOUND_NEW_ITEM);
    tap(centreOf(icon));
    tick(10);
    EXPECT_GT(icon->scale(), 1.5f) << "the exit has begun";
    // At 60 frames a second the one-second exit ends between the checks at 50 and 65 frames.
    tick(40);
    EXPECT_EQ(level->m_dialogNewItem->parent(), nullptr) << "the icon's exit takes a second";
    tick(15);
    EXPECT_EQ(level->m_dialogNewItem->parent(), level) << "then the announcement";
    EXPECT_EQ(played(SOUND_NEW_ITEM), newItemSounds + 1);
    EXPECT_EQ(textOf(level->m_dialogNewItem.get(), "lbName"), cUtils::getText("TXT_NEW_ITEM_NAME_GLOBAL"));
    EXPECT_EQ(textOf(level->m_dialogNewItem.get(), "lbDescription"),
              cUtils::getText("TXT_NEW_ITEM_DES_GLOBAL"));
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped()) << "the icon has gone";

    waitShown(level->m_dialogNewItem.get());
    tapOn(level->m_dialogNewItem.get(), "btnOK");
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 0) << "the announcement hides first";
    tickUntil([level] { return level->m_dialogWin->parent() == level; }, 60);
    EXPECT_EQ(level->m_dialogNewItem->parent(), nullptr);
    EXPECT_TRUE(level->m_isWinShown);
}

INSTANTIATE_TEST_SUITE_P(Drops, NewItemDrop, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             // The cast drops the dot and decimals, which a GoogleTest name may
                             // not hold; drops that share a whole part would clash.
                             return "FallenAt" + std::to_string(static_cast<int>(info.param.x));
                         });

TEST_F(ResultsTest, ClosingTheInformationCardRunsTheFightAgainAndTakesItsButtonAway) {
    StateGamePlay* level = fight(2, 2);
    tickUntil([level] { return level->m_infoIndex != -1 && !isPlaying("showLayout"); }, 200);
    // Set by hand as the information button would, or the check that closing clears it would pass
    // without proof.
    m_isIGM = true;
    level->m_dialogNewInfo->show(level->m_infoIndex, level);
    waitShown(level->m_dialogNewInfo.get());
    const int clicks = played(SOUND_CLICK);
    tapOn(level->m_dialogNewInfo.get(), "btnClose");
    EXPECT_EQ(played(SOUND_CLICK), clicks + 1);
    EXPECT_FALSE(m_isIGM);
    EXPECT_TRUE(isPlaying("hideBtnInfo"));
    tick(30);
    EXPECT_EQ(level->m_dialogNewInfo->parent(), nullptr);
}
