// The shop overlay on its own, on the game's layouts: the tabs and their
// markers through any sequence of tab changes, closes and re-openings; the
// back key's chain; the foreground block; "SHOP_CLOSED"; the item tab's
// tables, locks, descriptions and purchases, each purchase one commit of
// the save store; and the video tab's requests and results.

#include <ostream>
#include <string>
#include <vector>

#include "core/CoinChange.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/cDialogNotice.h"
#include "dialog_test_env.h"
#include "engine/anim/armature.h"
#include "engine/event_dispatcher.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "game/meta/ShopItemTables.h"
#include "game/meta/cShopManager.h"
#include "game/meta/cTabItemShop.h"
#include "game/meta/cTabVideoCoins.h"
#include "layout_check.h"
#include "platform/AdmobChartboost.h"

namespace {

std::string textOf(engine::Widget* w) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(w)) return bitmap->string();
    if (auto* ttf = dynamic_cast<engine::Text*>(w)) return ttf->string();
    return "(no text)";
}

}  // namespace

class ShopTest : public DialogTest {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;
        DialogTest::SetUp();
        AdmobChartboost::resetShared();
        engine::KeyValueStore::instance().open(data.path() + "/store.db");
        m_levelSave = 20;
        currentState = STATE_MAIN_MENU;
        closedListener = engine::Director::instance().eventDispatcher().addCustomListener(
            cShopManager::EVENT_SHOP_CLOSED, [this](engine::CustomEvent&) { ++closedEvents; });
        shop = cShopManager::create();
        ASSERT_TRUE(shop);
    }
    void TearDown() override {
        engine::Director::instance().eventDispatcher().removeListener(closedListener);
        shop = nullptr;
        AdmobChartboost::resetShared();
        engine::KeyValueStore::instance().close();
        DialogTest::TearDown();
        currentState = 0;
        isInterrupt = false;
    }

    // The owner adds the shop and picks a tab; the show timelines play out.
    void open(int tab = cShopManager::TAB_VIDEO_COINS, int item = -1) {
        scene->addChild(shop.get(), 10000);
        shop->changeTab(tab, item);
        tick(kShowTicks + 2);
        recorder()->clearCalls();
    }
    void tapShop(const std::string& name) {
        engine::Widget* w = widget(shop.get(), name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisibleInTree()) << name << " is not on the screen";
        tap(centreOf(w));
    }
    void pressBack() { backTaken = shop->onBackkeyReleased(); }
    // What the player sees: the panels on the screen, and the tab marked.
    bool itemPanelShows() const { return shop->parent() && shop->itemTab()->isVisibleInTree(); }
    bool videoPanelShows() const { return shop->parent() && shop->videoTab()->isVisibleInTree(); }
    std::vector<std::string> markedTabs() {
        std::vector<std::string> marked;
        for (int i = 1; i <= 4; ++i) {
            engine::Widget* button = widget(shop.get(), "btnTab_" + std::to_string(i));
            engine::Widget* arrow = button ? engine::findChildWidgetByName(button, "arrow") : nullptr;
            if (arrow && arrow->isVisibleInTree()) marked.push_back(button->name());
        }
        return marked;
    }
    cTabItemShop* items() const { return shop->itemTab(); }
    engine::Widget* itemWidget(const std::string& name) { return widget(items(), name); }
    // The description's pack size and price, not those of an item button.
    engine::Widget* described(const char* row, const char* name) {
        return engine::findWidgetByName(itemWidget(row), name);
    }

    engine::RefPtr<cShopManager> shop;
    engine::CustomListener* closedListener = nullptr;
    int closedEvents = 0;
    bool backTaken = false;
};

// --- the layouts -------------------------------------------------------------------------

