// The native side of lawn.jvmtest.GameProbe, built into a copy of the game
// library for the JVM test: it runs the game's operations that call the host
// (nothing in the running game reaches most of them yet) on the main thread,
// and reports what they answer by calling GameProbe.report(what, value)
// through the game's own Java bridge, so that the test can check from Java
// both the calls the game made and what it made of the answers.

#include <jni.h>

#include <functional>
#include <map>
#include <string>

#include "core/cUtils.h"
#include "engine/java_bridge.h"
#include "engine/java_vm.h"
#include "engine/log.h"
#include "platform/AdWrapper.h"
#include "platform/AdmobChartboost.h"
#include "platform/AndroidHostCalls.h"
#include "platform/AppManager.h"
#include "platform/GameConfig.h"
#include "platform/Platform.h"
#include "social/FacebookManager.h"

namespace {

// A JNI class name, so the package is split with slashes. It has to name the same class as the
// exported function at the end, Java_lawn_jvmtest_GameProbe_run, or the reports go to a different
// class from the one that asked.
constexpr const char* kProbeClass = "lawn/jvmtest/GameProbe";

// Everything crosses to Java as two strings, which matches the signature of report(String,
// String); callers turn numbers and booleans into text first. An operation may report under
// another name than its own, so the test has to wait for the reported name.
void report(const std::string& what, const std::string& value) {
    const auto r = engine::JavaBridge::instance().callStaticVoid(
        kProbeClass, "report", "(Ljava/lang/String;Ljava/lang/String;)V",
        {engine::JavaValue::fromUtf8(what), engine::JavaValue::fromUtf8(value)});
    // When the call does not go through, the log line is the only trace: the operation carries on
    // and Java simply receives no report.
    if (!r.called) engine::Log::error("probe", "cannot report %s to Java", what.c_str());
}

std::string yesNo(bool v) {
    return v ? "true" : "false";
}

FacebookManager& social() {
    return *FacebookManager::getInstance();
}

// The returned function keeps the pointer and not a copy of the text, so `what` must outlive the
// video callback. The callers here pass string literals, which last for the whole run.
std::function<void(int)> reportVideo(const char* what) {
    return [what](int n) { report(what, std::to_string(n)); };
}

// What the bridge says of a method the host does not have.
void reportLookup(const char* what, const char* classPath, const char* name, const char* signature) {
    // Only `found` is looked at, which tells a failed lookup from a call that was made. No
    // arguments are passed, so the signature given should take none.
    const bool found = engine::JavaBridge::instance().callStaticVoid(classPath, name, signature).found;
    report(what, found ? "found" : "not found");
}

using Operation = std::function<void(const std::string& argument)>;

// The table is built on the first call and then reused. Its keys are the names Java passes to
// run(), so renaming one here means renaming it in the test too. Each entry receives the argument,
// though many ignore it.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        // The clock.
        {"unixTime", [](const std::string&) { report("unixTime", std::to_string(Platform::unixTime())); }},
        // The social network.
        {"isLoggedIn", [](const std::string&) { report("isLoggedIn", yesNo(social().isLoggedIn())); }},
        {"GetUserID", [](const std::string&) { report("GetUserID", social().GetUserID()); }},
        {"hasWritePermission",
         [](const std::string&) { report("hasWritePermission", yesNo(social().hasWritePermission())); }},
        {"Login", [](const std::string&) { social().Login([](bool ok) { report("Login", yesNo(ok)); }); }},
        {"Logout", [](const std::string&) { social().Logout([](bool ok) { report("Logout", yesNo(ok)); }); }},
        {"GetCurrentUserName",
         [](const std::string&) {
             // The name comes through a callback, as the results of Login, Logout and GetFriends
             // do. The report is made when that callback runs, so run() returning true does not
             // mean that it has arrived.
             social().GetCurrentUserName([](const std::string& name) { report("GetCurrentUserName", name); });
         }},
        {"AskFriendsForLife", [](const std::string&) { social().AskFriendsForLife(); }},
        {"GetRequests", [](const std::string&) { social().GetRequests(); }},
        {"requests",
         [](const std::string&) {
             std::string list;
             // Flattens the list as it stands now, without fetching it; GetRequests is the
             // separate operation for that. Requests r1 from u1 (Ann) and r2 from u2 (Bob) give
             // "r1/u1/Ann;r2/u2/Bob;", and an empty list gives an empty string.
             for (const auto& r : *social().getGameRequests())
                 list += r.requestId + "/" + r.senderId + "/" + r.senderName + ";";
             report("requests", list);
         }},
        {"AcceptFirstRequest",
         [](const std::string&) {
             auto* list = social().getGameRequests();
             // With no requests there is no report at all, though run() still returns true, so a
             // test has to fill the list first.
             if (!list->empty()) report("accepted", yesNo(social().AcceptRequest(list->front())));
         }},
        {"DeleteFirstRequest",
         [](const std::string&) {
             auto* list = social().getGameRequests();
             // Acts on whichever request is first at this moment and, like the accepting
             // operation, stays silent on an empty list.
             if (!list->empty()) report("deleted", yesNo(social().DeleteRequest(list->front())));
         }},
        {"GetFriends",
         [](const std::string&) { social().GetFriends([](bool ok) { report("GetFriends", yesNo(ok)); }); }},
        {"friends",
         [](const std::string&) {
             std::string list;
             // Each friend becomes "id:name;", so the order of the list can be checked as well as
             // its contents.
             for (const auto& f : social().getFriends()) list += f.id + ":" + f.name + ";";
             report("friends", list);
         }},
        {"picture",
         [](const std::string& id) { report("picture", social().GetUserProfilePicture(id, true)); }},
        {"text", [](const std::string& key) { report("text", cUtils::getText(key.c_str())); }},
        // The host manager.
        {"rateMe", [](const std::string&) { AppManager::shared()->rateMe(); }},
        {"showLeaderBoard", [](const std::string&) { AppManager::shared()->showLeaderBoard(); }},
        {"sendScore", [](const std::string& id) { AppManager::shared()->sendScore(1234, id.c_str()); }},
        {"submitAchievement",
         [](const std::string& id) { AppManager::shared()->submitAchievement(id.c_str()); }},
        {"openUrl", [](const std::string& url) { AppManager::shared()->openUrl(url); }},
        {"likeFacebookPage", [](const std::string&) { AppManager::shared()->likeFacebookPage(); }},
        {"likeCommunityPage", [](const std::string&) { AppManager::shared()->likeCommunityPage(); }},
        {"moreGames", [](const std::string&) { AppManager::shared()->moreGames(); }},
        {"shareTheGame", [](const std::string& n) { AppManager::shared()->shareTheGame(std::stoi(n)); }},
        {"shareTexts",
         [](const std::string&) {
             // The first text is made a std::string so that + joins the pieces; two plain C
             // strings cannot be added.
             report("shareTexts", std::string(MCONSTANTS_TEXT_SHARE_GAME) + "|" + MCONSTANTS_TEXT_SUBJECT);
         }},
        {"handleQuitFromMenu", [](const std::string&) { AppManager::shared()->handleQuitFromMenu(); }},
        {"loginGameCenter", [](const std::string&) { AppManager::shared()->loginGameCenter(); }},
        {"vibration", [](const std::string&) { jniAndroidVibration(); }},
        // The ad facade and the host activity.
        {"playRewardedVideo",
         [](const std::string& amount) {
             // The argument must be a number as text, since std::stoi throws on anything else and
             // nothing here catches it. The result is reported as "video", apart from the
             // "adVideo" that both of the wrapper's video operations use.
             AdmobChartboost::shared()->playRewardedVideo(std::stoi(amount), reportVideo("video"));
         }},
        {"showInterstitialAdmob",
         [](const std::string&) { AdmobChartboost::shared()->showInterstitialAdmob(); }},
        {"showInterstitialChartboost",
         [](const std::string&) { AdmobChartboost::shared()->showInterstitialChartboost(); }},
        // The ad wrapper.
        {"Initialize", [](const std::string&) { AdWrapper::Initialize(true, true); }},
        {"ShowRewardedVideo",
         [](const std::string&) { AdWrapper::ShowRewardedVideo(reportVideo("adVideo")); }},
        {"ShowAdMobRewardedVideo",
         [](const std::string&) { AdWrapper::ShowAdMobRewardedVideo(reportVideo("adVideo")); }},
        {"ShowChartboostInterstitial",
         [](const std::string&) {
             // Reports what the call itself returns, with no callback involved.
             report("ShowChartboostInterstitial", yesNo(AdWrapper::ShowChartboostInterstitial()));
         }},
        {"ShowAdMobInterstitial",
         [](const std::string&) {
             report("ShowAdMobInterstitial", yesNo(AdWrapper::ShowAdMobInterstitial()));
         }},
        {"ShowBanner", [](const std::string&) { AdWrapper::ShowBanner(); }},
        {"HideBanner", [](const std::string&) { AdWrapper::HideBanner(); }},
        {"GetBannerHeight",
         [](const std::string&) { report("GetBannerHeight", std::to_string(AdWrapper::GetBannerHeight())); }},
        {"BannerIsOpened",
         [](const std::string&) { report("BannerIsOpened", yesNo(AdWrapper::BannerIsOpened())); }},
        {"ShowMoreApps", [](const std::string&) { AdWrapper::ShowMoreApps(); }},
        {"ShowCycleInterstitial", [](const std::string&) { AdWrapper::ShowCycleInterstitial(); }},
        // The bridge itself, with methods the host does not have.
        {"missingClass",
         [](const std::string&) {
             reportLookup("missingClass", "lawn/jvmtest/NoSuchClass", "anything", "()V");
         }},
        {"missingMethod",
         [](const std::string&) {
             // Takes the class path that FacebookManager declares, so that what is being tried is
             // the method name and not the class.
             reportLookup("missingMethod", FacebookManager::CLASS_PATH, "NoSuchMethod", "()V");
         }},
        {"wrongSignature",
         [](const std::string&) {
             // JNI looks a static method up by name and signature together, so the right name with
             // another return type counts as a different method. The long call is used because the
             // signature ends in J, which reportLookup(), a void call, would not fit.
             const auto r =
                 engine::JavaBridge::instance().callStaticLong(Platform::CLASS_PATH, "unixTime", "()J");
             report("wrongSignature", r.found ? "found" : "not found");
         }},
    };
    return table;
}

}  // namespace

// lawn.jvmtest.GameProbe: static native boolean run(String operation, String argument)
extern "C" JNIEXPORT jboolean JNICALL Java_lawn_jvmtest_GameProbe_run(JNIEnv* env, jclass, jstring operation,
                                                                      jstring argument) {
    const auto& table = operations();
    auto it = table.find(engine::jni::toUtf8(env, operation));
    // An unknown name runs nothing and returns false, which lets the test tell a misspelt
    // operation from one that reports nothing.
    if (it == table.end()) return JNI_FALSE;
    // Runs on the thread Java called from, with no switch to another, so the caller must already
    // be on the main thread.
    it->second(engine::jni::toUtf8(env, argument));
    return JNI_TRUE;
}
