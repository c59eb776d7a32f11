#include "core/Utf8Encode.h"

#include <string_view>

#include "engine/utf8.h"

static_assert(sizeof(wchar_t) == 4, "utf8_encode reads one code point per wchar_t");

std::string utf8_encode(const std::wstring& text) {
    // The engine's encoder writes U+FFFD for a surrogate or a value past
    // U+10FFFF; a negative wchar_t, taken unsigned, is past it too.
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (wchar_t ch : text) codePoints.push_back(static_cast<char32_t>(static_cast<uint32_t>(ch)));
    return engine::utf8::encode(codePoints);
}
