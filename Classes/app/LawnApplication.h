#pragma once
#include <string>

#include "core/GameApplication.h"

// The one application object the engine makes (AppMain.cpp): its launch
// configures the display, starts the social requests and runs the logo; it
// hands the host the game's tables of callbacks; its end releases the game's
// long-lived things (GameCleanUp.h).
class LawnApplication final : public GameApplication {
  public:
    LawnApplication() = default;
    ~LawnApplication() override;

    bool launch() override;
    // The callbacks of the host's Java side, for a host that loads the
    // library itself (the desktop); a phone reaches them through JNI.
    const void* hostInterface(const std::string& name, int version) const override;

    void onGotFriends(bool ok);
    void cacheOwnAvatar();
};

void initApp();
