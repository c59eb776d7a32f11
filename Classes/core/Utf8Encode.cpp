#include "core/Utf8Encode.h"

#include <cstdint>

namespace {

static_assert(sizeof(wchar_t) == 4, "utf8_encode reads one code point per wchar_t");

constexpr uint32_t kReplacement = 0xFFFD;

bool isScalarValue(uint32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

void append(std::string& out, uint32_t cp) {
    auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string utf8_encode(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text) {
        // Through the unsigned type: a negative wchar_t is no code point either.
        const uint32_t cp = static_cast<uint32_t>(ch);
        append(out, isScalarValue(cp) ? cp : kReplacement);
    }
    return out;
}
