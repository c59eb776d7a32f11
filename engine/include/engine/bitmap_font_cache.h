#pragma once
// Bitmap fonts by file name, loaded through FileUtils on first use. A file
// that is missing or malformed is reported once (one error line naming it and
// what is wrong) and then answers null until removed or the cache is cleared.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/bitmap_font.h"

namespace engine {

class BitmapFontCache {
  public:
    // The running runtime's.
    static BitmapFontCache& instance();

    // Labels hold the returned pointer, so clearing the cache never pulls a font from under one.
    std::shared_ptr<const BitmapFont> font(const std::string& fntFile);
    // Registers a font parsed elsewhere (from memory, generated) under `name`.
    void add(const std::string& name, std::shared_ptr<const BitmapFont> font);
    void remove(const std::string& fntFile);
    void clear();

  private:
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> fonts_;
    std::unordered_set<std::string> failed_;
};

}  // namespace engine
