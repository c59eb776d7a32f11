/*
 * Turns each native function into a static Java call on one of two classes: the activity named by
 * a deployment setting, or the fixed manager class. Both routes meet in call, which skips an empty
 * class path, notes a missing method and returns whether the method was found. The activity's path
 * is checked and cached by hostActivityClassPath on first need.
 */
#include "platform/AndroidHostCalls.h"

#include <vector>

#include "core/DeploymentSettings.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "platform/HostMethodLog.h"

namespace {

constexpr const char* kTag = "AppManager";

// A static inside a function is built on first use, so the path can be asked for even while other
// files' globals are being set up.
std::string& cachedActivityClass() {
    static std::string path;
    return path;
}

// Segments of [A-Za-z0-9_$] (not starting with a digit) joined by '/'.
bool isClassPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // True while the next character would begin a segment. "a/b/Activity" passes; "a//b" fails
    // because the second slash finds an empty segment, "a/1b" because a digit begins one, and
    // "a.b" because a dot is not allowed.
    bool segmentStart = true;
    for (char c : path) {
        if (c == '/') {
            if (segmentStart) return false;
            segmentStart = true;
            continue;
        }
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !segmentStart)) return false;
        segmentStart = false;
    }
    return true;
}

bool call(const std::string& classPath, const char* method, const char* signature,
          const std::vector<engine::JavaValue>& args = {}) {
    // No usable activity is configured, so the bridge is not asked and no missing method is noted.
    if (classPath.empty()) return false;
    if (engine::JavaBridge::instance().callStaticVoid(classPath, method, signature, args).found) return true;
    noteMissingHostMethod(kTag, classPath.c_str(), method);
    return false;
}

bool callActivity(const char* method) {
    return call(hostActivityClassPath(), method, "()V");
}

bool callManager(const char* method, const char* signature = "()V",
                 const std::vector<engine::JavaValue>& args = {}) {
    return call(ANDROID_MANAGER_CLASS, method, signature, args);
}

// A null text is sent as an empty string, so callers may pass null.
engine::JavaValue text(const char* s) {
    return engine::JavaValue::fromUtf8(s ? s : "");
}

}  // namespace

const std::string& hostActivityClassPath() {
    // A reference to the cache itself, so assigning to it below stores the path. A failed read
    // leaves it empty, and the next call reads the setting again.
    std::string& path = cachedActivityClass();
    if (!path.empty()) return path;
    std::string setting = DeploymentSettings::get(HOST_ACTIVITY_CLASS_SETTING);
    if (isClassPath(setting))
        path = setting;
    else if (!setting.empty())
        engine::Log::error(kTag, "setting %s is not a class path; the host activity is not called",
                           HOST_ACTIVITY_CLASS_SETTING);
    return path;
}

void resetHostActivityClassPath() {
    // References returned earlier by hostActivityClassPath see this change too, as they refer to
    // the same string.
    cachedActivityClass().clear();
}

bool jniAndroidShowInterstitialChartboost() {
    return callActivity("showInterstitialChartboost");
}

bool jniAndroidShowInterstitialAdmob() {
    return callActivity("showInterstitialAdmob");
}

bool jniAndroidPlayRewardedVideo() {
    return callActivity("playRewardedVideo");
}

bool jniAndroidVibration() {
    return callManager("vibration");
}

bool jniAndroidRateApp() {
    return callManager("rateApp");
}

bool jniAndroidHandleQuitFromMenu() {
    return callManager("handleQuitFromMenu");
}

bool jniAndroidGameServicesSignIn() {
    return callManager("gameServicesSignIn");
}

bool jniAndroidUpdateTopScoreLeaderboard(const char* id, int score) {
    // JNI finds a method by name and signature together, so the signature has to match both the
    // Java method and the order of the arguments: a string, then a 32-bit int, returning void.
    return callManager("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V",
                       {text(id), engine::JavaValue(static_cast<int32_t>(score))});
}

bool jniAndroidShowLeaderboards() {
    return callManager("showLeaderboards");
}

bool jniSubmitAchievement(const char* id) {
    return callManager("submitAchievement", "(Ljava/lang/String;)V", {text(id)});
}

bool jniAndroidOpenUrl(const char* url) {
    return callManager("openUrl", "(Ljava/lang/String;)V", {text(url)});
}

bool jniAndroidShareTheGame(const char* message, const char* subject, int n) {
    return callManager("shareTheGame", "(Ljava/lang/String;Ljava/lang/String;I)V",
                       {text(message), text(subject), engine::JavaValue(static_cast<int32_t>(n))});
}
