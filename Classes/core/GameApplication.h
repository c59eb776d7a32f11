#pragma once
#include <string>

#include "engine/application.h"

// The one application object. The engine calls its hooks; screens call its
// platform operations, which on this platform do nothing or answer fixed values.
class GameApplication : private engine::Application {
  public:
    GameApplication();
    ~GameApplication() override;

    static GameApplication* getInstance();

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    // The callbacks of the host's Java side, for a host that loads the
    // library itself (the desktop); a phone reaches them through JNI.
    const void* hostInterface(const std::string& name, int version) const override;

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

    void onGotFriends(bool ok);
    void cacheOwnAvatar();

    // Written by cUtils::setLanguage; nothing reads it.
    int m_language;

    // The engine sees the application through its base.
    engine::Application* asEngineApplication() { return this; }
};

void initApp();
// Releases the game's own singletons and loaded data (the engine's services
// belong to the runtime, which stops after the application is gone).
void cleanGameApplication();
