#include "core/igp/PromotionChecks.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/OpenableLink.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace {
constexpr const char* kTag = "Promotion";

}  // namespace

int clampPromotedGameCount(long count) {
    if (count < 0) return 0;
    return count > MAX_PROMOTED_GAMES ? MAX_PROMOTED_GAMES : static_cast<int>(count);
}

double clampChangeSeconds(double seconds) {
    if (std::isnan(seconds) || seconds < MIN_CHANGE_SECONDS) return MIN_CHANGE_SECONDS;
    return seconds > MAX_CHANGE_SECONDS ? MAX_CHANGE_SECONDS : seconds;
}

bool isOpenablePromotionLink(const std::string& link) {
    return isOpenableLink(link);
}

bool isPromotionAssetPath(const std::string& path) {
    if (path.empty() || engine::FileUtils::isAbsolute(path)) return false;
    if (path.find('\\') != std::string::npos || path.find(':') != std::string::npos) return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return false;
    return engine::FileUtils::normaliseRelative(path).has_value();
}

bool preparePromotionImage(const std::string& path) {
    if (!isPromotionAssetPath(path)) {
        engine::Log::error(kTag, "image \"%s\" is not a path inside the assets; nothing is shown",
                           path.c_str());
        return false;
    }
    engine::TextureCache& textures = engine::TextureCache::instance();
    if (textures.has(path)) return true;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string full = files.fullPathForFilename(path);
    std::string bytes;
    if (full.empty() || !files.readFile(full, bytes) || bytes.empty()) {
        engine::Log::error(kTag, "image %s is missing or empty; nothing is shown", path.c_str());
        return false;
    }
    if (bytes.size() > MAX_IMAGE_BYTES) {
        engine::Log::error(kTag, "image %s has %zu bytes, above %zu; nothing is shown", path.c_str(),
                           bytes.size(), MAX_IMAGE_BYTES);
        return false;
    }
    std::string error;
    std::shared_ptr<engine::Image> image =
        engine::Image::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
    if (!image || image->empty()) {
        engine::Log::error(kTag, "image %s does not decode (%s); nothing is shown", path.c_str(),
                           error.c_str());
        return false;
    }
    if (image->width() > MAX_IMAGE_SIDE || image->height() > MAX_IMAGE_SIDE) {
        engine::Log::error(kTag, "image %s is %dx%d, above %dx%d; nothing is shown", path.c_str(),
                           image->width(), image->height(), MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
        return false;
    }
    return textures.add(path, std::move(image));
}
