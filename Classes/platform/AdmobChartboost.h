#pragma once
#include <functional>

// The ad facade the game uses: interstitials and rewarded videos, asked of
// the host activity.
//
// A rewarded video is one pending request: playRewardedVideo stores the
// callback and the amount (replacing a pending request, whose callback is then
// never called) and asks the host to play. The host's result reaches
// giveVideoReward: the callback is taken out and called once, with the stored
// amount when the result is positive and -1 otherwise. The amount is the
// game's, never the host's. A host without the activity method can play no
// video, so the request fails at once with -1.
class AdmobChartboost {
  public:
    // The object exists from load on; the first call empties the pending
    // request and runs init.
    static AdmobChartboost* shared();
    // A fresh object again, as at load (tests).
    static void resetShared();

    void init() {}
    void playRewardedVideo(int amount, std::function<void(int)> callback);
    void giveVideoReward(int n);
    void showInterstitialAdmob();
    void showInterstitialChartboost();
    void showBannerAdmob() {}

    bool hasPendingReward() const { return static_cast<bool>(m_rewardCallback); }
    int rewardAmount() const { return m_rewardAmount; }

  private:
    AdmobChartboost() = default;
    static AdmobChartboost s_object;
    static bool s_initialised;
    std::function<void(int)> m_rewardCallback;
    int m_rewardAmount = 0;
};
