#include "app/NativeCallbackTable.h"

#include <string>

#include "app/HostCallbacks.h"
#include "core/DeploymentSettings.h"
#include "engine/java_bridge.h"

namespace {

std::string text(const char* s) {
    return s ? engine::JavaValue::fromUtf8(s).toUtf8() : std::string();
}

HostStrings strings(const char* const* items, int count) {
    HostStrings out;
    if (!items || count <= 0) return out;
    const int most = static_cast<int>(HOST_LIST_READ_LIMIT);
    const int n = count > most ? most : count;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(text(items[i]));
    return out;
}

void executeBooleanCallback(int32_t number, int value) {
    postHostCallback(&FacebookManagerNatives::executeBooleanCallback, number, value != 0);
}

void executeStringCallback(int32_t number, const char* value) {
    postHostCallback(&FacebookManagerNatives::executeStringCallback, number, text(value));
}

void executeGetRequestsCallback(const char* const* requestIds, int requestIdCount,
                                const char* const* senderIds, int senderIdCount,
                                const char* const* senderNames, int senderNameCount, const char* const* data,
                                int dataCount) {
    postHostCallback(&FacebookManagerNatives::executeGetRequestsCallback, strings(requestIds, requestIdCount),
                     strings(senderIds, senderIdCount), strings(senderNames, senderNameCount),
                     strings(data, dataCount));
}

void executeGetFriendsCallback(int ok, const char* const* ids, int idCount, const char* const* names,
                               int nameCount, int32_t number) {
    postHostCallback(&FacebookManagerNatives::executeGetFriendsCallback, ok != 0, strings(ids, idCount),
                     strings(names, nameCount), number);
}

void onCompleteRewardedVideo(int32_t result) {
    postHostCallback(&AdWrapperNatives::onCompleteRewardedVideo, result);
}

void giveVideoReward(const char* result) {
    postHostCallback(&AndroidManagerNatives::giveVideoReward, text(result));
}

void videoReward(const char* result) {
    postHostCallback(&HostActivityNatives::videoReward, text(result));
}

void shareFbReward() {
    postHostCallback(&HostActivityNatives::shareFbReward);
}

const char* deploymentSetting(const char* name) {
    static std::string value;
    value = name ? DeploymentSettings::get(name) : std::string();
    return value.c_str();
}

const lawn_native_callbacks kTable = {
    LAWN_NATIVE_CALLBACKS_VERSION,
    executeBooleanCallback,
    executeStringCallback,
    executeGetRequestsCallback,
    executeGetFriendsCallback,
    onCompleteRewardedVideo,
    giveVideoReward,
    videoReward,
    shareFbReward,
    deploymentSetting,
};

}  // namespace

extern "C" const lawn_native_callbacks* lawn_native_callbacks_v1(void) {
    return &kTable;
}
