#pragma once
// Every key/value store key of the lives and the social bridge, in one place.
// The save sections of the application core keep their own table
// (core/SaveStore.h), the host bridge its keys (platform/PlatformSaveKeys.h);
// these keys are written by their managers.

// Lives (LivesManager): the count and the second from which the next life is counted.
constexpr const char* KEY_CURRENT_LIVES = "CURRENT_LIVES";
constexpr const char* KEY_LIVES_CHANGED_AT = "LIVES_CHANGED_AT";

// Social requests (FacebookManager), each followed by an id that passed
// isSafeSocialId: a sender's newest kept ask request, and an ask request's
// recorded first sight.
constexpr const char* KEY_LAST_SENDER_REQUEST_PREFIX = "LastSenderRequest";
constexpr const char* KEY_REQUEST_TIME_PREFIX = "RequestTime";
// The signed-in user's name, written by the sign-in completions of the menus.
constexpr const char* KEY_USER_NAME = "USER_NAME";
// The request ids of the gifts already turned into lives, newest last,
// separated by ','; bounded (ConsumedRequestIds).
constexpr const char* KEY_CONSUMED_GIFT_REQUESTS = "CONSUMED_GIFT_REQUESTS";
