#pragma once
// The lives, social, score and host-bridge suites: a running scene, a fresh
// key/value store in a temporary writable directory, the build tree's assets
// (text table, deployment settings), and a fake Java side that records every
// host call and answers with values the test sets. Restarting the game is
// simulated by dropping the managers and keeping the store's file.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/HostCallbacks.h"
#include "core/SaveStore.h"
#include "core/cUtils.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "scene_test.h"
#include "social/SocialServices.h"
#include "temp_dir.h"

// One host method, by its Java class's last name: "FacebookManager.Login".
struct HostMethodKey {
    const char* classPath;
    const char* name;
    const char* signature;
};

inline const char* kFacebook = "com/vantrelix/tools/FacebookManager";
inline const char* kPlatform = "com/vantrelix/tools/Platform";
inline const char* kAdWrapperClass = "com/vantrelix/tools/AdWrapper";
inline const char* kAndroidManager = "com/app/manager/AndroidManager";
// The host activity named by res/config/deployment.xml.
inline const char* kActivity = "com/vantrelix/lawn/GameActivity";
// The object ids of res/config/deployment.xml.
inline const char* kAskLife = "1000000000000001";
inline const char* kGiveLife = "1000000000000002";

// Every static method the game calls on a phone.
inline const std::vector<HostMethodKey>& allHostMethods() {
    static const std::vector<HostMethodKey> methods = {
        {kPlatform, "unixTime", "()I"},
        {kFacebook, "Login", "(I)V"},
        {kFacebook, "Logout", "()V"},
        {kFacebook, "isLoggedIn", "()Z"},
        {kFacebook, "GetUserID", "()Ljava/lang/String;"},
        {kFacebook, "GetCurrentUserName", "(I)V"},
        {kFacebook, "AskFriendsForLife", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kFacebook, "GetRequests", "()V"},
        {kFacebook, "DeleteRequest", "(Ljava/lang/String;)V"},
        {kFacebook, "AcceptRequest",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kFacebook, "GetFriends", "(I)V"},
        {kFacebook, "GetUserProfilePictureAsync", "(ILjava/lang/String;)V"},
        {kFacebook, "hasWritePermission", "()Z"},
        {kActivity, "showInterstitialChartboost", "()V"},
        {kActivity, "showInterstitialAdmob", "()V"},
        {kActivity, "playRewardedVideo", "()V"},
        {kAndroidManager, "vibration", "()V"},
        {kAndroidManager, "rateApp", "()V"},
        {kAndroidManager, "handleQuitFromMenu", "()V"},
        {kAndroidManager, "gameServicesSignIn", "()V"},
        {kAndroidManager, "updateTopScoreLeaderboard", "(Ljava/lang/String;I)V"},
        {kAndroidManager, "showLeaderboards", "()V"},
        {kAndroidManager, "submitAchievement", "(Ljava/lang/String;)V"},
        {kAndroidManager, "openUrl", "(Ljava/lang/String;)V"},
        {kAndroidManager, "shareTheGame", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {kAdWrapperClass, "InitChartboost", "()V"},
        {kAdWrapperClass, "RequestRewardedVideo", "()V"},
        {kAdWrapperClass, "RequestAdMobInterstitial", "()V"},
        {kAdWrapperClass, "RequestAdMobRewardedVideo", "()V"},
        {kAdWrapperClass, "CacheMoreApps", "()V"},
        {kAdWrapperClass, "RequestChartboostInterstitial", "()V"},
        {kAdWrapperClass, "ShowChartboostInterstitial", "()Z"},
        {kAdWrapperClass, "ShowAdMobInterstitial", "()Z"},
        {kAdWrapperClass, "ShowBanner", "()V"},
        {kAdWrapperClass, "HideBanner", "()V"},
        {kAdWrapperClass, "GetBannerHeight", "()I"},
        {kAdWrapperClass, "BannerIsOpened", "()Z"},
        {kAdWrapperClass, "ShowMoreApps", "()V"},
        {kAdWrapperClass, "ShowCycleInterstitial", "()V"},
        {kAdWrapperClass, "ShowRewardedVideo", "()Z"},
        {kAdWrapperClass, "ShowAdMobRewardedVideo", "()Z"},
    };
    return methods;
}

// A Java side that records each call as "Class.method(arg, ...)" (strings
// quoted) and answers from its fields: the clock, the signed-in user, the
// booleans of the "()Z" methods. Answers to numbered calls are the test's to
// give, through the plain host callbacks.
class FakeJavaSide {
  public:
    // Registers every method but those named ("FacebookManager.Login").
    void install(const std::set<std::string>& leaveOut = {}) {
        for (const HostMethodKey& m : allHostMethods()) {
            std::string shortName = shortClass(m.classPath) + "." + m.name;
            if (leaveOut.count(shortName)) continue;
            std::string signature = m.signature;
            engine::JavaBridge::instance().registerStaticMethod(
                m.classPath, m.name, m.signature,
                [this, shortName, signature](const std::vector<engine::JavaValue>& a) {
                    calls.push_back(describe(shortName, a));
                    return answer(shortName, signature);
                });
        }
    }

    // The calls whose text starts with `prefix`.
    std::vector<std::string> callsTo(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }

    std::vector<std::string> calls;
    int32_t now = 1'700'000'000;  // Platform.unixTime
    bool signedIn = false;
    std::string userId = "100000000000001";
    std::map<std::string, bool> boolAnswers;  // by short name; default true

  private:
    static std::string shortClass(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    static std::string describe(const std::string& name, const std::vector<engine::JavaValue>& args) {
        std::string s = name + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) s += ", ";
            const engine::JavaValue& v = args[i];
            if (v.type() == engine::JavaType::String)
                s += "\"" + v.toUtf8() + "\"";
            else if (v.type() == engine::JavaType::Int)
                s += std::to_string(v.asInt());
            else if (v.type() == engine::JavaType::Boolean)
                s += v.asBool() ? "true" : "false";
        }
        return s + ")";
    }

    engine::JavaValue answer(const std::string& name, const std::string& signature) {
        if (name == "Platform.unixTime") return engine::JavaValue(now);
        if (name == "FacebookManager.isLoggedIn") return engine::JavaValue(signedIn);
        if (name == "FacebookManager.GetUserID") return engine::JavaValue(signedIn ? userId : std::string());
        const char result = signature.back();
        if (result == 'Z') {
            auto it = boolAnswers.find(name);
            return engine::JavaValue(it == boolAnswers.end() ? true : it->second);
        }
        if (result == 'I') return engine::JavaValue(int32_t{0});
        return engine::JavaValue();
    }
};

class SocialTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(LAWN_BINARY_DIR);
        files.setSearchPaths({"res"});
        files.setWritableDirectory(data.path());
        engine::KeyValueStore::instance().close();
        engine::JavaBridge::instance().unregisterAll();
        cUtils::clearUtilsData();
        resetSaveStoreGlobals();
        resetSocialServices();
        runScene();
    }

    void TearDown() override {
        resetSocialServices();
        engine::JavaBridge::instance().unregisterAll();
        SceneTest::TearDown();  // the engine's stop closes the store
        cUtils::clearUtilsData();
        resetSaveStoreGlobals();
    }

    // What a restart keeps: the store's file. The managers are made anew.
    void restart() {
        engine::KeyValueStore::instance().commit();
        engine::KeyValueStore::instance().close();
        resetSocialServices();
    }

    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

    TempDir data;
    engine::LogCapture logs;
    FakeJavaSide host;
};
