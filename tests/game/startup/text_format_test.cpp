/*
 * Checks the printf-like formatter on texts that fit their values and on texts that do not. A
 * matching text comes back filled with no error logged; a mismatch comes back unchanged with one
 * error line that quotes it. Two parameterised suites share one case type, and plain tests at the
 * end cover the fixed buffer and the check that formats nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TextFormat.h"
#include "engine/log.h"

namespace {

struct FormatCase {
    const char* text;
    // Each case makes its own call, because the value lists differ in length and type. The text is
    // passed in, so the test can compare the result with it.
    std::string (*fill)(const char*);
    const char* expected;
};

}  // namespace

class TextFormatFills : public ::testing::TestWithParam<FormatCase> {
  protected:
    // GoogleTest builds a fixture for every case, so the error count starts afresh each time.
    engine::LogCapture logs;
};

TEST_P(TextFormatFills, MatchingValuesFillTheText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.fill(c.text), c.expected);
    EXPECT_EQ(logs.errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormatFills,
    ::testing::Values(
        FormatCase{"Not enough coins: %d", [](const char* t) { return TextFormat::format(t, {125}); },
                   "Not enough coins: 125"},
        FormatCase{"Wait %d s or pay %d coins",
                   [](const char* t) {
                       // Plain %d takes 64-bit values too. The "%d ms" case below uses a number
                       // beyond 32 bits to show that nothing is cut off.
                       return TextFormat::format(t, {90LL, 180LL});
                   },
                   "Wait 90 s or pay 180 coins"},
        FormatCase{"%lld ms", [](const char* t) { return TextFormat::format(t, {1700000000123LL}); },
                   "1700000000123 ms"},
        FormatCase{"%d ms", [](const char* t) { return TextFormat::format(t, {1700000000123LL}); },
                   "1700000000123 ms"},
        FormatCase{"%s is back at level %d with %d coins",
                   [](const char* t) {
                       return TextFormat::format(t, {"Ana", 12, 4000});
                   },
                   "Ana is back at level 12 with 4000 coins"},
        FormatCase{"%05d|%-4d|%x|%+d",
                   [](const char* t) {
                       // Zero padding to five, left alignment in four, hexadecimal and a forced
                       // sign: 42, 7, 255 and 3 give 00042, 7 with three spaces, ff and +3.
                       return TextFormat::format(t, {42, 7, 255, 3});
                   },
                   "00042|7   |ff|+3"},
        FormatCase{"100%% done", [](const char* t) { return TextFormat::format(t, {}); }, "100% done"},
        FormatCase{"%.2f", [](const char* t) { return TextFormat::format(t, {1.5}); }, "1.50"},
        FormatCase{"[%5s|%-5s|%.2s]",
                   [](const char* t) {
                       // For strings the width pads on the left, or on the right with a minus, and
                       // the precision cuts: "xyz" with .2 leaves "xy".
                       return TextFormat::format(t, {"ab", "cd", "xyz"});
                   },
                   "[   ab|cd   |xy]"},
        FormatCase{"%c%c",
                   [](const char* t) {
                       return TextFormat::format(t, {'o', 'k'});
                   },
                   "ok"},
        FormatCase{"only %d",
                   [](const char* t) {
                       // A surplus value is ignored without an error; too few values are refused
                       // in the next suite.
                       return TextFormat::format(t, {1, 2});
                   },
                   "only 1"},
        FormatCase{"no values", [](const char* t) { return TextFormat::format(t, {}); }, "no values"}));

class TextFormatRefuses : public ::testing::TestWithParam<FormatCase> {
  protected:
    engine::LogCapture logs;
};

// The result is compared with the text itself, which is why the cases leave their expected field
// empty. Exactly one error may be logged, and it has to contain the text.
TEST_P(TextFormatRefuses, AMismatchShowsTheRawTextWithALogLine) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.fill(c.text), c.text);
    EXPECT_EQ(logs.errors(), 1u);
    EXPECT_TRUE(logs.contains(c.text));
}

// Types are not converted: %f refuses the integer 1, while 1.5 was accepted above. Also refused
// are missing values, %n and %p, numbered arguments, an oversized width, a lone % at the end and
// unknown letters.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormatRefuses,
    ::testing::Values(FormatCase{"%s coins", [](const char* t) { return TextFormat::format(t, {5}); }, ""},
                      FormatCase{"%d coins", [](const char* t) { return TextFormat::format(t, {"five"}); },
                                 ""},
                      FormatCase{"%d of %d", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%f", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%n", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%p", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%*d",
                                 [](const char* t) {
                                     // C's printf would take 3 as the width and 4 as the number.
                                     // Here a star is refused even with both values supplied, and
                                     // the same goes for the precision below.
                                     return TextFormat::format(t, {3, 4});
                                 },
                                 ""},
                      FormatCase{"%.*s",
                                 [](const char* t) {
                                     return TextFormat::format(t, {3, "abc"});
                                 },
                                 ""},
                      FormatCase{"%1$d", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%99999d", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"50%", [](const char* t) { return TextFormat::format(t, {1}); }, ""},
                      FormatCase{"%q", [](const char* t) { return TextFormat::format(t, {1}); }, ""}));

// The full text "abcdefghij!" has 11 characters, but 8 bytes hold 7 and the terminator. The result
// is the count written, 7, where snprintf would return 11.
TEST(TextFormat, AFixedBufferGetsAsMuchAsFits) {
    char buffer[8];
    EXPECT_EQ(TextFormat::formatInto(buffer, sizeof buffer, "%s!", {"abcdefghij"}), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
    // The same buffer again: a shorter text must end with its own terminator, with nothing left
    // showing of the earlier one.
    EXPECT_EQ(TextFormat::formatInto(buffer, sizeof buffer, "%d", {42}), 2u);
    EXPECT_STREQ(buffer, "42");
}

TEST(TextFormat, MatchesTellsWhetherATextWouldBeFilled) {
    EXPECT_TRUE(TextFormat::matches("%d and %s", {1, "x"}));
    // The count is right but %s gets an integer, so type alone decides.
    EXPECT_FALSE(TextFormat::matches("%d and %s", {1, 2}));
    // A null text is answered with false, so a caller may ask before it has checked the pointer.
    EXPECT_FALSE(TextFormat::matches(nullptr, {}));
}
