/*
 * Converts between UTF-8, UTF-16 and code points, and measures UTF-8 text. decodeAt does the
 * checking of sequences; next turns a failure into the replacement character and moves on one
 * byte, so decoding gets through malformed input. The converters are built on next and append. The
 * functions for length and offsets only tell continuation bytes from others and do not validate.
 */
#include "engine/utf8.h"

namespace engine::utf8 {
namespace {

constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;

bool isSurrogate(char32_t cp) {
    return cp >= kSurrogateFirst && cp <= kSurrogateLast;
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at s[i], its length in `n` (0 when malformed).
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t& n) {
    n = 0;
    if (i >= s.size()) return kReplacement;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        n = 1;
        return b0;
    }
    std::size_t extra;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return kReplacement;
    }
    // Written as a subtraction because i is below the size here, so it cannot wrap. Past this
    // check s[i + extra] exists.
    if (s.size() - i <= extra) return kReplacement;  // cut short by the end
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return kReplacement;
        // Each byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of extra bytes. C0 80 would give 0, below the two-byte
    // minimum of 0x80, and is refused.
    if (cp < kMinimum[extra] || cp > kMaxCodePoint || isSurrogate(cp)) return kReplacement;
    n = extra + 1;
    return cp;
}

}  // namespace

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    std::size_t n;
    decodeAt(s, i, n);
    // Zero means malformed or past the end, so callers have to advance by themselves in that case.
    return n;
}

char32_t next(std::string_view s, std::size_t& i) {
    std::size_t n;
    const char32_t cp = decodeAt(s, i, n);
    // Skipping a single byte lets a valid sequence right after the bad byte still be decoded.
    i += n == 0 ? 1 : n;
    return cp;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

std::string dropMalformed(std::string_view s, bool* dropped) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(s, i);
        if (n == 0) {
            // Only ever set to true, so the caller must start it at false.
            if (dropped) *dropped = true;
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
}

bool isWellFormed(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::size_t offsetAfter(std::string_view s, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // `count` is how many characters to pass. In "aé€" the starts are 0, 1 and 3, so 2 gives
        // 3; a count beyond the text gives its size.
        if (seen == count) return i;
        ++seen;
    }
    return s.size();
}

std::size_t lastCharacterStart(std::string_view s) {
    // Empty text also gives 0, the same as text of one character.
    if (s.empty()) return 0;
    std::size_t i = s.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

void append(char32_t cp, std::string& out) {
    // Replaced up front, so the output is well formed for any input value.
    if (cp > kMaxCodePoint || isSurrogate(cp)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits give 3 and the lower six give 0x29.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) append(cp, out);
    return out;
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = next(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(kSurrogateFirst + (cp >> 10)));
            out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t unit = s[i];
        if (unit >= kSurrogateFirst && unit < kLowSurrogateFirst && i + 1 < s.size() &&
            s[i + 1] >= kLowSurrogateFirst && s[i + 1] <= kSurrogateLast) {
            // Reverses the split in toUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            append(0x10000 + ((unit - kSurrogateFirst) << 10) + (s[i + 1] - kLowSurrogateFirst), out);
            // The low half was used up with the high one and must not be read again as a lone
            // surrogate.
            ++i;
        } else {
            append(unit, out);  // a lone surrogate comes out as U+FFFD
        }
    }
    return out;
}

}  // namespace engine::utf8
