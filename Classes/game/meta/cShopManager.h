#pragma once
#include <functional>
#include <map>

#include "core/cDialogNotice.h"
#include "core/cState.h"
#include "engine/ref.h"
#include "platform/LifetimeToken.h"

class cTabItemShop;
class cTabVideoCoins;
namespace engine {
class Button;
class CustomListener;
}  // namespace engine

// The shop overlay, which a screen makes once and adds over itself whenever
// the player is to buy: a frame with its coin balance, two tab buttons and two
// panels by tab number, the video coins (TAB_VIDEO_COINS) and the items
// (TAB_ITEMS). The owner adds it, then picks the tab with changeTab(tab, item).
//
// It tells its owner what happened in three ways: the custom event
// "SHOP_CLOSED" (the frame's "btnClose" only, before the shop hides), the
// owner's m_buySuccessCallback after a pack was bought with coins, and the
// on-hidden event of cState once it has hidden and left its owner.
//
// Both panels stay on the frame for the shop's whole life and the tab shows
// by visibility alone, so whatever was pressed before, the shop shows exactly
// the current tab's panel under that tab's marker, and a shop opened again
// starts on the video coins. The back key works from what is on the screen:
// it closes the no-video notice if that shows, else the shop.
//
// A purchase is one commit: the coins, the stock and the running level's or
// puzzle's labels change within one frame, and the save store writes the
// coins and the stock together at the end of that frame.
class cShopManager : public cState {
  public:
    static constexpr const char* LAYOUT = "uiShop_Tab.ExportJson";
    static constexpr const char* EVENT_SHOP_CLOSED = "SHOP_CLOSED";
    enum Tab { TAB_VIDEO_COINS = 0, TAB_ITEMS = 3 };
    static constexpr int TAB_BUTTONS = 4;
    // Coins one rewarded video is worth.
    static constexpr int VIDEO_COINS = 1000;
    // Codes of the video tab: the no-video notice, and the two video buttons.
    static constexpr int CODE_NO_VIDEO_NOTICE = 15;
    static constexpr int CODE_VIDEO_1 = 16;
    static constexpr int CODE_VIDEO_2 = 17;
    // After the app comes back to the foreground the back key is swallowed this long.
    static constexpr float BACK_KEY_BLOCK_SECONDS = 10.f;
    static constexpr float COIN_COUNT_SECONDS = 0.5f;
    static constexpr int NOTICE_Z = 10000;

    using BuySuccessCallback = std::function<void(cShopManager* shop)>;

    static cShopManager* create();
    ~cShopManager() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    // Shows the panel of `tab` under its marker; the same tab again does nothing.
    // A number without a panel (not 0 or 3) is kept and shows no panel.
    void changeTab(int tab);
    // The same, then the item tab selects `item` (-1: none), whichever tab shows.
    void changeTab(int tab, int item);
    int getCurrentTab() const { return m_currentTab; }
    // The coin label, which owners count after a coin change.
    engine::Widget* getCurrentCoinText() const { return m_coinLabel; }
    // The back key while the owner shows the shop; true when the shop took it.
    bool onBackkeyReleased();

    // Called after a pack was bought with coins; the owner sets it after create().
    BuySuccessCallback m_buySuccessCallback;
    // True while the shop is attached over its owner (its hide included).
    bool isOpenningVideoTab = false;

    // The shop initialised last, while it lives.
    static cShopManager* getInstance() { return m_instance; }

    // The item tab's handler: a click for every code; CODE_BUY buys one pack
    // of the selected item, or shows the video coins when the coins fall short.
    void handleShopItemTab(cTabItemShop* panel, int code);
    // The video tab's handler: a click for every code; 16 and 17 ask the ad
    // facade for a video worth VIDEO_COINS, 15 shows the no-video notice over
    // the shop, 0 (the panel's own close) closes the shop.
    void handleVideoTab(cState* panel, int code);
    // A video's result for this shop: -1 shows the notice (when the shop is
    // open); coins are granted, saved and counted on the coin label.
    void rewardedVideoCallback1(int result);
    void rewardedVideoCallback2(int result) { rewardedVideoCallback1(result); }
    void onOpenVideoTab(cState*) {}
    void onCloseVideoTab(cState*) {}

    // The app came back to the foreground: the back key is blocked for a while.
    void onForeground_Callback();
    void doneBackKeyPressDelayTime() { m_isBackKeyBlocked = false; }
    bool isBackKeyBlocked() const { return m_isBackKeyBlocked; }

    cTabItemShop* itemTab() const { return m_itemTab; }
    cTabVideoCoins* videoTab() const { return m_videoTab; }
    cDialogNotice* notice() const { return m_notice.get(); }

  private:
    void showTab(int tab);
    void closeShop();
    void trackingTabChange() const;
    void trackingOnExit() const;

    static cShopManager* m_instance;

    bool m_isBackKeyBlocked = false;
    cTabVideoCoins* m_videoTab = nullptr;
    cTabItemShop* m_itemTab = nullptr;
    engine::RefPtr<cDialogNotice> m_notice;
    std::map<int, engine::RefPtr<cState>> m_tabs;
    engine::Button* m_tabButtons[TAB_BUTTONS] = {};
    int m_currentTab = -1;
    engine::Widget* m_coinLabel = nullptr;
    engine::Widget* m_frame = nullptr;
    engine::RefPtr<engine::CustomListener> m_foregroundListener;
    // A video's answer may come after the shop is gone.
    LifetimeToken m_lifetime;
};
