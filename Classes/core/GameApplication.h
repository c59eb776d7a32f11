#pragma once
#include <string>

#include "engine/application.h"

// The application as the game's screens see it: the one that runs, its
// background and foreground hooks, and its platform operations, which on this
// platform do nothing or answer fixed values. The application object the
// engine makes derives from it at the top of the game (app/LawnApplication.h),
// where launching needs every screen.
class GameApplication : private engine::Application {
  public:
    GameApplication();
    ~GameApplication() override;

    static GameApplication* getInstance();

    bool launch() override = 0;
    void enterBackground() override;
    void enterForeground() override;

    void showAds() {}
    void hideAds() {}
    bool checkNetworkConnection() { return true; }
    void exitGame() {}
    void openLink(const char* url) {}
    void ratingUs() {}
    std::string getPhoneUID() { return ""; }
    std::string getPhoneName() { return ""; }
    std::string getPhoneLanguage() { return ""; }
    std::string getVersionName() { return ""; }

    // Written by cUtils::setLanguage; nothing reads it.
    int m_language;

    // The engine sees the application through its base.
    engine::Application* asEngineApplication() { return this; }
};
