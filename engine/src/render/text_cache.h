#pragma once
// Lines of TrueType text rendered by SDL2_ttf (white, antialiased) into
// textures; the label colour is applied when they are drawn.
// A line not drawn for `keepFrames` frames is dropped, so counters that
// change every frame do not pile up textures.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "render/span_blitter.h"

namespace engine {

struct RenderedText {
    Texture texture;  // empty when the line could not be rendered
    uint64_t lastUsed = 0;
};

class TextCache {
  public:
    explicit TextCache(uint64_t keepFrames) : keepFrames_(keepFrames) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered line, made on first use; null when it cannot be rendered
    // (reported once per line).
    const RenderedText* get(const std::string& fontPath, int pixelSize, const std::string& text,
                            uint64_t frame);
    // Drops the lines last drawn more than keepFrames before `frame`.
    void evict(uint64_t frame);
    std::size_t size() const { return lines_.size(); }

  private:
    using Key = std::tuple<std::string, int, std::string>;

    uint64_t keepFrames_;
    std::map<Key, RenderedText> lines_;
};

}  // namespace engine
