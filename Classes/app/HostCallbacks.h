#pragma once
// The host's callbacks into the game, as plain C++ functions taking arguments
// already converted from the host's types: the social network's answers, and
// the results of rewarded videos and shares. Each one does what its host
// method's contract says and must run on the main thread.
//
// Threads: a host may call back from any thread (the phone's UI thread, an
// SDK's worker), while every table, list and screen these callbacks touch
// belongs to the main thread. So the host-facing entry points (the JNI
// functions of JniCallbacks.cpp on the phone, the C table of
// NativeCallbackTable.h on the desktop) convert their arguments on the
// caller's thread and queue the plain call with postHostCallback; the call
// then runs on the main thread at the start of the next frame, with queued
// input. Tests call the plain functions directly on the main thread.
//
// Host lists (request and friend arrays) are outside data: the count taken is
// that of the shortest array, at most MAX_HOST_LIST_LENGTH; entry points turn
// a missing array into an empty one and a missing string into "".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The most entries a host list may bring; the rest is ignored.
constexpr std::size_t MAX_HOST_LIST_LENGTH = 1000;
// The most entries an entry point converts: one more than the callbacks
// take, so that they still see, and report, a list that is too long.
constexpr std::size_t HOST_LIST_READ_LIMIT = MAX_HOST_LIST_LENGTH + 1;

using HostStrings = std::vector<std::string>;

// Native methods of com/vantrelix/tools/FacebookManager.
struct FacebookManagerNatives {
    // The answer to Login or GetFriends' numbered completion: runs it once.
    static void executeBooleanCallback(int32_t number, bool value);
    // The answer to GetCurrentUserName or a picture download.
    static void executeStringCallback(int32_t number, const std::string& value);
    // The pending requests, one entry per index of the four arrays.
    static void executeGetRequestsCallback(const HostStrings& requestIds, const HostStrings& senderIds,
                                           const HostStrings& senderNames, const HostStrings& data);
    // The friends, then the numbered completion with `ok`.
    static void executeGetFriendsCallback(bool ok, const HostStrings& ids, const HostStrings& names,
                                          int32_t number);
};

// Native method of com/vantrelix/tools/AdWrapper.
struct AdWrapperNatives {
    static void onCompleteRewardedVideo(int32_t result);
};

// Native method of com/app/manager/AndroidManager.
struct AndroidManagerNatives {
    // A video's result as text: a positive number is success, anything else
    // (including "" for a missing string) failure.
    static void giveVideoReward(const std::string& result);
};

// Native methods of the host activity (its class path: the deployment
// setting HOST_ACTIVITY_CLASS, see AndroidHostCalls.h).
struct HostActivityNatives {
    static void videoReward(const std::string& result);
    // Shares pay nothing here; the value is only written to the log.
    static void shareFbReward();
};

// A video result as a number, read strictly: optional '-' and decimal digits
// that fit an int. Anything else ("abc", "", " 1", "1x", out of range) gives 0,
// a failure, with a log line.
int parseVideoResult(const std::string& text);

// Queues work for the main thread (the next frame). Safe from any thread
// while the engine runs; work posted when it does not is dropped with a log line.
void postToMainThread(std::function<void()> work);

// Queues one of the callbacks above with copies of its arguments:
//   postHostCallback(&FacebookManagerNatives::executeBooleanCallback, number, value);
template <class... Params, class... Args>
void postHostCallback(void (*callback)(Params...), Args&&... args) {
    postToMainThread([callback, values = std::make_tuple(std::decay_t<Params>(std::forward<Args>(args))...)] {
        std::apply(callback, values);
    });
}
