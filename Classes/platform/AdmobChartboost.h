#pragma once
#include <functional>

// The ad facade: interstitials and rewarded videos, asked of the host
// activity. A host without the method skips the call silently.
class AdmobChartboost {
  public:
    // The class path of the host activity, as the Java bridge knows it.
    static constexpr const char* HOST_ACTIVITY_CLASS = "com/vantrelix/lawn/GameActivity";

    static AdmobChartboost* shared();

    void init() {}
    void showInterstitialAdmob();
    void showInterstitialChartboost();
    void showBannerAdmob() {}

  private:
    AdmobChartboost() = default;
    static AdmobChartboost s_object;
    static bool s_initialised;
    std::function<void(int)> m_rewardCallback;
    int m_rewardAmount = 0;
};
