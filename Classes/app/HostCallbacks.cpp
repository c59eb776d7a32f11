#include "app/HostCallbacks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/AdWrapper.h"
#include "platform/AppManager.h"
#include "platform/GameConfig.h"
#include "social/FacebookManager.h"

namespace {

constexpr const char* kTag = "HostCallbacks";
// How much of a malformed host text a log line repeats.
constexpr int kLoggedTextLength = 32;

// The number of entries to take from host arrays of these sizes.
std::size_t entriesOf(const char* what, std::initializer_list<std::size_t> sizes) {
    const std::size_t shortest = std::min(sizes);
    const std::size_t longest = std::max(sizes);
    if (shortest != longest)
        engine::Log::error(kTag, "%s: arrays of unequal length (%zu to %zu); taking %zu", what, shortest,
                           longest, std::min(shortest, MAX_HOST_LIST_LENGTH));
    if (shortest > MAX_HOST_LIST_LENGTH) {
        engine::Log::error(kTag, "%s: more than %zu entries; taking the first %zu", what,
                           MAX_HOST_LIST_LENGTH, MAX_HOST_LIST_LENGTH);
        return MAX_HOST_LIST_LENGTH;
    }
    return shortest;
}

}  // namespace

void FacebookManagerNatives::executeBooleanCallback(int32_t number, bool value) {
    std::function<void(bool)> completion =
        FacebookManager::takeBooleanCallback(static_cast<uint32_t>(number));
    if (completion) completion(value);
}

void FacebookManagerNatives::executeStringCallback(int32_t number, const std::string& value) {
    std::function<void(const std::string&)> completion =
        FacebookManager::takeStringCallback(static_cast<uint32_t>(number));
    if (completion) completion(value);
}

void FacebookManagerNatives::executeGetRequestsCallback(const HostStrings& requestIds,
                                                        const HostStrings& senderIds,
                                                        const HostStrings& senderNames,
                                                        const HostStrings& data) {
    const std::size_t n = entriesOf("executeGetRequestsCallback",
                                    {requestIds.size(), senderIds.size(), senderNames.size(), data.size()});
    std::vector<FacebookManager::GameRequestRecord> list;
    list.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        list.push_back(
            FacebookManager::GameRequestRecord{requestIds[i], senderIds[i], senderNames[i], data[i], 0});
    FacebookManager::getInstance()->onGotRequests(std::move(list));
}

void FacebookManagerNatives::executeGetFriendsCallback(bool ok, const HostStrings& ids,
                                                       const HostStrings& names, int32_t number) {
    std::function<void(bool)> completion =
        FacebookManager::takeBooleanCallback(static_cast<uint32_t>(number));
    const std::size_t n = entriesOf("executeGetFriendsCallback", {ids.size(), names.size()});
    std::vector<FacebookManager::FriendDetails> friends;
    friends.reserve(n);
    for (std::size_t i = 0; i < n; ++i) friends.push_back(FacebookManager::FriendDetails{names[i], ids[i]});
    FacebookManager::getInstance()->SetFriends(std::move(friends));
    if (completion) completion(ok);
}

void AdWrapperNatives::onCompleteRewardedVideo(int32_t result) {
    AdWrapper::onCompleteRewardedVideo(result);
}

void AndroidManagerNatives::giveVideoReward(const std::string& result) {
    AppManager::shared()->giveVideoReward(parseVideoResult(result));
}

void HostActivityNatives::videoReward(const std::string& result) {
    engine::Log::debug(kTag, "hackyhack video reward");
    const int n = parseVideoResult(result);
    engine::Log::debug(kTag, "hackyhack video reward value: %i", n);
    AppManager::shared()->giveVideoReward(n);
}

void HostActivityNatives::shareFbReward() {
    engine::Log::debug(kTag, "hackyhack: share reward %d (nothing is granted)", SHARE_FACEBOOK_REWARD_COIN);
}

int parseVideoResult(const std::string& text) {
    bool wellFormed = !text.empty();
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) wellFormed = false;
    for (std::size_t i = start; wellFormed && i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') wellFormed = false;
    if (wellFormed) {
        errno = 0;
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == 0 && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    engine::Log::error(kTag, "video result \"%.*s\" is not a number; taken as a failure", kLoggedTextLength,
                       text.c_str());
    return 0;
}

void postToMainThread(std::function<void()> work) {
    if (!engine::Runtime::postToMainThread(std::move(work)))
        engine::Log::error(kTag, "a host callback came while the engine is not running; dropped");
}
