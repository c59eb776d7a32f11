#pragma once
// The lives button of the menus: the number of lives and either "Full" or the
// time to the next life, refreshed at most twice a second. A press while
// lives are missing opens the lives view.

#include <string>

#include "engine/ui/button.h"

namespace engine {
class BitmapLabel;
}

class LivesCounter : public engine::Button {
  public:
    static constexpr float REFRESH_SECONDS = 0.5f;
    static constexpr const char* FONT = "publish/fonts/victoria_normal.fnt";

    // Null when the button cannot be built.
    static LivesCounter* create(const std::string& normalImage, const std::string& pressedImage);
    bool init(const std::string& normalImage, const std::string& pressedImage);

    // Adds dt to the time seen, and refreshes once more than REFRESH_SECONDS
    // have passed since the last refresh.
    void update(float dt);
    void frameUpdate(float dt) override { update(dt); }
    void updateLivesString();
    void onPress(engine::Widget* sender, engine::TouchEventType type);

    // "mm:ss", or "hh:mm:ss" from an hour on.
    static std::string getTimeString(int seconds);

    engine::BitmapLabel* statusLabel() const { return m_statusLabel; }
    engine::BitmapLabel* countLabel() const { return m_countLabel; }

  private:
    void refresh();

    engine::BitmapLabel* m_statusLabel = nullptr;
    engine::BitmapLabel* m_countLabel = nullptr;
    float m_lastRefresh = 0.f;
    float m_accumulated = 0.f;
};
