#pragma once
// The lives pop-up: buy one life for LIFE_PRICE coins, ask friends on the
// social network for lives, and watch the count and the countdown, refreshed
// every frame. It stays open after a purchase, so the player can buy again
// until the lives are full. Too few coins asks whether to open the shop.

#include "engine/ui/widget.h"
#include "social/ModalPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class GetLivesView : public ModalPopup {
  public:
    static constexpr int LIFE_PRICE = 125;
    // The shared dialog's presets: too few coins (a yes/no question).
    static constexpr int PRESET_NOT_ENOUGH_COINS = 25;
    static constexpr const char* USER_NAME_KEY = "USER_NAME";

    static GetLivesView* create();
    bool init();

    void frameUpdate(float) override { updateLives(); }
    void updateLives();
    void onBuyPress(engine::Widget* sender, engine::TouchEventType type);
    void onAskFriendsPress(engine::Widget* sender, engine::TouchEventType type);
    // The shop question's answer: yes opens the shop at its first tab and
    // closes this view.
    void handleNoEnoughCoins(int answer);

    engine::Label* livesLabel() const { return m_livesLabel; }
    engine::Label* timeLabel() const { return m_timeLabel; }
    engine::Button* buyButton() const { return m_buyButton; }
    engine::Button* askButton() const { return m_askButton; }

  private:
    engine::Label* m_livesLabel = nullptr;
    engine::Label* m_timeLabel = nullptr;
    engine::Button* m_buyButton = nullptr;
    engine::Button* m_askButton = nullptr;
};
