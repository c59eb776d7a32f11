#include "social/FacebookManager.h"

#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/log.h"

namespace {

constexpr const char* kClassPath = "com/vantrelix/tools/FacebookManager";
constexpr const char* kLogTag = "FacebookManager";

std::map<uint32_t, std::function<void(bool)>> s_boolCallbacks;
uint32_t s_callbackCounter = 0;

void logMissing(const char* method) {
    engine::Log::debug(kLogTag, "Failed to find static method id of com.vantrelix.tools.FacebookManager.%s()",
                       method);
}

}  // namespace

FacebookManager* FacebookManager::getInstance() {
    static FacebookManager instance;
    return &instance;
}

void FacebookManager::GetRequests() {
    auto r = engine::JavaBridge::instance().callStaticVoid(kClassPath, "GetRequests", "()V");
    if (!r.found) logMissing("GetRequests");
}

void FacebookManager::GetFriends(std::function<void(bool)> completion) {
    const uint32_t number = s_callbackCounter++;
    s_boolCallbacks[number] = std::move(completion);
    auto r = engine::JavaBridge::instance().callStaticVoid(kClassPath, "GetFriends", "(I)V",
                                                           {static_cast<int32_t>(number)});
    if (!r.found) {
        logMissing("GetFriends");
        // No answer can come; keep no completion bound to objects that may go away.
        s_boolCallbacks.erase(number);
    }
}

bool FacebookManager::isLoggedIn() {
    auto r = engine::JavaBridge::instance().callStaticBool(kClassPath, "isLoggedIn", "()Z");
    if (!r.found) {
        logMissing("isLoggedIn");
        return false;
    }
    return r.value;
}

std::string FacebookManager::GetUserID() {
    auto r = engine::JavaBridge::instance().callStaticString(kClassPath, "GetUserID", "()Ljava/lang/String;");
    if (!r.found) {
        logMissing("GetUserID");
        return "";
    }
    return r.value;
}

std::string FacebookManager::GetUserProfilePicture(const std::string& userId, bool fetch) {
    if (userId.empty()) return "";
    std::string path = engine::FileUtils::instance().writableDirectory() + userId + ".jpg";
    return engine::FileUtils::instance().exists(path) ? path : "";
}

void FacebookManager::runBooleanCallback(uint32_t number, bool value) {
    auto it = s_boolCallbacks.find(number);
    if (it == s_boolCallbacks.end()) return;
    auto fn = std::move(it->second);
    s_boolCallbacks.erase(it);
    if (fn) fn(value);
}
