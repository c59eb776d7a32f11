package com.vantrelix.tools;

import lawn.jvmtest.HostCalls;

/** The host's ad wrapper. */
public final class AdWrapper {
    /** What the Show...() methods answer: whether the ad could be shown. */
    public static boolean canShow = true;

    public static int bannerHeight = 50;

    private AdWrapper() {}

    static void InitChartboost() { HostCalls.record("AdWrapper.InitChartboost"); }

    static void RequestRewardedVideo() { HostCalls.record("AdWrapper.RequestRewardedVideo"); }

    static void RequestAdMobInterstitial() { HostCalls.record("AdWrapper.RequestAdMobInterstitial"); }

    static void RequestAdMobRewardedVideo() { HostCalls.record("AdWrapper.RequestAdMobRewardedVideo"); }

    static void CacheMoreApps() { HostCalls.record("AdWrapper.CacheMoreApps"); }

    static void RequestChartboostInterstitial() {
        HostCalls.record("AdWrapper.RequestChartboostInterstitial");
    }

    static boolean ShowChartboostInterstitial() {
        HostCalls.record("AdWrapper.ShowChartboostInterstitial");
        return canShow;
    }

    static boolean ShowAdMobInterstitial() {
        HostCalls.record("AdWrapper.ShowAdMobInterstitial");
        return canShow;
    }

    static void ShowBanner() { HostCalls.record("AdWrapper.ShowBanner"); }

    static void HideBanner() { HostCalls.record("AdWrapper.HideBanner"); }

    static int GetBannerHeight() {
        HostCalls.record("AdWrapper.GetBannerHeight");
        return bannerHeight;
    }

    static boolean BannerIsOpened() {
        HostCalls.record("AdWrapper.BannerIsOpened");
        return true;
    }

    static void ShowMoreApps() { HostCalls.record("AdWrapper.ShowMoreApps"); }

    static void ShowCycleInterstitial() { HostCalls.record("AdWrapper.ShowCycleInterstitial"); }

    static boolean ShowRewardedVideo() {
        HostCalls.record("AdWrapper.ShowRewardedVideo");
        return canShow;
    }

    static boolean ShowAdMobRewardedVideo() {
        HostCalls.record("AdWrapper.ShowAdMobRewardedVideo");
        return canShow;
    }

    public static native void onCompleteRewardedVideo(int result);
}
