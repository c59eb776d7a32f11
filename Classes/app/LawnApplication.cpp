#include "app/LawnApplication.h"

#include "app/DesktopShortcuts.h"
#include "app/GameCleanUp.h"
#include "app/NativeCallbackTable.h"
#include "core/GameStates.h"
#include "core/cGame.h"
#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "game/states/StateLogo.h"
#include "social/FacebookManager.h"
#include "social/ScoreManager.h"

namespace {

constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
// Wider than 5:3 letterboxes; 5:3 and narrower crops.
constexpr float kAspectThreshold = 1.6666666f;
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr const char* kViewTitle = "My Game";
constexpr const char* kResourcePath = "res";

}  // namespace

LawnApplication::~LawnApplication() {
    cleanGameApplication();
}

bool LawnApplication::launch() {
    engine::Director& director = engine::Director::instance();
    if (!director.hasView()) director.setView(engine::DesignResolution::createForPlatform(kViewTitle));
    initApp();

    engine::Size frame = director.view()->frameSize();
    float ratio = frame.width / frame.height;
    director.view()->setDesignSize(
        engine::Size(kDesignWidth, kDesignHeight),
        ratio > kAspectThreshold ? engine::ResolutionPolicy::ShowAll : engine::ResolutionPolicy::NoBorder);

    FacebookManager::getInstance()->GetRequests();
    // The answer may come after this object is gone: it finds the application anew.
    FacebookManager::getInstance()->GetFriends([](bool ok) {
        if (auto* app = static_cast<LawnApplication*>(GameApplication::getInstance())) app->onGotFriends(ok);
    });

    engine::FileUtils::instance().setSearchPaths({});
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    engine::FileUtils::instance().addSearchPath(kResourcePath);

    cGame* scene = cGame::create();
    if (!scene) {
        engine::Log::error("GameApplication", "could not create the root scene");
        return false;
    }
    auto* logo = engine::makeAutoreleased<StateLogo>();
    scene->addChild(logo);
    engine::Log::debug("GameState", "state %d %s", STATE_LOGO, gameStateClassName(STATE_LOGO));
    director.runWithScene(scene);
    return true;
}

void LawnApplication::onGotFriends(bool ok) {
    // Nobody waits for this load: an empty completion is not kept.
    if (ok) ScoreManager::getInstance()->LoadScores(nullptr);
}

void LawnApplication::cacheOwnAvatar() {
    FacebookManager* fb = FacebookManager::getInstance();
    if (fb->isLoggedIn()) fb->GetUserProfilePicture(fb->GetUserID(), true);
}

const void* LawnApplication::hostInterface(const std::string& name, int version) const {
    if (name == LAWN_NATIVE_CALLBACKS_NAME && version == LAWN_NATIVE_CALLBACKS_VERSION)
        return lawn_native_callbacks_v1();
    if (name == LAWN_DESKTOP_SHORTCUTS_NAME && version == LAWN_DESKTOP_SHORTCUTS_VERSION)
        return lawn_desktop_shortcuts_v1();
    return nullptr;
}

void initApp() {}
