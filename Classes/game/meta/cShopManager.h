#pragma once
#include "engine/layer.h"
#include "platform/LifetimeToken.h"

namespace engine {
class Node;
}

// The shop overlay. The overlay and its tabs come with the meta-game; what
// stands here is the least form of its video-coins offer, which the ad
// facade's callbacks reach: asking for a video and booking its result.
class cShopManager : public engine::Layer {
  public:
    // Coins one rewarded video is worth.
    static constexpr int VIDEO_COINS = 1000;
    // Codes of the video tab: the no-video notice, and the two video buttons.
    static constexpr int CODE_NO_VIDEO_NOTICE = 15;
    static constexpr int CODE_VIDEO_1 = 16;
    static constexpr int CODE_VIDEO_2 = 17;

    static cShopManager* create();
    bool init() { return true; }

    // The video tab's handler: 16 and 17 ask the ad facade for a video worth
    // VIDEO_COINS; 15 shows the no-video notice over the shop.
    void handleVideoTab(engine::Node* panel, int code);
    // A video's result, for the shop on screen: -1 shows the notice; coins
    // count the shop's coin label up. The coins themselves are granted and
    // saved before this, whether the shop still exists or not.
    void rewardedVideoCallback1(int result);

    // The label the coin animation counts on; none until the tabs exist.
    engine::Node* m_coinLabel = nullptr;
    // The shop's coin text, which a screen counts after a purchase with coins.
    engine::Node* getCurrentCoinText() const { return m_coinLabel; }
    // The back key while the shop is open over a screen: true when the shop
    // took it. With no tabs of its own yet it takes none.
    bool onBackkeyReleased() { return false; }
    // True while the overlay is attached over the screen that owns it.
    bool isOpenningVideoTab = false;

  private:
    // A video's answer may come after the shop is gone.
    LifetimeToken m_lifetime;
};
