/*
 * Loads bitmap fonts on demand and shares them by file name. font() looks in fonts_, then in
 * failed_, and only then reads and parses the file, so a bad font costs one attempt and one log
 * line. Fonts built elsewhere can be put in with add().
 */
#include "engine/bitmap_font_cache.h"

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "fonts";

}  // namespace

BitmapFontCache& BitmapFontCache::instance() {
    return Runtime::get("BitmapFontCache").bitmapFonts();
}

std::shared_ptr<const BitmapFont> BitmapFontCache::font(const std::string& fntFile) {
    if (fntFile.empty()) return nullptr;
    if (auto it = fonts_.find(fntFile); it != fonts_.end()) return it->second;
    if (failed_.count(fntFile)) return nullptr;

    std::string data;
    if (!FileUtils::instance().readFile(fntFile, data)) {
        Log::error(kTag, "bitmap font %s: file not found or unreadable", fntFile.c_str());
        failed_.insert(fntFile);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const BitmapFont> font = BitmapFont::parse(data.data(), data.size(), fntFile, &error);
    if (!font) {
        Log::error(kTag, "bitmap font %s: %s", fntFile.c_str(), error.c_str());
        failed_.insert(fntFile);
        return nullptr;
    }
    fonts_.emplace(fntFile, font);
    return font;
}

void BitmapFontCache::add(const std::string& name, std::shared_ptr<const BitmapFont> font) {
    if (!font) return;
    fonts_[name] = std::move(font);
    // Clears an earlier failure so that the name is not in both sets.
    failed_.erase(name);
}

void BitmapFontCache::remove(const std::string& fntFile) {
    // Also forgets a failure, so the next request reads the file again. Labels that share the font
    // keep it alive.
    fonts_.erase(fntFile);
    failed_.erase(fntFile);
}

void BitmapFontCache::clear() {
    fonts_.clear();
    failed_.clear();
}

}  // namespace engine
