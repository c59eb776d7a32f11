/*
 * Checks how `engine::breakLines` cuts a text into half-open spans of character indices, using a
 * made-up font so that expected widths can be added up by hand. The breaker is not given the font:
 * the tests pass it a callback, built on `advance`, that returns the width of a range. A table of
 * cases pins down the exact spans. A separate test counts how many characters the callback is
 * asked to measure, so that slow growth on long texts shows up without a clock.
 */
#include "engine/line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
// GoogleTest finds this through the argument's namespace, so it has to sit in `engine` beside
// `LineSpan`; elsewhere a failed comparison would not use it.
void PrintTo(const LineSpan& s, std::ostream* os) {
    *os << "[" << s.begin << ", " << s.end << ")";
}
}  // namespace engine

using engine::LineSpan;

namespace {

// A font where letters are 10 wide, 'i' 3, 'x' 0.1 (so sums round) and a space 5.
float advance(char32_t c) {
    switch (c) {
        case U' ':
            return 5.f;
        case U'i':
            return 3.f;
        case U'x':
            return 0.1f;
        case U'\n':
        case U'\r':
            return 0.f;
        default:
            return 10.f;
    }
}

struct BreakCase {
    const char* name;
    std::u32string text;
    float width;
    std::vector<LineSpan> lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name << " at " << c.width;
}

class LineBreaker : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaker, BreaksAtNewlinesThenWrapsWordsToTheWidth) {
    const BreakCase& c = GetParam();
    std::u32string_view text = c.text;
    // Adding one advance at a time in float rounds: ten times 0.1f comes to slightly more than 1,
    // and the breaker still has to fit those ten letters in a width of 1.
    auto measure = [&](std::size_t b, std::size_t e) {
        float w = 0.f;
        for (std::size_t i = b; i < e; ++i) w += advance(text[i]);
        return w;
    };
    EXPECT_EQ(engine::breakLines(text, c.width, measure), c.lines);
}

// "ab cd" is 10 + 10 + 5 + 10 + 10 = 45 wide, so it fits at 45; at 44 it breaks at the space,
// index 2, which neither span covers. A width of zero or less turns wrapping off, but newlines
// still split.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaker,
    ::testing::Values(BreakCase{"EmptyTextHasNoLines", U"", 100, {}},
                      BreakCase{"NoWidthNoWrap", U"ab cd ef", 0, {{0, 8}}},
                      BreakCase{"NegativeWidthNoWrap", U"ab cd", -5, {{0, 5}}},
                      BreakCase{
                          "NewlinesAndATrailingEmptyLine", U"a\n\nb\n", 0, {{0, 1}, {2, 2}, {3, 4}, {5, 5}}},
                      BreakCase{"CarriageReturnBeforeNewlineDropped", U"ab\r\ncd", 0, {{0, 2}, {4, 6}}},
                      BreakCase{"FitsExactly", U"ab cd", 45, {{0, 5}}},
                      BreakCase{"WrapsAtTheSpace", U"ab cd", 44, {{0, 2}, {3, 5}}},
                      BreakCase{"SeveralWordsALine", U"a b c d", 25, {{0, 3}, {4, 7}}},
                      BreakCase{"RunOfSpacesAtABreakBelongsToNoLine", U"ab   cd", 30, {{0, 2}, {5, 7}}},
                      BreakCase{"TrailingSpacesThatFitStay", U"ab ", 25, {{0, 3}}},
                      BreakCase{"TrailingSpacesThatOverflowGo", U"ab  ", 25, {{0, 2}}},
                      BreakCase{"WordLongerThanALineIsSplit", U"abcde", 25, {{0, 2}, {2, 4}, {4, 5}}},
                      BreakCase{"SplitWordThenWholeWords", U"abcd ef", 25, {{0, 2}, {2, 4}, {5, 7}}},
                      BreakCase{"NarrowerThanOneLetterStillProgresses", U"abc", 1, {{0, 1}, {1, 2}, {2, 3}}},
                      BreakCase{"LeadingSpacesKeepALetterWithThem", U"  abc", 25, {{0, 3}, {3, 5}}},
                      BreakCase{"NothingButSpacesOverhang", U"     ", 10, {{0, 5}}},
                      BreakCase{"NarrowLettersFitMore", U"iii iii", 23, {{0, 7}}},
                      BreakCase{"RoundingInASumStillFits", U"xxxxxxxxxx", 1.f, {{0, 10}}},
                      BreakCase{"NewlinesAndWrappingTogether", U"ab cd\nef", 30, {{0, 2}, {3, 5}, {6, 8}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// Label texts come from data files; a long paragraph at a narrow width must not
// cost the square of its length (the breaker measures runs about a line long).
TEST(LineBreakerCost, MeasuresRunsAboutAsLongAsALineNotTheRestOfTheParagraph) {
    const std::u32string word(4000, U'a');
    const std::u32string words = [] {
        std::u32string t;
        for (int i = 0; i < 1000; ++i) t += U"ab cd ";
        return t;
    }();
    for (const std::u32string& text : {word, words}) {
        std::size_t measured = 0;
        auto measure = [&](std::size_t b, std::size_t e) {
            measured += e - b;
            float w = 0.f;
            for (std::size_t i = b; i < e; ++i) w += advance(text[i]);
            return w;
        };
        const std::vector<LineSpan> lines = engine::breakLines(text, 25.f, measure);
        // Two letters fit in 25, so each text gives about 2000 lines; the bound only proves that
        // wrapping took place.
        EXPECT_GT(lines.size(), 900u);
        // For the 4000 letters the limit is 80000 measured; measuring the whole rest for each of
        // 2000 lines would take about 4 million.
        EXPECT_LT(measured, 20 * text.size());
    }
}
}  // namespace
