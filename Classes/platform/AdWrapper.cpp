/*
 * Passes ad requests to static methods of the host's Java class and keeps one waiting callback per
 * network for rewarded videos. callVoid and callBool log a method the host lacks and report it, so
 * that callers can skip their follow-up requests. A video's result comes back later through
 * onCompleteRewardedVideo as a bare number, and the filled slots alone decide which callback
 * receives it.
 */
#include "platform/AdWrapper.h"

#include <optional>

#include "engine/java_bridge.h"
#include "engine/log.h"
#include "platform/HostMethodLog.h"

// An empty function means that no video of that network is awaited. A new show call replaces a
// waiting callback, which is then not called.
std::function<void(int)> AdWrapper::s_chartboostVideo;
std::function<void(int)> AdWrapper::s_admobVideo;

namespace {

// True means that the host has the method, not that the operation worked, because a void method
// reports nothing back.
bool callVoid(const char* method) {
    if (engine::JavaBridge::instance().callStaticVoid(AdWrapper::CLASS_PATH, method, "()V").found)
        return true;
    logMissingStaticMethod(AdWrapper::LOG_TAG, AdWrapper::CLASS_PATH, method);
    return false;
}

// Three answers: true or false from the host, and nullopt when the method is missing. Callers must
// keep false and nullopt apart, as only a real answer leads to follow-up requests.
std::optional<bool> callBool(const char* method) {
    auto r = engine::JavaBridge::instance().callStaticBool(AdWrapper::CLASS_PATH, method, "()Z");
    if (r.found) return r.value;
    logMissingStaticMethod(AdWrapper::LOG_TAG, AdWrapper::CLASS_PATH, method);
    return std::nullopt;
}

// The host cannot show a video: the waiting callback hears -1 at once.
void failVideo(std::function<void(int)>& slot) {
    // The slot is emptied before the call, so a callback that asks for another video can store its
    // new callback without losing it here. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified state.
    std::function<void(int)> callback = std::move(slot);
    slot = nullptr;
    if (callback) callback(-1);
}

}  // namespace

void AdWrapper::Initialize(bool chartboost, bool admob) {
    if (chartboost) {
        InitChartboost(true, true, true);
        // Asked even when InitChartboost stopped early over a missing host method.
        RequestRewardedVideo();
    }
    if (admob) {
        RequestAdMobInterstitial();
        RequestAdMobRewardedVideo();
    }
}

void AdWrapper::InitChartboost(bool cacheMoreApps, bool requestInterstitial, bool requestRewardedVideo) {
    if (!callVoid("InitChartboost")) return;
    if (cacheMoreApps) CacheMoreApps();
    if (requestInterstitial) RequestChartboostInterstitial();
    if (requestRewardedVideo) RequestRewardedVideo();
}

void AdWrapper::RequestRewardedVideo() {
    callVoid("RequestRewardedVideo");
}

void AdWrapper::RequestAdMobInterstitial() {
    callVoid("RequestAdMobInterstitial");
}

void AdWrapper::RequestAdMobRewardedVideo() {
    callVoid("RequestAdMobRewardedVideo");
}

void AdWrapper::CacheMoreApps() {
    callVoid("CacheMoreApps");
}

void AdWrapper::RequestChartboostInterstitial() {
    callVoid("RequestChartboostInterstitial");
}

bool AdWrapper::ShowChartboostInterstitial() {
    std::optional<bool> shown = callBool("ShowChartboostInterstitial");
    if (!shown) return false;
    // The next interstitial is requested whether the host said true or false; only a missing
    // method skips it.
    RequestChartboostInterstitial();
    return *shown;
}

bool AdWrapper::ShowAdMobInterstitial() {
    std::optional<bool> shown = callBool("ShowAdMobInterstitial");
    if (!shown) return false;
    RequestAdMobInterstitial();
    return *shown;
}

void AdWrapper::ShowBanner() {
    callVoid("ShowBanner");
}

void AdWrapper::HideBanner() {
    callVoid("HideBanner");
}

int AdWrapper::GetBannerHeight() {
    auto r = engine::JavaBridge::instance().callStaticInt(CLASS_PATH, "GetBannerHeight", "()I");
    if (!r.found) logMissingStaticMethod(LOG_TAG, CLASS_PATH, "GetBannerHeight");
    // For a missing method this is whatever value the bridge's result carries, whereas
    // BannerIsOpened chooses its own false.
    return r.value;
}

bool AdWrapper::BannerIsOpened() {
    return callBool("BannerIsOpened").value_or(false);
}

void AdWrapper::ShowMoreApps() {
    callVoid("ShowMoreApps");
}

void AdWrapper::ShowCycleInterstitial() {
    callVoid("ShowCycleInterstitial");
}

void AdWrapper::ShowRewardedVideo(std::function<void(int)> callback) {
    // Stored before the host is asked, so a result delivered during the call already finds its
    // callback.
    s_chartboostVideo = std::move(callback);
    std::optional<bool> shown = callBool("ShowRewardedVideo");
    // On true the callback waits for onCompleteRewardedVideo, and on a missing method it stays in
    // the slot as well. Only a plain false goes on to report -1.
    if (!shown || *shown) return;
    failVideo(s_chartboostVideo);
    RequestRewardedVideo();
}

void AdWrapper::ShowAdMobRewardedVideo(std::function<void(int)> callback) {
    s_admobVideo = std::move(callback);
    std::optional<bool> shown = callBool("ShowAdMobRewardedVideo");
    if (!shown || *shown) return;
    failVideo(s_admobVideo);
}

void AdWrapper::onCompleteRewardedVideo(int result) {
    // The number does not say which network it belongs to. With both slots filled, the first
    // result goes to Chartboost and the next to AdMob, unless the first callback has started
    // another Chartboost video. With both empty the result is dropped and nothing is requested.
    if (s_chartboostVideo) {
        engine::Log::debug(LOG_TAG, "hackyahack: onCompleteRewardedVideo() - Chartboost Rewarded Callback");
        std::function<void(int)> callback = std::move(s_chartboostVideo);
        s_chartboostVideo = nullptr;
        callback(result);
        RequestRewardedVideo();
    } else if (s_admobVideo) {
        engine::Log::debug(LOG_TAG, "hackyahack: onCompleteRewardedVideo() - Admob Rewarded Callback");
        std::function<void(int)> callback = std::move(s_admobVideo);
        s_admobVideo = nullptr;
        callback(result);
        RequestAdMobRewardedVideo();
    }
}

void AdWrapper::reset() {
    s_chartboostVideo = nullptr;
    s_admobVideo = nullptr;
}
