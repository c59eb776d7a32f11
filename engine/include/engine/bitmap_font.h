#pragma once
// A bitmap font read from the text form of an AngelCode ".fnt" file: one line
// per record ("info", "common", "page", "chars", "char", "kernings",
// "kerning"), each a tag followed by key=value pairs. Glyph rectangles are
// pixels in their page texture, origin at the top-left. Everything is checked
// against the file's own declarations (page count, texture size, counts; one
// "common" line only), so a font that parses never sends the renderer outside
// a texture.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct BitmapGlyph {
    char32_t id = 0;
    Rect rect;            // in the page texture
    float xOffset = 0.f;  // from the pen to the glyph's left edge
    float yOffset = 0.f;  // from the line's top down to the glyph's top edge
    float xAdvance = 0.f;
    int page = 0;
};

class BitmapFont {
  public:
    // Parses a whole file held in memory. `fntFile` locates the page textures
    // (they sit beside it). Null on a malformed file, with the reason in `error`.
    static std::shared_ptr<BitmapFont> parse(const char* data, std::size_t size, const std::string& fntFile,
                                             std::string* error = nullptr);

    const std::string& file() const { return file_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    Size textureSize() const { return textureSize_; }
    // Page textures by page id, relative to the search paths.
    const std::vector<std::string>& pages() const { return pages_; }

    const BitmapGlyph* glyph(char32_t id) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Extra advance between two glyphs (0 when the file gives none).
    float kerning(char32_t first, char32_t second) const;
    std::size_t kerningCount() const { return kerning_.size(); }

    // Writes one debug line the first time a text asks this font for a glyph it lacks.
    void noteMissingGlyph(char32_t id) const;

  private:
    std::string file_;
    float lineHeight_ = 0.f;
    float base_ = 0.f;
    Size textureSize_;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    mutable std::unordered_set<char32_t> reportedMissing_;
};

}  // namespace engine
