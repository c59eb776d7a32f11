/*
 * Checks the `utf8` functions against tables of hand-written bytes. Each decoding case gives one
 * byte string with its expected code points, its cleaned bytes and its UTF-16 form; one test body
 * compares them and then converts back. A second table covers UTF-16 input with paired and lone
 * surrogates, and two plain tests cover encoding and counting by character. Bad input gives one
 * U+FFFD for each malformed byte or lone surrogate, unless the caller asks for malformed bytes to
 * be dropped.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// The bytes of a text, as escapes, for failure messages.
std::string hex(const std::string& s) {
    std::string out;
    char buf[8];
    // Bytes go through `unsigned char`, since 0xC3 in a signed char would widen to a negative int
    // and print as FFFFFFC3.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    }
    return out;
}

// For well-formed input `wellFormed` equals `bytes`, and the test uses that equality to tell the
// two sorts of case apart.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codePoints;  // each malformed byte as U+FFFD
    std::string wellFormed;     // what is left when malformed bytes are dropped
    std::u16string utf16;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name << " (" << hex(c.bytes) << ")";
}

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReplacesOrDropsEachMalformedByte) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(utf8::decode(c.bytes), c.codePoints);
    bool dropped = false;
    EXPECT_EQ(utf8::dropMalformed(c.bytes, &dropped), c.wellFormed);
    EXPECT_EQ(dropped, c.wellFormed != c.bytes);
    EXPECT_EQ(utf8::isWellFormed(c.bytes), c.wellFormed == c.bytes);
    EXPECT_EQ(utf8::toUtf16(c.bytes), c.utf16);
    // What is decoded encodes back to text that decodes the same, and comes back from UTF-16.
    const std::string encoded = utf8::encode(c.codePoints);
    EXPECT_TRUE(utf8::isWellFormed(encoded));
    EXPECT_EQ(utf8::decode(encoded), c.codePoints);
    EXPECT_EQ(utf8::fromUtf16(c.utf16), encoded);
    // Only well-formed input gets its own bytes back; a malformed byte has become the three bytes
    // of U+FFFD by now.
    if (c.wellFormed == c.bytes) {
        EXPECT_EQ(encoded, c.bytes);
    }
}

// String objects rather than literals, so that the tables can join them with `+`.
const std::u32string R(1, utf8::kReplacement);
const std::u16string R16(1, u'\uFFFD');

// F4 90 80 80 would be 0x110000, one past the last code point, so each of its four bytes is
// replaced. Texts with a NUL need an explicit length, as a plain literal would end there. A letter
// right after a `\x` escape must not be a hex digit, or it joins the escape; `z` and `x` are not.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(
        DecodeCase{"Ascii", "Lawn 5", U"Lawn 5", "Lawn 5", u"Lawn 5"},
        DecodeCase{"Nul", std::string("a\0b", 3), std::u32string(U"a\0b", 3), std::string("a\0b", 3),
                   std::u16string(u"a\0b", 3)},
        DecodeCase{"TwoByte", "\xC3\xA9", U"\u00E9", "\xC3\xA9", u"\u00E9"},
        DecodeCase{"ThreeByte", "\xE2\x82\xAC", U"\u20AC", "\xE2\x82\xAC", u"\u20AC"},
        DecodeCase{"FourByteBecomesASurrogatePair", "\xF0\x9F\x98\x80", U"\U0001F600", "\xF0\x9F\x98\x80",
                   u"\xD83D\xDE00"},
        DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF",
                   u"\xDBFF\xDFFF"},
        DecodeCase{"PastUnicode", "\xF4\x90\x80\x80", R + R + R + R, "", R16 + R16 + R16 + R16},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", R + R + R, "", R16 + R16 + R16},
        DecodeCase{"OverlongTwoByte", "\xC0\xAF", R + R, "", R16 + R16},
        DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", R + R + R, "", R16 + R16 + R16},
        DecodeCase{"OverlongFourByte", "\xF0\x82\x82\xAC", R + R + R + R, "", R16 + R16 + R16 + R16},
        DecodeCase{"TruncatedByTheEnd", "a\xE2\x82", U"a" + R + R, "a", u"a" + R16 + R16},
        DecodeCase{"TruncatedBeforeAscii", "\xF0\x9F\x98z", R + R + R + U"z", "z", R16 + R16 + R16 + u"z"},
        DecodeCase{"LoneContinuation", "\x80x", R + U"x", "x", R16 + u"x"},
        DecodeCase{"NoSuchLeadByte", "\xFF\xFE\xF8", R + R + R, "", R16 + R16 + R16},
        DecodeCase{"GoodAroundBad", "\xC3\xA9\xC3\xE2\x82\xAC", U"\u00E9" + R + U"\u20AC",
                   "\xC3\xA9\xE2\x82\xAC", u"\u00E9" + R16 + u"\u20AC"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};
void PrintTo(const Utf16Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf16ToUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8, PairsSurrogatesAndReplacesLoneOnes) {
    const Utf16Case& c = GetParam();
    const std::string out = utf8::fromUtf16(c.utf16);
    EXPECT_EQ(out, c.utf8) << hex(out);
}

const std::string kReplacementBytes = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Table, Utf16ToUtf8,
    ::testing::Values(
        Utf16Case{"Ascii", u"Lawn", "Lawn"}, Utf16Case{"Nul", std::u16string(u"\0", 1), std::string("\0", 1)},
        Utf16Case{"TwoAndThreeByte", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        Utf16Case{"Pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        Utf16Case{"LoneHigh", u"\xD83Dx", kReplacementBytes + "x"},
        Utf16Case{"LoneHighAtTheEnd", u"x\xD83D", "x" + kReplacementBytes},
        Utf16Case{"LoneLow", u"\xDE00", kReplacementBytes},
        Utf16Case{"PairInTheWrongOrder", u"\xDE00\xD83D", kReplacementBytes + kReplacementBytes},
        Utf16Case{"HighBeforeAPair", u"\xD83D\xD83D\xDE00", kReplacementBytes + "\xF0\x9F\x98\x80"}),
    [](const ::testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

TEST(Utf8, EncodesOnlyCharacters) {
    EXPECT_EQ(utf8::encode(U"A\u00E9\u20AC\U0010FFFF"), "A\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF");
    // Surrogates and values past Unicode are no characters: they come out as U+FFFD, never as nothing.
    std::string out;
    utf8::append(0xD800, out);
    utf8::append(0x110000, out);
    EXPECT_EQ(out, kReplacementBytes + kReplacementBytes);
}

TEST(Utf8, CountsAndCutsByCharacters) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";  // a, e acute, an emoji, z: 8 bytes
    EXPECT_EQ(utf8::length(text), 4u);
    EXPECT_EQ(utf8::offsetAfter(text, 0), 0u);
    // Two characters take 1 + 2 bytes and three take 1 + 2 + 4; asking for more than there are
    // stops at the end of the text.
    EXPECT_EQ(utf8::offsetAfter(text, 2), 3u);
    EXPECT_EQ(utf8::offsetAfter(text, 3), 7u);
    EXPECT_EQ(utf8::offsetAfter(text, 9), text.size());
    EXPECT_EQ(utf8::lastCharacterStart(text), 7u);
    // Without the z the last character is the four-byte emoji, so the answer is its lead byte at
    // 3, not its final byte at 6.
    EXPECT_EQ(utf8::lastCharacterStart(text.substr(0, 7)), 3u);
    EXPECT_EQ(utf8::lastCharacterStart(""), 0u);
}

}  // namespace
