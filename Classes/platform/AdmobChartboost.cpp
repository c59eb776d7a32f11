#include "platform/AdmobChartboost.h"

#include "engine/log.h"
#include "platform/AndroidHostCalls.h"

AdmobChartboost AdmobChartboost::s_object;
bool AdmobChartboost::s_initialised = false;

AdmobChartboost* AdmobChartboost::shared() {
    if (!s_initialised) {
        s_initialised = true;
        s_object.m_rewardCallback = nullptr;
        s_object.m_rewardAmount = 0;
        s_object.init();
    }
    return &s_object;
}

void AdmobChartboost::resetShared() {
    s_object.m_rewardCallback = nullptr;
    s_object.m_rewardAmount = 0;
    s_initialised = false;
}

void AdmobChartboost::playRewardedVideo(int amount, std::function<void(int)> callback) {
    m_rewardCallback = std::move(callback);
    m_rewardAmount = amount;
    if (jniAndroidPlayRewardedVideo()) return;
    // No host to play it: no result will ever come, so the request fails now
    // rather than leaving its button dead.
    giveVideoReward(-1);
}

void AdmobChartboost::giveVideoReward(int n) {
    engine::Log::debug("AdmobChartboost", "hackyhack: giveVideoReward: %d", n);
    // A second result for the same video ends here, as the first one emptied the callback.
    if (!m_rewardCallback) return;
    // Taken out first: the callback may start the next request.
    std::function<void(int)> callback = std::move(m_rewardCallback);
    m_rewardCallback = nullptr;
    // With a stored amount of 50, a result of 3 gives 50, and 0 or -2 gives -1.
    callback(n > 0 ? m_rewardAmount : -1);
}

void AdmobChartboost::showInterstitialAdmob() {
    jniAndroidShowInterstitialAdmob();
}

void AdmobChartboost::showInterstitialChartboost() {
    jniAndroidShowInterstitialChartboost();
}
