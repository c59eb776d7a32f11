#pragma once
#include <functional>

// Static wrappers of the host's ad-wrapper class. Nothing in the game calls
// them; the host's completion entry point is served all the same.
//
// A host without a method gets the "Failed to find static method id" line,
// a neutral result (false, 0 or nothing) and none of the operation's
// follow-up requests.
//
// Rewarded videos: one pending callback per network. The callback receives
// the host's result as it comes (the host, not the game, chooses that number).
class AdWrapper {
  public:
    static constexpr const char* CLASS_PATH = "com/vantrelix/tools/AdWrapper";
    static constexpr const char* LOG_TAG = "Brambleton";

    // Chartboost (set up, then a video requested) and/or AdMob (an
    // interstitial and a video requested).
    static void Initialize(bool chartboost, bool admob);
    // After a successful set-up: caches more apps, requests an interstitial
    // and a video, for the flags set, in that order.
    static void InitChartboost(bool cacheMoreApps, bool requestInterstitial, bool requestRewardedVideo);
    static void RequestRewardedVideo();
    static void RequestAdMobInterstitial();
    static void RequestAdMobRewardedVideo();
    static void CacheMoreApps();
    static void RequestChartboostInterstitial();
    // The host's answer, then a new interstitial is requested.
    static bool ShowChartboostInterstitial();
    static bool ShowAdMobInterstitial();
    static void ShowBanner();
    static void HideBanner();
    static int GetBannerHeight();
    static bool BannerIsOpened();
    static void ShowMoreApps();
    static void ShowCycleInterstitial();
    // Stores the callback (even without the host method), then asks the host;
    // a host that cannot show one gets callback(-1) and, for Chartboost, a new
    // video request.
    static void ShowRewardedVideo(std::function<void(int)> callback);
    static void ShowAdMobRewardedVideo(std::function<void(int)> callback);
    // The host's result: the Chartboost callback if one waits, else the AdMob
    // one; it is called once and a new video of that network is requested.
    static void onCompleteRewardedVideo(int result);

    static bool hasPendingChartboostVideo() { return static_cast<bool>(s_chartboostVideo); }
    static bool hasPendingAdMobVideo() { return static_cast<bool>(s_admobVideo); }
    // Empties both slots (tests).
    static void reset();

  private:
    static std::function<void(int)> s_chartboostVideo;
    static std::function<void(int)> s_admobVideo;
};
