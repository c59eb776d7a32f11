// The shop over a running level, with the desktop host's simulated Java side
// answering its videos: a purchase changes the coins, the stock and the
// level's labels in one frame and reaches the disk in that frame's one
// commit; a video pays its coins once; the shop closes back to the level.

#include <string>

#include "../results/results_test_env.h"
#include "core/cNumberText.h"
#include "engine/event_dispatcher.h"
#include "game/meta/ShopItemTables.h"
#include "game/meta/cShopManager.h"
#include "game/meta/cTabItemShop.h"
#include "game/meta/cTabVideoCoins.h"
#include "game/actors/LoadoutTables.h"

class ShopInLevel : public ResultsTest {
  protected:
    // A frame of the game, and then the host's due answers, as the desktop host runs them.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            host_->afterFrame();
        }
    }
    cShopManager* openShop(StateGamePlay* level) {
        tapOn(level->m_uiGamePlay, "btn_buy");
        cShopManager* shop = level->m_shopManager.get();
        EXPECT_EQ(shop->parent(), level);
        waitShown(shop);
        return shop;
    }
    void tapIn(engine::Node* root, const std::string& name) {
        engine::Widget* w = engine::findWidgetByName(root, name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisibleInTree()) << name << " is not on the screen";
        tap(centreOf(w));
    }
    static std::string digitsOf(engine::Widget* text) {
        auto* digits = text ? dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG)) : nullptr;
        return digits ? digits->getText() : "<no digits>";
    }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    static int saved(const std::string& key) { return store().getInt(key, -1); }
};

TEST_F(ShopInLevel, APurchaseChangesCoinsStockAndTheLevelsCardInOneFrameAndOneCommit) {
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    const int card = cDialogEquip::getItemTypeAtIndex(0);
    const int item = itemStockIndex(card);
    ASSERT_GE(item, 0);
    ASSERT_FALSE(isShopItemLocked(item));
    m_items_number[item] = 0;
    m_currentCoin = shopPackPrice(item) + 10;
    RMS_Save(RMS_ITEMS);
    RMS_Save(RMS_COIN);
    level->showLabelNumberItem();
    frame();
    engine::Widget* stockLabel = engine::findChildWidgetByName(level->getButtonBuyItem(0), "[r]lbNumber");
    ASSERT_EQ(digitsOf(stockLabel), "+");

    cShopManager* shop = openShop(level);
    tapIn(shop, "btnTab_4");
    tapIn(shop->itemTab(), "item" + std::to_string(item));
    ASSERT_FALSE(store().hasPendingChanges()) << "every frame before it is committed whole";
    tapIn(shop->itemTab(), "btnBuy");
    // Within this frame the game shows all of it...
    EXPECT_EQ(m_currentCoin, 10);
    EXPECT_EQ(m_items_number[item], ITEM_IN_PACK[item]);
    EXPECT_EQ(digitsOf(stockLabel), std::to_string(ITEM_IN_PACK[item])) << "the level's card, at once";
    // ...and the store holds all of it, waiting for the frame's one commit.
    EXPECT_EQ(saved("highscore"), 10);
    EXPECT_EQ(saved("itemNumber" + std::to_string(item)), ITEM_IN_PACK[item]);
    EXPECT_TRUE(store().hasPendingChanges());
    frame();
    EXPECT_FALSE(store().hasPendingChanges()) << "the coins and the stock went in that frame's commit";
    frame(40);
    EXPECT_EQ(
        textOf(level->m_lbCurrentCoin ? dynamic_cast<engine::Widget*>(level->m_lbCurrentCoin) : nullptr),
        "10")
        << "the level's coin counter counts down to the new balance";
}

TEST_F(ShopInLevel, AVideoFromTheHostPaysItsCoinsOnceAndTheFramesCloseHandsTheLevelBack) {
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    m_currentCoin = 40;
    int closed = 0;
    engine::CustomListener* listener = engine::Director::instance().eventDispatcher().addCustomListener(
        cShopManager::EVENT_SHOP_CLOSED, [&](engine::CustomEvent&) { ++closed; });
    cShopManager* shop = openShop(level);
    EXPECT_TRUE(m_isIGM && m_isInShop) << "the level waits while the shop is open";
    tapIn(shop->videoTab(), "btnPackage_video_1");
    tapIn(shop->videoTab(), "btnPackage_video_2");  // a second touch before the answer replaces the first
    EXPECT_EQ(callsTo(hostCalls(), "GameActivity.playRewardedVideo").size(), 2u);
    frame(JavaSide::VIDEO_FRAMES + 5);
    EXPECT_EQ(m_currentCoin, 1040);
    EXPECT_EQ(saved("highscore"), 1040);
    EXPECT_FALSE(store().hasPendingChanges());
    frame(40);
    EXPECT_EQ(textOf(shop->getCurrentCoinText()), "1040");
    EXPECT_EQ(shop->notice()->parent(), nullptr);

    tapIn(shop, "btnClose");
    EXPECT_EQ(closed, 1);
    frame(20);
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_FALSE(m_isInShop);
    EXPECT_FALSE(m_isIGM) << "the fight runs again";
    EXPECT_EQ(textOf(dynamic_cast<engine::Widget*>(level->m_lbCurrentCoin)), "1040")
        << "the level's coin counter shows what the videos paid";
    engine::Director::instance().eventDispatcher().removeListener(listener);
}

TEST_F(ShopInLevel, AVideoAnswerAfterTheLevelAndItsShopAreGoneStillPaysAndTouchesNothing) {
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    m_currentCoin = 40;
    cShopManager* shop = openShop(level);
    tapIn(shop->videoTab(), "btnPackage_video_1");
    setGameState(STATE_MAIN_MENU);
    frame(JavaSide::VIDEO_FRAMES + 5);  // the level is gone, and its shop with it
    EXPECT_EQ(StateGamePlay::getInstance(), nullptr);
    EXPECT_EQ(cShopManager::getInstance(), nullptr);
    EXPECT_EQ(m_currentCoin, 1040);
    EXPECT_EQ(saved("highscore"), 1040);
}
