#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
}

// The small button in the top-right corner of the menus that advertises other
// games: it shows one game's picture at a time, changes it every 10 seconds
// (the first change 5 seconds after entering the scene) with a 1-second fade
// out and in, and a press asks the host to open the store link of the game
// shown. The games come from CONFIG, read at every entry.
//
// A menu constructs one, sets its z-order and adds it; the button shows
// itself on entering the scene, so a menu that wants it hidden hides it after
// adding it. Without a game to show (no file, no "link", a count of 0) the
// button hides itself and neither rotates nor opens anything.
//
// The configuration is outside input (PromotionChecks.h): at most
// MAX_PROMOTED_GAMES games are read, a link other than "https://" or
// "market://" is never opened, and a picture outside the assets, too large or
// undecodable shows nothing for that game's turn.
class cIGPTop : public engine::Node {
  public:
    static constexpr const char* LAYOUT = "uiIGPTop/uiIGPTop.json";
    static constexpr const char* CONFIG = "uiIGPTop/IGPOfflineConfig_Android.xml";
    static constexpr const char* BUTTON = "btnIGPTop";
    static constexpr double CHANGE_INTERVAL_MS = 10000;
    // The first change comes this much sooner than the interval after entry.
    static constexpr int64_t FIRST_CHANGE_HEAD_START_MS = 5000;
    static constexpr float FADE_SECONDS = 1.f;

    cIGPTop();
    ~cIGPTop() override;
    // A new button handed to reference counting (the constructor does all the work).
    static cIGPTop* create();

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override { update(dt); }
    // The rotation's clock: changes the game once more than the interval has
    // passed since the last change.
    void update(float dt);

    void LoadAllParams();
    void LoadOfflineConfig();

    void touchEvent(engine::Widget* sender, engine::TouchEventType type);
    // Opens the link of the game shown (or about to be shown, mid-change).
    void onProcessClick();
    // Starts one change: the fade-out, then onFinishedFadeOut. The flag has no effect.
    void changeSprite(bool unused);
    // Loads the current game's picture and fades it in.
    void onFinishedFadeOut();

    engine::Button* getButton() const { return m_button; }
    int getCurrentIndex() const { return m_iCurrentSelectedIGP; }
    int getGameCount() const { return m_IGPCount; }
    const std::vector<std::string>& getLinkList() const { return m_linkList; }
    const std::vector<std::string>& getImageList() const { return m_imgList; }

  private:
    engine::Widget* m_layout = nullptr;   // a child of this node
    engine::Button* m_button = nullptr;   // inside m_layout
    // The image service mode is not used by this game: nothing switches it on.
    bool m_usingOnlineIGP = false;
    int m_iCurrentSelectedIGP = 0;
    int64_t m_lastChangeTime = 0;
    int m_IGPCount = 0;
    double m_changeInterval = CHANGE_INTERVAL_MS;
    std::vector<std::string> m_linkList;
    std::vector<std::string> m_imgList;
};
