#include "core/GameApplication.h"

#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/cDialogFanpage.h"
#include "core/cGame.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cWaveManagement.h"
#include "game/actors/cZombieManager.h"
#include "game/meta/cLeaderBoardEx.h"
#include "game/meta/cMailBox.h"
#include "game/states/StateLogo.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogTutorialEndless.h"
#include "platform/DesktopShortcuts.h"
#include "platform/NativeCallbackTable.h"
#include "social/FacebookManager.h"
#include "social/ScoreManager.h"
#include "social/SocialServices.h"
#include "social/cAutoUpdate.h"

namespace {

constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
// Wider than 5:3 letterboxes; 5:3 and narrower crops.
constexpr float kAspectThreshold = 1.6666666f;
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr const char* kViewTitle = "My Game";
constexpr const char* kResourcePath = "res";

}  // namespace

GameApplication::GameApplication() : m_language(0) {}

GameApplication::~GameApplication() {
    cleanGameApplication();
}

GameApplication* GameApplication::getInstance() {
    return static_cast<GameApplication*>(engine::Application::instance());
}

bool GameApplication::launch() {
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
        if (GameApplication* app = GameApplication::getInstance()) app->onGotFriends(ok);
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

void GameApplication::enterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_background");
    hideNotify();
}

void GameApplication::enterForeground() {
    engine::Director::instance().startAnimation();
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_foreground");
    showNotify();
}

void GameApplication::onGotFriends(bool ok) {
    // Nobody waits for this load: an empty completion is not kept.
    if (ok) ScoreManager::getInstance()->LoadScores(nullptr);
}

void GameApplication::cacheOwnAvatar() {
    FacebookManager* fb = FacebookManager::getInstance();
    if (fb->isLoggedIn()) fb->GetUserProfilePicture(fb->GetUserID(), true);
}

const void* GameApplication::hostInterface(const std::string& name, int version) const {
    if (name == LAWN_NATIVE_CALLBACKS_NAME && version == LAWN_NATIVE_CALLBACKS_VERSION)
        return lawn_native_callbacks_v1();
    if (name == LAWN_DESKTOP_SHORTCUTS_NAME && version == LAWN_DESKTOP_SHORTCUTS_VERSION)
        return lawn_desktop_shortcuts_v1();
    return nullptr;
}

void initApp() {}

void cleanGameApplication() {
    cAutoUpdate::destroyInstance();
    cSoundManagement::destroyInstance();
    cWaveManagement::destroyInstance();
    // A puzzle left for the menu may still hold its zombie pool.
    if (cZombieManager* pool = cZombieManager::GetInstance()) pool->RemoveAllZombie();
    cZombieManager::DestroyInstance();
    cUtils::clearUtilsData();
    cMailBox::destroyInstance();
    cLeaderBoardEx::destroyInstance();
    cUserProfiles::destroyInstance();
    cDialogEquip::destroyInstance();
    cDialogTutorialEndless::destroyInstance();
    cDialogFanpage::destroyInstance();
    freeLevelDocuments();
    releaseLevelPreloads();
    // The social bridge, lives, scores and ads: a later run in this process
    // numbers its host calls afresh and hears no answer meant for this one.
    resetSocialServices();
}
