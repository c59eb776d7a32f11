#pragma once
// TrueType font handles (SDL2_ttf), opened once per (file, pixel size) and
// shared by every label and the renderer. Only TTF_Init is needed: measuring
// text works without any video device.
//
// Font names are resolved through FileUtils. The system font name "Arial",
// an empty name and any font file that cannot be found fall back to DejaVu
// Sans, which every desktop we run on has; a missing file is reported once.

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
  public:
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kSystemFontName = "Arial";
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    // The running runtime's.
    static FontCache& instance();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The file to open for a font name; empty when not even the fallback exists.
    std::string resolve(const std::string& fontName);
    // An open handle, or null (one error line per file) when it cannot be opened.
    // The handle stays valid until clear() or the cache is destroyed.
    TTF_Font* font(const std::string& path, int pixelSize);
    // Label sizes are floats in design units; fonts open at whole pixel sizes in a sane range.
    static int pixelSizeFor(float size);

    void clear();

  private:
    bool ensureInit();

    bool initialised_ = false;
    bool initFailed_ = false;
    std::unordered_map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> unopenable_;
};

}  // namespace engine
