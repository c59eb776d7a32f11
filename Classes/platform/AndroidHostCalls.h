#pragma once
// The native functions that call the host activity and the host manager
// (com/app/manager/AndroidManager), one per host method. A host without the
// method skips the call: nothing happens, one debug line the first time, and
// the function returns false.

#include <string>

// The deployment setting naming the host activity's class path ("a/b/Activity").
constexpr const char* HOST_ACTIVITY_CLASS_SETTING = "HOST_ACTIVITY_CLASS";
constexpr const char* ANDROID_MANAGER_CLASS = "com/app/manager/AndroidManager";

// The host activity's class path from the deployment settings, read once it
// is found; "" (with a log line) when the setting is missing or is not a class
// path, and then every activity call is skipped.
const std::string& hostActivityClassPath();
// Forgets the path read (tests, and settings that changed).
void resetHostActivityClassPath();

// --- the host activity ------------------------------------------------------------
bool jniAndroidShowInterstitialChartboost();
bool jniAndroidShowInterstitialAdmob();
// The video's result comes later, through the video-reward callbacks.
bool jniAndroidPlayRewardedVideo();

// --- com/app/manager/AndroidManager ----------------------------------------------
bool jniAndroidVibration();
bool jniAndroidRateApp();
bool jniAndroidHandleQuitFromMenu();
bool jniAndroidGameServicesSignIn();
bool jniAndroidUpdateTopScoreLeaderboard(const char* id, int score);
bool jniAndroidShowLeaderboards();
bool jniSubmitAchievement(const char* id);
bool jniAndroidOpenUrl(const char* url);
bool jniAndroidShareTheGame(const char* message, const char* subject, int n);
