#include "platform/AppManager.h"

#include "core/DeploymentSettings.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/AdmobChartboost.h"
#include "platform/AndroidHostCalls.h"
#include "platform/GameConfig.h"
#include "platform/PlatformSaveKeys.h"

namespace {
constexpr const char* kTag = "AppManager";
}

AppManager AppManager::s_object;
bool AppManager::s_initialised = false;

AppManager* AppManager::shared() {
    if (!s_initialised) {
        // Set before init runs, so a call to shared from within init would return the object
        // instead of starting init again.
        s_initialised = true;
        s_object.init();
    }
    return &s_object;
}

void AppManager::rateMe() {
    engine::Log::debug(kTag, "hackyhack: rateMe()");
    jniAndroidRateApp();
}

void AppManager::showLeaderBoard() {
    engine::Log::debug(kTag, "hackyhack: showLeaderboard()");
    jniAndroidShowLeaderboards();
}

void AppManager::sendScore(int score, const char* id) {
    engine::Log::debug(kTag, "hackyhack: sendScore()");
    // The host call takes the identifier first, the reverse of this method's order.
    jniAndroidUpdateTopScoreLeaderboard(id, score);
}

void AppManager::submitAchievement(const char* id) {
    engine::Log::debug(kTag, "hackyhack: submitAchievement()");
    jniSubmitAchievement(id);
}

void AppManager::openUrl(const std::string& url) {
    engine::Log::debug(kTag, "hackyhack: openUrl()");
    jniAndroidOpenUrl(url.c_str());
}

void AppManager::likeFacebookPage() {
    engine::Log::debug(kTag, "hackyhack: likeFacebookPage()");
    openUrl("");
}

void AppManager::likeCommunityPage() {
    engine::Log::debug(kTag, "hackyhack: likeCommunityPage()");
    openUrl("");
}

void AppManager::moreGames() {
    engine::Log::debug(kTag, "hackyhack: moreGames()");
    openUrl(DeploymentSettings::get(MORE_GAMES_URL_SETTING));
}

void AppManager::shareTheGame(int n) {
    jniAndroidShareTheGame(MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, n);
}

void AppManager::handleQuitFromMenu() {
    jniAndroidHandleQuitFromMenu();
}

void AppManager::loginGameCenter() {
    jniAndroidGameServicesSignIn();
}

void AppManager::setIOSDeviceToken(const char* token) {
    // A null token is written as an empty string, replacing any earlier token.
    engine::KeyValueStore::instance().setString(KEY_DEVICE_TOKEN, token ? token : "");
}

std::string AppManager::getIOSDeviceToken() {
    // The fallback is the four-letter text "null", so callers must compare text and not test for
    // an empty string.
    return engine::KeyValueStore::instance().getString(KEY_DEVICE_TOKEN, "null");
}

void AppManager::giveVideoReward(int n) {
    engine::Log::debug(kTag, "hackyhack: reward from video: %i", n);
    // Only the sign of n matters from here on: the facade pays the amount stored with the request.
    AdmobChartboost::shared()->giveVideoReward(n);
}
