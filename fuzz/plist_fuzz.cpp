// Sprite sheet descriptions come from asset files: parse any bytes, and
// whatever parses must describe frames that stay inside their texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/sprite_frame_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto sheet = engine::SpriteFrameCache::parseSheet(reinterpret_cast<const char*>(data), size,
                                                      "publish/fuzz0.plist");
    if (!sheet) return 0;
    for (const auto& [name, frame] : sheet->frames) {
        engine::Rect r = frame.textureRect();
        if (name.empty() || r.minX() < 0.f || r.minY() < 0.f) std::abort();
        if (sheet->textureSize.width > 0.f &&
            (r.maxX() > sheet->textureSize.width || r.maxY() > sheet->textureSize.height))
            std::abort();
        (void)frame.quadRect();
    }
    return 0;
}
