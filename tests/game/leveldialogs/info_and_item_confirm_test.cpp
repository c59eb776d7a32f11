// The information card (which level shows which card, what it shows, its
// answer) and the item confirm dialog's two layouts with their texts.

#include <ostream>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "engine/texture_cache.h"
#include "engine/ui/image_view.h"
#include "game/states/cDialogItemConfirm.h"
#include "game/states/cDialogNewInfo.h"
#include "level_dialog_env.h"

namespace {

// The level being entered, the highest level reached, and the card index expected, with -1 for no
// card.
struct InfoCase {
    int level;
    int levelSave;
    int index;
    const char* why;
};

void PrintTo(const InfoCase& c, std::ostream* out) {
    *out << c.why;
}

// A card needs the level to be the newest one reached: level 2 gives card 1 when the save is at 2,
// but nothing when it is at 16. Being the newest is not enough, as the rows for levels 1 and 3
// show.
const InfoCase kInfos[] = {
    {2, 2, 1, "the newest level 2 explains the sun flower"},
    {2, 16, -1, "a replay shows no card"},
    {1, 1, -1, "level 1 never shows its card"},
    {3, 3, -1, "a level without a card"},
    {15, 15, 7, "the tangle ring"},
    {16, 16, 8, "the last card"},
};

}  // namespace

TEST_F(LevelDialogTest, TheNewestLevelBeyondTheFirstFindsItsInformationCard) {
    for (const InfoCase& c : kInfos) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // findShowInfo() takes just the level and compares it with this global, so the global must
        // be set first.
        m_levelSave = c.levelSave;
        EXPECT_EQ(cDialogNewInfo::findShowInfo(c.level), c.index);
    }
}

TEST_F(LevelDialogTest, TheInformationCardShowsItsTextsAndPictureAndAnswersWithoutClosing) {
    // Loaded up front so that the check after create() proves something: the sheet was in the
    // cache, and creating the card let it go.
    engine::TextureCache::instance().load(cDialogNewInfo::SHEET_TEXTURE);
    cDialogNewInfo* card = cDialogNewInfo::create();
    EXPECT_FALSE(engine::TextureCache::instance().has(cDialogNewInfo::SHEET_TEXTURE))
        << "the card's sprites hold its sheet; the cache lets it go";
    std::vector<int> answers;
    card->setHandle([&](int a) { answers.push_back(a); });
    // Index 1 is the flower, whose picture is info_2.png: here the number in the picture's name is
    // one above the card's index.
    card->show(1, scene);
    EXPECT_EQ(textOf(card, "lbName"), text("TXT_INFO_NAME_FLOWER"));
    EXPECT_EQ(textOf(card, "lbDesc"), text("TXT_INFO_DESC_FLOWER"));
    EXPECT_EQ(card->getWidgetAs<engine::ImageView>("imgInfo")->imageSource().name, "info/info_2.png");

    tapOn(card, "btnClose");
    EXPECT_TRUE(answers.empty()) << "not before the show timeline has ended";
    showFully();
    tapOn(card, "btnClose");
    EXPECT_EQ(answers, std::vector<int>{cDialogNewInfo::ANSWER_CLOSE});
    // Answering does not take the card off the scene, unlike the confirm dialog below. Whoever
    // shows it has to remove it, or fill it again with another show().
    EXPECT_EQ(card->parent(), scene);

    card->show(8, scene);  // refilled, not added twice
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(textOf(card, "lbName"), text("TXT_INFO_NAME_HAMMER"));
}

// Tries the index just before the table and the one just after it. Each must log one error and
// leave the card without a parent, hence the two errors in all.
TEST_F(LevelDialogTest, AnInformationIndexOffTheTableShowsNoCard) {
    // The reference keeps the card alive here, since no scene takes it over.
    engine::RefPtr<cDialogNewInfo> card(cDialogNewInfo::create());
    for (int index : {-1, cDialogNewInfo::INFO_COUNT}) card->show(index, scene);
    EXPECT_EQ(card->parent(), nullptr);
    EXPECT_EQ(logs.errors(), 2u);
}

namespace {

// One row: the layout type, the item and the reached level going in, then the texts coming out. An
// empty title, description or cost means that the label stays blank.
struct ConfirmCase {
    const char* name;
    int type;
    int item;
    int levelSave;
    const char* title;        // text key, or "" for none
    std::string description;  // the text shown
    const char* cost;
    const char* pack;
};

void PrintTo(const ConfirmCase& c, std::ostream* out) {
    *out << c.name;
}

// The text shown in place of an item's description while it is locked, with the level from its
// unlock entry filled in.
std::string unlockText(int level) {
    return TextFormat::format(cUtils::getText("TXT_NEW_ITEM_DES_UNLOCK"), {level});
}

}  // namespace

