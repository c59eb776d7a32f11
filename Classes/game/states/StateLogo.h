#pragma once
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace engine {
class HttpClient;
struct HttpResponse;
struct Touch;
}  // namespace engine

// The first screen of every run (state 0): the studio logo on black. On entry
// it loads the level data and the saved progress; on fixed updates it opens
// the leaderboard client (3), hands the sound tables over (4) and opens the
// main menu (121).
class StateLogo : public engine::Layer {
  public:
    static constexpr int FRAME_LEADERBOARD = 3;
    static constexpr int FRAME_SOUNDS = 4;
    static constexpr int FRAME_MAIN_MENU = 121;
    static constexpr const char* LOGO_FILE = "logos/pelruna_logo_green.png";
    static constexpr const char* BLACK_FILE = "gfx/blackDot.png";

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override;

    // The frame script; dt is not used.
    void onUpdate(float dt);
    void showNextScreen();
    void gotoNextState();

    // Touch input is never enabled on this screen, so these never run.
    bool onTouchBegan(engine::Touch* touch) { return true; }
    void onTouchMoved(engine::Touch* touch) {}
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch) {}

    void checkAdsService() {}
    void onCheckAdsServiceDone(engine::HttpClient* client, engine::HttpResponse* response) {}

    // Loads the level spreadsheets and the save, and records the first start.
    static void loadStartUpData();

    int frameCounter() const { return m_frameCounter; }

  private:
    engine::RefPtr<engine::Sprite> m_logo;
    bool m_isSkip = false;
    int m_frameCounter = 0;
};
