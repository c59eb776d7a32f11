#pragma once
// A friend's profile picture as a sprite, from the cache the host's downloads
// fill (FacebookManager::GetUserProfilePicture). The file comes from the
// network, so a file too large to be a profile picture, one that does not
// decode, or one of no size gives no sprite, and the row or button shows no
// picture.

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

constexpr std::uintmax_t MAX_PROFILE_PICTURE_BYTES = 1u << 20;

// The picture of userId (autoreleased), or null; `fetch` asks the host to
// download a missing one, as GetUserProfilePicture does.
engine::Sprite* loadProfilePicture(const std::string& userId, bool fetch);
