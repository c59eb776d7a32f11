/*
 * Keeps decoded images by key, so a path is decoded once while its entry stays. A path that failed
 * to decode is remembered too: load() then returns null without retrying or logging again until
 * add(), remove() or clear() drops that mark. get() looks up and does not decode.
 */
#include "engine/texture_cache.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "texture";

}  // namespace

TextureCache& TextureCache::instance() {
    return Runtime::get("TextureCache").textures();
}

std::shared_ptr<Image> TextureCache::load(const std::string& path) {
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    std::string error;
    std::shared_ptr<Image> image = Image::decodeFile(path, &error);
    if (!image) {
        failed_.insert(path);
        Log::error(kTag, "cannot load image \"%s\": %s", path.c_str(), error.c_str());
        return nullptr;
    }
    images_[path] = image;
    return image;
}

bool TextureCache::add(const std::string& key, std::shared_ptr<Image> image) {
    if (!image) {
        Log::error(kTag, "refusing to cache a null image as \"%s\"", key.c_str());
        return false;
    }
    images_[key] = std::move(image);
    // Without this, a key that once failed would be refused by load() again as soon as
    // removeUnused() drops the image added here.
    failed_.erase(key);
    return true;
}

std::shared_ptr<Image> TextureCache::get(const std::string& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& key) {
    images_.erase(key);
    failed_.erase(key);
}

std::size_t TextureCache::removeUnused() {
    std::size_t removed = 0;
    for (auto it = images_.begin(); it != images_.end();) {
        // A count of one means the cache holds the last reference.
        if (it->second.use_count() == 1) {
            it = images_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::clear() {
    images_.clear();
    failed_.clear();
}

}  // namespace engine