class ItemConfirmTest : public LevelDialogTest {
  protected:
    void SetUp() override {
        LevelDialogTest::SetUp();
        // Gives each item a different stock, so a dialog that read the wrong item would show the
        // wrong number. Item 4, for example, must show 14.
        for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = 10 + i;
    }
};

TEST_F(ItemConfirmTest, EachLayoutShowsTheItemsTextsStockPackAndPrice) {
    // Built inside the test because text() belongs to the fixture. An item is unlocked once the
    // reached level is above its entry: the light's entry is 10, so level 5 shows the unlock text
    // and level 11 the description. The ring's entry is 14, and level 5 locks it too. In the use
    // layout the light and the brain show no price, while the lightning keeps its 700.
    const ConfirmCase cases[] = {
        {"light_locked_to_buy", 0, 0, 5, "TXT_NEW_ITEM_NAME_LIGHT", unlockText(10), "975", "3"},
        {"light_unlocked_to_buy", 0, 0, 11, "TXT_NEW_ITEM_NAME_LIGHT", text("TXT_NEW_ITEM_DES_LIGHT"), "975",
         "3"},
        {"light_to_use_has_no_price", 1, 0, 11, "TXT_NEW_ITEM_NAME_LIGHT", text("TXT_NEW_ITEM_DES_LIGHT"), "",
         "3"},
        {"brain_to_use", 1, 4, 5, "TXT_NEW_ITEM_MINIGAME_NAME", text("TXT_NEW_ITEM_MINIGAME_USE"), "", "1"},
        {"brain_to_buy", 0, 4, 5, "TXT_NEW_ITEM_MINIGAME_NAME", text("TXT_NEW_ITEM_MINIGAME"), "400", "1"},
        {"lightning_to_use_shows_its_price", 1, 2, 20, "TXT_NEW_ITEM_NAME_GLOBAL",
         text("TXT_NEW_ITEM_DES_GLOBAL"), "700", "1"},
        {"ring_has_only_unlock_and_pack", 0, 7, 5, "", unlockText(14), "", "5"},
        {"water_unlocked_has_only_its_pack", 0, 6, 5, "", "", "", "1"},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        m_levelSave = c.levelSave;
        // The item travels through this global, not through an argument of create(), so it and the
        // reached level are set before the dialog is built.
        m_itemShowConfirm = c.item;
        cDialogItemConfirm* d = cDialogItemConfirm::create(c.type);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getType(), c.type);
        d->show(scene);
        EXPECT_EQ(textOf(d, "lbTitle"), *c.title ? text(c.title) : "");
        EXPECT_EQ(textOf(d, "lbDescription"), c.description);
        EXPECT_EQ(textOf(d, "lbCost"), c.cost);
        EXPECT_EQ(textOf(d, "lbNumberPack"), c.pack);
        // The stock is compared just for items with a title; the ring and water rows leave that
        // label unchecked.
        if (*c.title) {
            EXPECT_EQ(textOf(d, "lbNumber"), std::to_string(10 + c.item));
        }
        // Removed at once, without the hide timeline, so that the next row starts on an empty
        // scene.
        d->removeFromParent();
    }
}

// Here an answer also closes the dialog: once the hide timeline has run, the scene has no children
// left.
TEST_F(ItemConfirmTest, ConfirmAnswersZeroAndCancelOneThenTheDialogCloses) {
    for (const auto& [button, code] : {std::pair<const char*, int>{"btnConfirm", 0}, {"btnCancel", 1}}) {
        SCOPED_TRACE(button);
        cDialogItemConfirm* d = cDialogItemConfirm::create(cDialogItemConfirm::TYPE_USE);
        std::vector<int> answers;
        d->setHandle([&](int a) { answers.push_back(a); });
        d->show(scene);
        showFully();
        tapOn(d, button);
        EXPECT_EQ(answers, std::vector<int>{code});
        hideFully();
        EXPECT_EQ(scene->childCount(), 0u);
    }
}

// A type other than buy or use still yields an object, but with an empty layout name, and showing
// it must not log an error.
TEST_F(ItemConfirmTest, AnotherTypeHasNoLayoutAndAnItemOffTheTableShowsNothing) {
    cDialogItemConfirm* none = cDialogItemConfirm::create(2);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getLayoutName(), "");
    none->show(scene);
    // Checked before the second half, which does log when its item is off the table.
    EXPECT_EQ(logs.errors(), 0u) << "nothing to fill";

    // NUM_ITEMS is one past the last valid index, 7. The dialog must refuse it before it reads any
    // table, so the pack label keeps the layout's own "0".
    m_itemShowConfirm = NUM_ITEMS;
    cDialogItemConfirm* d = cDialogItemConfirm::create(cDialogItemConfirm::TYPE_BUY);
    d->show(scene);
    EXPECT_EQ(textOf(d, "lbNumberPack"), "0") << "left as the layout has it";
    EXPECT_TRUE(logs.contains("outside 0..7"));
}
