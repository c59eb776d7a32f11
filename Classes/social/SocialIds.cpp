/*
 * Checks an id's length and characters before it becomes part of a picture path.
 */
#include "social/SocialIds.h"

#include "engine/file_utils.h"

bool isSafeSocialId(const std::string& id) {
    if (id.empty() || id.size() > MAX_SOCIAL_ID_LENGTH) return false;
    for (char c : id) {
        // Explicit ranges do not depend on the locale, and bytes of accented letters fail them.
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string profilePicturePath(const std::string& userId) {
    if (!isSafeSocialId(userId)) return "";
    return engine::FileUtils::instance().writableDirectory() + PROFILE_PICTURE_FOLDER + userId + ".jpg";
}
