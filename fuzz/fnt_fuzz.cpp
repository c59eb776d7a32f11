// Bitmap fonts come from asset files: parse any bytes; a font that parses is
// then used to lay out text (taken from the tail of the input) with wrapping,
// and every glyph quad must come from inside its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/bitmap_font.h"
#include "engine/bitmap_font_cache.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;

    // "font bytes \0 text": the text part is optional.
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    std::string fontText = input.substr(0, split);
    std::string text = split == std::string::npos ? "0123456789 +" : input.substr(split + 1);

    auto font = engine::BitmapFont::parse(fontText.data(), fontText.size(), "fonts/fuzz.fnt");
    if (!font) return 0;
    engine::Runtime runtime;  // a fresh engine per input
    engine::BitmapFontCache::instance().add("fonts/fuzz.fnt", font);
    const float widths[] = {0.f, 1.f, 37.f, 300.f};
    for (float w : widths) {
        engine::BitmapLabel* label = engine::BitmapLabel::create(text, "fonts/fuzz.fnt", w);
        for (const engine::GlyphQuad& q : label->quads()) {
            if (q.page < 0 || static_cast<std::size_t>(q.page) >= font->pages().size()) std::abort();
            if (q.source.minX() < 0.f || q.source.maxX() > font->textureSize().width ||
                q.source.minY() < 0.f || q.source.maxY() > font->textureSize().height)
                std::abort();
        }
    }
    return 0;
}
