#include "engine/bitmap_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/log.h"
#include "text_test_env.h"

using namespace engine;

// Advances in text/digits.fnt: space 5, '0' 10, '1' 6, '2' 11, '3' 10, '4' 12,
// '5'..'6' 10, '7' 9, '8'..'9' 10, '+' 9, 'A' 12, 'V' 12, 'W' 16; kerning
// A-V -3 and V-A -2; line height 20.
constexpr const char* kFont = "text/digits.fnt";

using BitmapLabelTest = TextTest;

struct WidthCase {
    const char* text;
    float width;
    std::size_t lines;
};
void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class BitmapLabelWidthTest : public TextTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BitmapLabelWidthTest, SizeComesFromAdvancesKerningAndLines) {
    const WidthCase& c = GetParam();
    BitmapLabel* label = BitmapLabel::create(c.text, kFont);
    EXPECT_EQ(label->contentSize(), Size(c.width, 20.f * static_cast<float>(c.lines))) << c.text;
    EXPECT_EQ(label->lineCount(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapLabelWidthTest,
                         ::testing::Values(WidthCase{"", 0, 0},          //
                                           WidthCase{"1", 6, 1},         // narrow digit
                                           WidthCase{"1234", 39, 1},     // 6 + 11 + 10 + 12
                                           WidthCase{"+25", 30, 1},      // the sun counter's "+%d"
                                           WidthCase{"1 0", 21, 1},      // spaces advance too
                                           WidthCase{"AVA", 31, 1},      // 36 - 3 - 2
                                           WidthCase{"12\n345", 32, 2},  // widest line
                                           WidthCase{"7\n\n7", 9, 3},    // empty middle line
                                           WidthCase{"1Z2", 17, 1}));    // no 'Z': skipped

TEST_F(BitmapLabelTest, DigitsAreLaidOutByTheirOwnWidths) {
    BitmapLabel* label = BitmapLabel::create("1234", kFont);
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    const auto& q = label->quads();
    ASSERT_EQ(q.size(), 4u);
    // pen 0, 6, 17, 27 plus each glyph's x offset; tops at 20 - yoffset 2.
    EXPECT_EQ(q[0].dest, Rect(2, 4, 5, 14));
    EXPECT_EQ(q[1].dest, Rect(7, 4, 9, 14));
    EXPECT_EQ(q[2].dest, Rect(18, 4, 9, 14));
    EXPECT_EQ(q[3].dest, Rect(28, 4, 10, 14));
    EXPECT_EQ(q[3].source, Rect(36, 0, 10, 14));
    EXPECT_EQ(label->pageTexture(q[0].page), "text/digits.png");

    // Kerning moves the second glyph: 'V' sits at 12 - 3.
    label->setString("AV");
    ASSERT_EQ(label->quads().size(), 2u);
    EXPECT_EQ(label->quads()[1].dest.origin.x, 9.f);
}

TEST_F(BitmapLabelTest, LinesStackDownwardsAndAlign) {
    BitmapLabel* label = BitmapLabel::create("12\n345", kFont, 0.f, TextHAlign::Center);
    ASSERT_EQ(label->contentSize(), Size(32, 40));
    const auto& q = label->quads();
    ASSERT_EQ(q.size(), 5u);
    // First line: centred in 32 (offset 7.5), top at 40.
    EXPECT_EQ(q[0].dest, Rect(7.5f + 2, 24, 5, 14));
    EXPECT_EQ(q[0].line, 0);
    // Second line: full width, top at 20.
    EXPECT_EQ(q[2].dest, Rect(1, 4, 9, 14));
    EXPECT_EQ(q[2].line, 1);

    label->setAlignment(TextHAlign::Right);
    EXPECT_EQ(label->quads()[0].dest.origin.x, 15.f + 2);
}

struct WrapCase {
    const char* text;
    float lineWidth;
    std::vector<float> lineWidths;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at " << c.lineWidth;
}

class BitmapLabelWrapTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BitmapLabelWrapTest, WrapsAtSpacesAndSplitsLongWords) {
    const WrapCase& c = GetParam();
    BitmapLabel* label = BitmapLabel::create(c.text, kFont, c.lineWidth);
    EXPECT_EQ(label->lineWidths(), c.lineWidths) << c.text;
    EXPECT_EQ(label->contentSize(), Size(c.lineWidth, 20.f * static_cast<float>(c.lineWidths.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapLabelWrapTest,
    ::testing::Values(WrapCase{"12 34 56", 30, {17, 22, 20}},     // each pair alone; break spaces dropped
                      WrapCase{"12 34 56", 44, {44, 20}},         // "12 34" fits exactly
                      WrapCase{"12345", 25, {17, 22, 10}},        // a word longer than the line is split
                      WrapCase{"1   2", 8, {6, 11}},              // a run of spaces at a break goes
                      WrapCase{"4", 5, {12}},                     // a glyph wider than the line still shows
                      WrapCase{"12\n34 56", 30, {17, 22, 20}}));  // newlines and wrapping together

TEST_F(BitmapLabelTest, WrappedLinesAlignInsideTheLineWidth) {
    BitmapLabel* label = BitmapLabel::create("12 34 56", kFont, 30.f, TextHAlign::Right);
    ASSERT_EQ(label->lineCount(), 3u);
    // "12" is 17 wide: it starts at 13, and '1' has x offset 2.
    EXPECT_EQ(label->quads()[0].dest.origin.x, 15.f);
    label->setLineWidth(0.f);
    EXPECT_EQ(label->lineCount(), 1u);
    EXPECT_EQ(label->contentSize(), Size(69, 20));  // 17 + 5 + 22 + 5 + 20
}

TEST_F(BitmapLabelTest, MissingGlyphIsSkippedWithOneDebugLine) {
    LogCapture log;
    BitmapLabel* label = BitmapLabel::create("1Z2", kFont);
    label->setString("Z1");
    label->setString("ZZ");
    EXPECT_EQ(log.count("U+005A"), 1u);
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_EQ(label->contentSize(), Size(0, 20));
    EXPECT_TRUE(label->quads().empty());
}

TEST_F(BitmapLabelTest, BrokenUtf8IsNotTrusted) {
    LogCapture log;
    // A lone lead byte, a truncated sequence and an overlong '1' decode to replacement characters.
    BitmapLabel* label = BitmapLabel::create(std::string("1\xE2\x82") + "\xC0\xB1" + "2\xF0", kFont);
    EXPECT_EQ(label->contentSize().width, 17.f);
    EXPECT_EQ(label->quads().size(), 2u);
}

TEST_F(BitmapLabelTest, MissingFontShowsNothingButWorks) {
    LogCapture log;
    BitmapLabel* label = BitmapLabel::create("+25", "publish/fonts/victoria_normal.fnt");
    BitmapLabel* again = BitmapLabel::create("+30", "publish/fonts/victoria_normal.fnt");
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_EQ(label->font(), nullptr);
    EXPECT_EQ(label->contentSize(), Size());
    EXPECT_TRUE(again->quads().empty());
    EXPECT_EQ(label->pageTexture(0), "");

    label->setString("+99");
    label->setLineWidth(50.f);
    label->setColor(Color3(255, 255, 0));
    label->setTag(7);
    EXPECT_EQ(label->string(), "+99");
    EXPECT_EQ(label->contentSize(), Size());

    // The same label picks a working font up.
    label->setFontFile(kFont);
    EXPECT_EQ(label->contentSize(), Size(50, 20));
}
