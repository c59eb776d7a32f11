#include "social/ProfilePicture.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/sprite.h"
#include "social/FacebookManager.h"

engine::Sprite* loadProfilePicture(const std::string& userId, bool fetch) {
    const std::string path = FacebookManager::getInstance()->GetUserProfilePicture(userId, fetch);
    if (path.empty()) return nullptr;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || bytes > MAX_PROFILE_PICTURE_BYTES) {
        engine::Log::error("ProfilePicture", "%s: %s; not shown", path.c_str(),
                           error ? error.message().c_str() : "larger than a profile picture can be");
        return nullptr;
    }
    engine::Sprite* picture = engine::Sprite::create(path);
    const engine::Size size = picture->contentSize();
    if (picture->isPlaceholder() || !(size.width > 0) || !(size.height > 0)) return nullptr;
    return picture;
}
