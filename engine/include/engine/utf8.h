#pragma once
// UTF-8 text: decoding to code points, encoding them, and converting to and
// from UTF-16 (what Java strings hold). Text comes from data files, keyboards
// and the Java side, so nothing here trusts its input: a sequence that is not
// well-formed UTF-8 (a stray continuation byte, a lead byte cut short, an
// overlong form, an encoded surrogate, a value past U+10FFFF) is one bad byte
// at a time, and each caller chooses to replace it with U+FFFD or drop it.
// Lone UTF-16 surrogates are replaced the same way.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Byte length (1 to 4) of the well-formed sequence that starts at s[i]; 0 when
// the bytes there are not one, or i is past the end.
std::size_t sequenceLength(std::string_view s, std::size_t i);

// The code point at s[i] (i < s.size()), moving i past it; a malformed
// sequence yields U+FFFD and moves i by one byte.
char32_t next(std::string_view s, std::size_t& i);

// Every code point, each malformed byte as U+FFFD.
std::u32string decode(std::string_view s);

// The well-formed sequences of s, in order; `dropped` (when given) is set when
// a byte had to go.
std::string dropMalformed(std::string_view s, bool* dropped = nullptr);

// True when the whole of s is well-formed.
bool isWellFormed(std::string_view s);

// Code points in well-formed text (for other text: its lead bytes).
std::size_t length(std::string_view s);

// Byte offset of the character after the first `count` characters of
// well-formed text; s.size() when it has no more than that.
std::size_t offsetAfter(std::string_view s, std::size_t count);

// Byte offset where the last character of well-formed text starts; 0 for "".
std::size_t lastCharacterStart(std::string_view s);

// Appends the encoding of cp; a surrogate or a value past U+10FFFF is not a
// character and appends U+FFFD instead.
void append(char32_t cp, std::string& out);
std::string encode(std::u32string_view codePoints);

// UTF-8 to UTF-16: characters past U+FFFF become surrogate pairs, malformed
// bytes U+FFFD each.
std::u16string toUtf16(std::string_view s);
// UTF-16 to UTF-8: a surrogate without its partner becomes U+FFFD.
std::string fromUtf16(std::u16string_view s);

}  // namespace engine::utf8