TEST_F(ShopTest, TheShopLayoutsHoldEveryWidgetAndTimelineTheCodeAsksFor) {
    using K = engine::WidgetKind;
    LayoutWidgets frame = {
        {"Image_45", K::Panel}, {"txtCurrentCoin", K::TextBitmap}, {"btnClose", K::Button}};
    for (int i = 1; i <= 4; ++i) frame.push_back({"btnTab_" + std::to_string(i), K::Button});
    checkDialogLayout(cShopManager::LAYOUT, frame);
    for (int i = 1; i <= 4; ++i) {
        engine::Widget* button = widget(shop.get(), "btnTab_" + std::to_string(i));
        ASSERT_NE(button, nullptr);
        EXPECT_NE(engine::findChildWidgetByName(button, "arrow"), nullptr) << button->name();
    }
    // The panels sit on the frame and are not full-screen dialogs: only their own widgets are checked.
    const std::vector<std::string> itemWidgets = {"scrollBar",    "description", "lbName",   "imgIcon",
                                                  "lbDetailInfo", "[s]MOUNT",    "[s]PRICE", "[s]IN_STOCK",
                                                  "txtInstock",   "btnBuy"};
    for (const std::string& name : itemWidgets) EXPECT_NE(itemWidget(name), nullptr) << name;
    for (int i = 0; i < NUM_ITEMS; ++i) {
        engine::Widget* button = itemWidget("item" + std::to_string(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_NE(engine::findWidgetByName(button, "txtPrice"), nullptr) << i;
        EXPECT_NE(engine::findWidgetByName(button, "txtCount"), nullptr) << i;
    }
    for (const char* name : {"btnClose", "btnPackage_video_1", "btnPackage_video_2"})
        EXPECT_NE(widget(shop->videoTab(), name), nullptr) << name;
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    for (cState* panel : {static_cast<cState*>(items()), static_cast<cState*>(shop->videoTab())}) {
        EXPECT_TRUE(timelines.hasTimeline(panel->getRootWidget(), panel->getLayoutName(), "show"));
        EXPECT_TRUE(timelines.hasTimeline(panel->getRootWidget(), panel->getLayoutName(), "hide"));
    }
}

// --- tabs, closes and re-openings --------------------------------------------------------

struct TabStep {
    const char* why;
    std::vector<std::string> steps;  // "tab0", "tab3", "tap NAME", "back", "close", "reopen"
    bool itemShows;
    bool videoShows;
    std::vector<std::string> marked;
};

void PrintTo(const TabStep& c, std::ostream* out) {
    *out << c.why;
}

const TabStep kTabSteps[] = {
    {"a shop opened shows the video coins", {}, false, true, {"btnTab_2"}},
    {"the items tab", {"tab3"}, true, false, {"btnTab_4"}},
    {"the items tab, then back to the coins by its button",
     {"tab3", "tap btnTab_2"},
     false,
     true,
     {"btnTab_2"}},
    {"the coins, then the items by its button", {"tap btnTab_4"}, true, false, {"btnTab_4"}},
    {"re-opened after the items showed: the video coins again",
     {"tab3", "close", "reopen"},
     false,
     true,
     {"btnTab_2"}},
    {"re-opened after the back key closed it: never blank", {"back", "reopen"}, false, true, {"btnTab_2"}},
    {"closed from the items by the back key, re-opened at the items",
     {"tab3", "back", "reopen", "tab3"},
     true,
     false,
     {"btnTab_4"}},
    {"the panel's own close leaves no empty tab",
     {"tap btnClose@video", "reopen"},
     false,
     true,
     {"btnTab_2"}},
    {"a tab without a panel shows neither panel and no marker", {"tab1"}, false, false, {}},
    {"many turns",
     {"tab3", "tab0", "back", "reopen", "tab3", "close", "reopen", "tab0", "tab3"},
     true,
     false,
     {"btnTab_4"}},
};

class ShopTabs : public ShopTest, public ::testing::WithParamInterface<TabStep> {};

TEST_P(ShopTabs, ExactlyTheCurrentTabsPanelShowsUnderItsMarker) {
    open();
    for (const std::string& step : GetParam().steps) {
        SCOPED_TRACE(step);
        if (step == "tab0") shop->changeTab(0, -1);
        if (step == "tab1") shop->changeTab(1, -1);
        if (step == "tab3") shop->changeTab(3, -1);
        if (step == "back") pressBack();
        if (step == "close") tapShop("btnClose");
        if (step == "reopen") {
            ASSERT_EQ(shop->parent(), nullptr) << "the shop is still open";
            scene->addChild(shop.get(), 10000);
        }
        if (step == "tap btnClose@video")
            shop->videoTab()->touchEvent(widget(shop->videoTab(), "btnClose"), engine::TouchEventType::Ended);
        if (step.rfind("tap btnTab", 0) == 0) tapShop(step.substr(4));
        tick(kShowTicks + 2);
    }
    EXPECT_EQ(itemPanelShows(), GetParam().itemShows);
    EXPECT_EQ(videoPanelShows(), GetParam().videoShows);
    EXPECT_EQ(markedTabs(), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ShopTabs, ::testing::ValuesIn(kTabSteps));

TEST_F(ShopTest, OnlyTheFramesCloseButtonTellsTheOwnerTheShopClosed) {
    open(cShopManager::TAB_ITEMS);
    pressBack();
    tick(kHideTicks + 2);
    EXPECT_TRUE(backTaken);
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_EQ(closedEvents, 0);
    open();
    tapShop("btnClose");
    EXPECT_EQ(closedEvents, 1) << "sent before the shop hides";
    EXPECT_NE(shop->parent(), nullptr);
    EXPECT_TRUE(shop->isOpenningVideoTab) << "open while its hide plays";
    tick(kHideTicks + 2);
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_FALSE(shop->isOpenningVideoTab);
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(ShopTest, TheOwnersOnHiddenEventHearsTheShopGoWhicheverWayItCloses) {
    int hidden = 0;
    shop->setOnHiddenEvent([&](cState*) { ++hidden; });
    open();
    tapShop("btnClose");
    tick(kHideTicks + 2);
    open();
    pressBack();
    tick(kHideTicks + 2);
    EXPECT_EQ(hidden, 2);
}

// --- the back key ----------------------------------------------------------------------------

struct BackCase {
    const char* why;
    bool noticeOpen;
    bool foreground;  // the app came back to the foreground just before
    int secondsAfter;
    bool shopAttached;
    // What the key does.
    bool taken;
    bool noticeAfter;
    bool shopAfter;
    int clicks;
};

void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.why;
}

const BackCase kBackCases[] = {
    {"the shop open: it closes", false, false, 0, true, true, false, false, 1},
    {"the notice open: only the notice closes", true, false, 0, true, true, false, true, 1},
    {"within 10 s of the foreground: swallowed", false, true, 9, true, true, false, true, 0},
    {"the notice within 10 s of the foreground: swallowed too", true, true, 5, true, true, true, true, 0},
    {"10 s after the foreground: the shop closes", false, true, 11, true, true, false, false, 1},
    {"the shop not open: the owner's key", false, false, 0, false, false, false, false, 0},
};

class ShopBackKey : public ShopTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ShopBackKey, WorksFromWhatIsOnTheScreen) {
    const BackCase& c = GetParam();
    if (c.shopAttached) open(cShopManager::TAB_ITEMS);
    if (c.noticeOpen) {
        shop->handleVideoTab(nullptr, cShopManager::CODE_NO_VIDEO_NOTICE);
        tick(kShowTicks + 2);
    }
    if (c.foreground) {
        engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_foreground");
        clock->advance(c.secondsAfter * 1000);
        tick(60 * c.secondsAfter);
    }
    recorder()->clearCalls();
    pressBack();
    tick(kHideTicks + 2);
    EXPECT_EQ(backTaken, c.taken);
    EXPECT_EQ(shop->notice()->parent() != nullptr, c.noticeAfter);
    EXPECT_EQ(shop->parent() != nullptr, c.shopAfter);
    EXPECT_EQ(clicks(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Chain, ShopBackKey, ::testing::ValuesIn(kBackCases));

TEST_F(ShopTest, ReOpeningClearsTheForegroundBlockAndLeavingClearsTheInterrupt) {
    open();
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_foreground");
    EXPECT_TRUE(shop->isBackKeyBlocked());
    isInterrupt = true;
    tapShop("btnClose");
    tick(kHideTicks + 2);
    EXPECT_FALSE(isInterrupt);
    open();
    EXPECT_FALSE(shop->isBackKeyBlocked());
    // A closed shop does not hear the foreground.
    tapShop("btnClose");
    tick(kHideTicks + 2);
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_foreground");
    EXPECT_FALSE(shop->isBackKeyBlocked());
}

TEST_F(ShopTest, NoShopInstanceOutlivesItsShop) {
    EXPECT_EQ(cShopManager::getInstance(), shop.get());
    shop = nullptr;
    tick();
    EXPECT_EQ(cShopManager::getInstance(), nullptr);
}

// --- the item tables -----------------------------------------------------------------------

struct ItemRow {
    int item;
    int unitPrice;
    int inPack;
    int unlockLevel;
    int packPrice;
    const char* nameKey;
    const char* descriptionKey;
    const char* icon;
    const char* analytics;
};

void PrintTo(const ItemRow& r, std::ostream* out) {
    *out << "item " << r.item << " " << r.analytics;
}

const ItemRow kItemRows[] = {
    {0, 325, 3, 10, 975, "TXT_NEW_ITEM_NAME_LIGHT", "TXT_NEW_ITEM_DES_LIGHT", "Big_item9.png", "LIGHT"},
    {1, 1000, 5, 2, 5000, "TXT_NEW_ITEM_NAME_CAR", "TXT_NEW_ITEM_DES_CAR", "Big_item7.png", "CAR"},
    {2, 700, 1, 7, 700, "TXT_NEW_ITEM_NAME_GLOBAL", "TXT_NEW_ITEM_DES_GLOBAL", "Big_item10.png", "GLOBAL"},
    {3, 200, 5, 15, 1000, "TXT_NEW_ITEM_NAME_HAMMER", "TXT_NEW_ITEM_DES_HAMMER", "Big_item8.png", "HAMMER"},
    {4, 400, 1, 0, 400, "TXT_NEW_ITEM_MINIGAME_NAME", "TXT_NEW_ITEM_MINIGAME", "Big_item11.png", "BRAIN"},
    {5, 500, 2, 0, 1000, "TXT_NEW_ITEM_NAME_BOOST", "TXT_NEW_ITEM_DES_BOOST", "Big_item12.png", "BOOST"},
    {6, 500, 1, 0, 500, "TXT_NEW_ITEM_NAME_WATER", "TXT_NEW_ITEM_DES_WATER", "Big_item14.png", "WATER"},
    {7, 150, 5, 14, 750, "TXT_NEW_ITEM_NAME_RING", "TXT_NEW_ITEM_DES_RING", "Big_item15.png", "TANGLE RING"},
};

class ShopItemRow : public ShopTest, public ::testing::WithParamInterface<ItemRow> {};

TEST_P(ShopItemRow, TheTablesAndTheTabShowEachItemsValues) {
    const ItemRow& r = GetParam();
    EXPECT_EQ(PRICE_ITEM[r.item], r.unitPrice);
    EXPECT_EQ(ITEM_IN_PACK[r.item], r.inPack);
    EXPECT_EQ(LEVEL_UNLOCK_ITEM[r.item], r.unlockLevel);
    EXPECT_EQ(shopPackPrice(r.item), r.packPrice);
    EXPECT_STREQ(SHOP_ITEM_NAME_ID_LIST[r.item], r.nameKey);
    EXPECT_STREQ(SHOP_ITEM_DESCRIPTION_ID_LIST[r.item], r.descriptionKey);
    EXPECT_STREQ(SHOP_ITEM_ICON_PATH_LIST[r.item], r.icon);
    EXPECT_STREQ(ITEM_NAME_BUY[r.item], r.analytics);
    m_items_number[r.item] = 7;
    open(cShopManager::TAB_ITEMS, r.item);
    engine::Widget* button = itemWidget("item" + std::to_string(r.item));
    EXPECT_EQ(textOf(engine::findWidgetByName(button, "txtPrice")), std::to_string(r.packPrice));
    EXPECT_EQ(engine::findWidgetByName(button, "txtCount")->isVisible(), r.inPack != 1);
    EXPECT_EQ(textOf(itemWidget("lbName")), cUtils::getText(r.nameKey));
    EXPECT_EQ(textOf(itemWidget("lbDetailInfo")), cUtils::getText(r.descriptionKey));
    EXPECT_EQ(textOf(described("[s]PRICE", "txtPrice")), std::to_string(r.packPrice));
    EXPECT_EQ(textOf(described("[s]MOUNT", "txtCount")), std::to_string(r.inPack));
    EXPECT_EQ(textOf(itemWidget("txtInstock")), "7");
    // The widest price, four digits, still ends inside the description's panel.
    const engine::Rect panel = itemWidget("description")->worldContentRect();
    for (engine::Widget* value :
         {described("[s]PRICE", "txtPrice"), described("[s]MOUNT", "txtCount"), itemWidget("txtInstock")}) {
        const engine::Rect drawn = value->worldContentRect();
        EXPECT_GT(drawn.minX(), panel.minX()) << value->name();
        EXPECT_LT(drawn.maxX(), panel.maxX()) << value->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ShopItemRow, ::testing::ValuesIn(kItemRows));

struct LockCase {
    int levelSave;
    std::vector<int> locked;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << "reached level " << c.levelSave;
}

const LockCase kLocks[] = {
    {1, {0, 1, 2, 3, 7}},  // the brain is never locked, whatever its unlock value
    {2, {0, 1, 2, 3, 7}},  // an unlock value equal to the level reached still locks
    {3, {0, 2, 3, 7}},    {8, {0, 3, 7}}, {11, {3, 7}}, {15, {3}}, {16, {}},
};

class ShopLocks : public ShopTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ShopLocks, AnItemIsSoldOnlyOnceTheReachedLevelPassesItsUnlockLevel) {
    m_levelSave = GetParam().levelSave;
    shop = cShopManager::create();  // the item buttons are dressed when the shop is made
    open(cShopManager::TAB_ITEMS);
    std::vector<int> locked;
    for (int item = 0; item < NUM_ITEMS; ++item) {
        SCOPED_TRACE(item);
        shop->changeTab(cShopManager::TAB_ITEMS, item);
        const bool buyable = itemWidget("btnBuy")->isVisible();
        if (!buyable) {
            locked.push_back(item);
            EXPECT_EQ(textOf(itemWidget("lbDetailInfo")),
                      "Unlocks at level " + std::to_string(LEVEL_UNLOCK_ITEM[item]) + ".");
            EXPECT_EQ(itemWidget("lbDetailInfo")->color(), (engine::Color3{255, 0, 0}));
        } else {
            EXPECT_EQ(itemWidget("lbDetailInfo")->color(), (engine::Color3{255, 255, 255}));
        }
        EXPECT_EQ(isShopItemLocked(item), !buyable);
    }
    EXPECT_EQ(locked, GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopLocks, ::testing::ValuesIn(kLocks));

TEST_F(ShopTest, JumpingToAnItemMarksAndDescribesItWithOneClick) {
    open(cShopManager::TAB_ITEMS);
    engine::Widget* list = itemWidget("scrollBar");
    ASSERT_NE(list, nullptr);
    shop->changeTab(cShopManager::TAB_ITEMS, 4);
    const engine::Rect view = list->worldContentRect();
    const engine::Rect brain = itemWidget("item4")->worldContentRect();
    EXPECT_TRUE(view.contains(engine::Vec2(brain.minX(), brain.midY())) &&
                view.contains(engine::Vec2(brain.maxX() - 1, brain.midY())))
        << "the brain, at the list's right end, is in view";
    EXPECT_EQ(items()->getCurrentSelectedItem(), 4);
    ASSERT_NE(items()->highlightArmature(), nullptr);
    EXPECT_EQ(items()->highlightArmature()->parent(), itemWidget("item4"));
    EXPECT_EQ(textOf(itemWidget("lbName")), cUtils::getText("TXT_NEW_ITEM_MINIGAME_NAME"));
    EXPECT_EQ(clicks(), 1);
    recorder()->clearCalls();
    shop->changeTab(cShopManager::TAB_ITEMS, -1);
    EXPECT_EQ(items()->getCurrentSelectedItem(), 4);
    EXPECT_EQ(clicks(), 0);
    // A touch on another item selects it and takes the marker away.
    tap(centreOf(itemWidget("item6")));
    EXPECT_EQ(items()->getCurrentSelectedItem(), 6);
    EXPECT_EQ(items()->highlightArmature(), nullptr);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ShopTest, TheItemTabDescribesTheSelectedItemEvenWhileTheCoinsShow) {
    open();
    shop->changeTab(cShopManager::TAB_VIDEO_COINS, 2);
    EXPECT_TRUE(videoPanelShows());
    EXPECT_EQ(items()->getCurrentSelectedItem(), 2);
    EXPECT_EQ(textOf(itemWidget("lbName")), cUtils::getText("TXT_NEW_ITEM_NAME_GLOBAL"));
}

// --- purchases ---------------------------------------------------------------------------------

TEST_F(ShopTest, BuyingAPackTakesItsPriceAndAddsThePack) {
    m_currentCoin = 5000;
    m_items_number[1] = 2;
    int bought = 0;
    shop->m_buySuccessCallback = [&](cShopManager* from) {
        EXPECT_EQ(from, shop.get());
        EXPECT_EQ(m_items_number[1], 7) << "the owner hears of it once it is whole";
        ++bought;
    };
    open(cShopManager::TAB_ITEMS, 1);
    tapShop("btnBuy");
    EXPECT_EQ(m_currentCoin, 0);
    EXPECT_EQ(m_items_number[1], 7);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -1), 0);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("itemNumber1", -1), 7);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(items()->effectArmature()->isVisible());
    tick(15);
    const int halfway = std::stoi(textOf(itemWidget("txtInstock")));
    EXPECT_GT(halfway, 2);
    EXPECT_LT(halfway, 7);
    tick(25);
    EXPECT_EQ(textOf(itemWidget("txtInstock")), "7") << "the stock counts up to the new count";
    EXPECT_EQ(textOf(widget(shop.get(), "txtCurrentCoin")), "0") << "the coin label keeps in step";
}

TEST_F(ShopTest, ACoinShortOfThePackShowsTheVideoCoinsAndChangesNothing) {
    m_currentCoin = 4999;
    m_items_number[1] = 2;
    int bought = 0;
    shop->m_buySuccessCallback = [&](cShopManager*) { ++bought; };
    open(cShopManager::TAB_ITEMS, 1);
    tapShop("btnBuy");
    tick();
    EXPECT_EQ(m_currentCoin, 4999);
    EXPECT_EQ(m_items_number[1], 2);
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(videoPanelShows());
    EXPECT_FALSE(itemPanelShows());
    EXPECT_EQ(markedTabs(), std::vector<std::string>{"btnTab_2"});
    EXPECT_EQ(shop->notice()->parent(), nullptr);
}

TEST_F(ShopTest, ALockedItemCannotBeBought) {
    m_levelSave = 1;
    m_currentCoin = 100000;
    shop = cShopManager::create();
    open(cShopManager::TAB_ITEMS, 1);
    EXPECT_FALSE(itemWidget("btnBuy")->isVisible());
    shop->handleShopItemTab(items(), cTabItemShop::CODE_BUY);  // a buy that reached it anyway
    EXPECT_EQ(m_currentCoin, 100000);
    EXPECT_EQ(m_items_number[1], NUM_ITEM_DEFAULT[1]);
}

// --- videos ------------------------------------------------------------------------------------

TEST_F(ShopTest, WithoutAHostToPlayVideosTheNoticeShowsAtOnce) {
    open();
    tapShop("btnPackage_video_1");
    tick(kShowTicks + 2);
    ASSERT_EQ(shop->notice()->parent(), shop.get());
    EXPECT_EQ(textOf(widget(shop->notice(), "lbContent")), cUtils::getText("TXT_IAP_NO_REWARD_VIDEO"));
    EXPECT_TRUE(widget(shop->notice(), "btnClose")->isVisible());
    EXPECT_FALSE(widget(shop->notice(), "btnYes")->isVisible());
    EXPECT_FALSE(widget(shop->notice(), "btnNo")->isVisible());
    recorder()->clearCalls();
    tap(centreOf(widget(shop->notice(), "btnClose")));
    tick(kHideTicks + 2);
    EXPECT_EQ(shop->notice()->parent(), nullptr);
    EXPECT_EQ(clicks(), 1);
    EXPECT_NE(shop->parent(), nullptr) << "the shop stays open";
}
