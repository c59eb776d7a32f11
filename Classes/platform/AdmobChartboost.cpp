#include "platform/AdmobChartboost.h"

#include "engine/java_bridge.h"

namespace {

void callActivity(const char* method) {
    engine::JavaBridge::instance().callStaticVoid(AdmobChartboost::HOST_ACTIVITY_CLASS, method, "()V");
}

}  // namespace

// The object exists from load on; the first shared() resets the reward and runs init.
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

void AdmobChartboost::showInterstitialAdmob() {
    callActivity("showInterstitialAdmob");
}

void AdmobChartboost::showInterstitialChartboost() {
    callActivity("showInterstitialChartboost");
}
