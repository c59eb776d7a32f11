/*
 * Turns font names into paths and keeps one open SDL_ttf font for each path and pixel size. The
 * library starts on the first request for a font. Failures are remembered as well as successes, so
 * a missing or broken font is logged once rather than for each label.
 */
#include "engine/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "fonts";

bool fileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

FontCache& FontCache::instance() {
    return Runtime::get("FontCache").fonts();
}

FontCache::FontCache() = default;

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit() shuts the library down.
    clear();
    if (initialised_) TTF_Quit();
}

bool FontCache::ensureInit() {
    if (initialised_) return true;
    if (initFailed_) return false;
    if (TTF_Init() != 0) {
        Log::error(kTag, "cannot start the font library: %s", TTF_GetError());
        initFailed_ = true;
        return false;
    }
    initialised_ = true;
    return true;
}

std::string FontCache::resolve(const std::string& fontName) {
    if (auto it = resolved_.find(fontName); it != resolved_.end()) return it->second;
    std::string path;
    if (!fontName.empty() && fontName != kSystemFontName) {
        path = FileUtils::instance().fullPathForFilename(fontName);
        if (path.empty()) Log::error(kTag, "font %s not found; using %s", fontName.c_str(), kFallbackFont);
    }
    if (path.empty()) {
        path = kFallbackFont;
        if (!fileExists(path)) {
            Log::error(kTag, "the fallback font %s is missing; labels in %s stay empty", kFallbackFont,
                       fontName.empty() ? "the default font" : fontName.c_str());
            path.clear();
        }
    }
    // An empty path is stored too, and font() answers it with null. The result holds until
    // clear().
    resolved_.emplace(fontName, path);
    return path;
}

int FontCache::pixelSizeFor(float size) {
    if (!std::isfinite(size)) return kMinSize;
    // Clamping comes before rounding, so the integer conversion cannot overflow on a huge size.
    long rounded =
        std::lround(std::fmin(std::fmax(size, static_cast<float>(kMinSize)), static_cast<float>(kMaxSize)));
    return static_cast<int>(rounded);
}

// The cache owns the returned font: callers must not close it or keep it past clear().
TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    if (path.empty() || !ensureInit()) return nullptr;
    pixelSize = std::min(std::max(pixelSize, kMinSize), kMaxSize);
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Failure is recorded by path alone, so once one size fails to open, new sizes of that file
    // are not tried until clear(); sizes already open are still served.
    if (unopenable_.count(path)) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::error(kTag, "cannot open font %s: %s", path.c_str(), TTF_GetError());
        unopenable_.insert(path);
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

void FontCache::clear() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    resolved_.clear();
    unopenable_.clear();
}

}  // namespace engine
