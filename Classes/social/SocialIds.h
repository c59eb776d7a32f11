#pragma once
// Ids that come from the social network through the host: user ids and
// request ids. The game puts them into file names (profile pictures) and into
// store keys (the request throttle), so it takes only ids of a strict shape.

#include <cstddef>
#include <string>

// The longest id taken; the network's ids are far shorter.
constexpr std::size_t MAX_SOCIAL_ID_LENGTH = 64;

// True for 1 to MAX_SOCIAL_ID_LENGTH characters of [A-Za-z0-9_]: no path
// separator, dot, space, control character or key delimiter can pass.
bool isSafeSocialId(const std::string& id);

// The folder of the writable directory that holds the cached profile
// pictures, one "<user id>.jpg" per user. The host's picture download writes
// there; the game only tests whether a file exists.
constexpr const char* PROFILE_PICTURE_FOLDER = "avatars/";

// The cached picture path of a user: "<writable dir>avatars/<id>.jpg"; "" for
// an id that is not safe.
std::string profilePicturePath(const std::string& userId);
