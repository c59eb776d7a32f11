/*
 * Checks labels drawn from TrueType fonts: measured size, wrapping, alignment, and the fallback
 * when a font can't be used. Widths depend on the real font, so most tests compare labels with
 * each other or with a limit instead of fixed pixel counts. Lines are read back through lines(),
 * whose rectangles lie in label space with y growing upwards. The fixture skips the tests when the
 * fallback font is absent, because the measurements need a real one.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "engine/font_cache.h"
#include "engine/log.h"
#include "text_test_env.h"

using namespace engine;

class LabelTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        // Opened directly, not through FontCache, so the check leaves no cached font or log line
        // behind. A skip in SetUp also keeps the test body from running.
        std::FILE* f = std::fopen(FontCache::kFallbackFont, "rb");
        if (!f) GTEST_SKIP() << "the DejaVu Sans font is not installed";
        std::fclose(f);
    }

    // Puts back the one space that wrapping drops at each break. It restores the source only if
    // that has single spaces and no word was split.
    static std::string joined(const Label& label) {
        std::string out;
        for (const auto& line : label.lines()) out += (out.empty() ? "" : " ") + line.text;
        return out;
    }
};

// The factors 1.5 and 1.8 sit below the ideal 2, leaving room for side bearings, hinting and
// rounding.
TEST_F(LabelTest, MeasuresRealTextThatGrowsWithLengthAndSize) {
    Label* one = Label::create("W", "Arial", 24);
    Label* two = Label::create("WW", "Arial", 24);
    Label* narrow = Label::create("ii", "Arial", 24);
    Label* big = Label::create("WW", "Arial", 48);
    EXPECT_GT(one->contentSize().width, 10.f);
    EXPECT_GT(two->contentSize().width, one->contentSize().width * 1.5f);
    EXPECT_LT(narrow->contentSize().width, two->contentSize().width);
    EXPECT_GT(big->contentSize().width, two->contentSize().width * 1.8f);

    EXPECT_GT(one->lineHeight(), 20.f);
    EXPECT_EQ(one->contentSize().height, one->lineHeight());
    EXPECT_EQ(one->contentSize().height, two->contentSize().height);
    EXPECT_GT(big->lineHeight(), one->lineHeight());
    EXPECT_EQ(one->anchor(), Vec2(0.5f, 0.5f));

    // Explicit newlines make lines without any width limit.
    Label* lines = Label::create("W\nWW\n", "Arial", 24);
    // The trailing newline opens a third, empty line, which counts towards the height but not the
    // width.
    ASSERT_EQ(lines->lines().size(), 3u);
    EXPECT_EQ(lines->contentSize(), Size(two->contentSize().width, 3 * lines->lineHeight()));
}

TEST_F(LabelTest, WrapsWordsAtTheLineWidth) {
    // Single spaces and no word wider than 160 are needed for joined() to give back the same text.
    const std::string text = "The zombies are coming across the lawn tonight";
    Label* label = Label::create(text, "Arial", 24, Size(160, 0));
    ASSERT_GT(label->lines().size(), 2u);
    EXPECT_EQ(joined(*label), text);
    for (const auto& line : label->lines()) {
        EXPECT_LE(line.rect.size.width, 160.f) << line.text;
        EXPECT_EQ(line.text.front() == ' ' || line.text.back() == ' ', false) << "'" << line.text << "'";
    }
    // The box keeps the full 160 even when each line is narrower; the zero height lets it grow
    // with the line count.
    EXPECT_EQ(label->contentSize(),
              Size(160, label->lineHeight() * static_cast<float>(label->lines().size())));

    // Greedy: no line could have taken the next line's first word.
    for (std::size_t i = 0; i + 1 < label->lines().size(); ++i) {
        // When the next line is a single word, find gives npos and substr takes all of it.
        std::string next = label->lines()[i + 1].text;
        Label* longer =
            Label::create(label->lines()[i].text + " " + next.substr(0, next.find(' ')), "Arial", 24);
        EXPECT_GT(longer->contentSize().width, 160.f);
    }

    // Lines run down from the top of the box.
    const auto& first = label->lines().front();
    EXPECT_EQ(first.rect.maxY(), label->contentSize().height);
    EXPECT_EQ(label->lines()[1].rect.maxY(), first.rect.minY());

    // Without a width there is one line.
    label->setDimensions(Size());
    // An empty Size lifts the limit, and the text is laid out again at once from the unbroken
    // string.
    EXPECT_EQ(label->lines().size(), 1u);
    EXPECT_GT(label->contentSize().width, 160.f);
}

TEST_F(LabelTest, SplitsAWordLongerThanTheLine) {
    const std::string word = "WWWWWWWWWWWWWWWW";
    Label* label = Label::create(word, "Arial", 24, Size(60, 0));
    ASSERT_GT(label->lines().size(), 2u);
    // Joined without spaces, since a split inside a word drops no character.
    std::string rebuilt;
    for (const auto& line : label->lines()) {
        EXPECT_FALSE(line.text.empty());
        EXPECT_LE(line.rect.size.width, 60.f);
        rebuilt += line.text;
    }
    EXPECT_EQ(rebuilt, word);

    // Even a line narrower than one letter makes progress, one letter a line.
    label->setDimensions(Size(1, 0));
    // 16 letters give 16 lines. If a letter that doesn't fit were refused, the layout could never
    // finish.
    EXPECT_EQ(label->lines().size(), word.size());
}

TEST_F(LabelTest, AlignsLinesInsideFixedDimensions) {
    Label* label = Label::create("WW", "Arial", 24, Size(300, 100), TextHAlign::Left, TextVAlign::Top);
    const float w = label->lines().at(0).rect.size.width;
    const float lh = label->lineHeight();
    EXPECT_EQ(label->contentSize(), Size(300, 100));
    // With y upwards, the top line starts one line height below 100; Bottom puts it at 0.
    EXPECT_EQ(label->lines()[0].rect, Rect(0, 100 - lh, w, lh));

    label->setHorizontalAlignment(TextHAlign::Center);
    label->setVerticalAlignment(TextVAlign::Center);
    EXPECT_EQ(label->lines()[0].rect, Rect((300 - w) / 2, (100 - lh) / 2, w, lh));

    label->setHorizontalAlignment(TextHAlign::Right);
    label->setVerticalAlignment(TextVAlign::Bottom);
    EXPECT_EQ(label->lines()[0].rect, Rect(300 - w, 0, w, lh));
}

TEST_F(LabelTest, FontNamesFallBackToDejaVuSans) {
    LogCapture log;
    Label* system = Label::create("abc", "Arial", 24);
    EXPECT_EQ(system->fontPath(), FontCache::kFallbackFont);
    EXPECT_EQ(log.errors(), 0u);

    Label* missing = Label::create("abc", "fonts/Marker Felt.ttf", 24);
    Label* again = Label::create("abc", "fonts/Marker Felt.ttf", 48);
    EXPECT_EQ(missing->fontPath(), FontCache::kFallbackFont);
    EXPECT_EQ(again->fontPath(), FontCache::kFallbackFont);
    // Two labels at sizes 24 and 48 share one report, so it is made per file name and not per
    // size.
    EXPECT_EQ(log.count("fonts/Marker Felt.ttf"), 1u);
    EXPECT_EQ(missing->contentSize(), system->contentSize());
    // The label keeps the name it was asked for, while fontPath() tells which file is really in
    // use.
    EXPECT_EQ(missing->fontFile(), "fonts/Marker Felt.ttf");
}

TEST_F(LabelTest, FontHandlesAreSharedPerFileAndSize) {
    auto& fonts = FontCache::instance();
    TTF_Font* a = fonts.font(FontCache::kFallbackFont, 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts.font(FontCache::kFallbackFont, 24), a);
    // Size is part of the key, so 24 and 25 need separate handles.
    EXPECT_NE(fonts.font(FontCache::kFallbackFont, 25), a);
    // Sizes from data are kept sane.
    EXPECT_EQ(FontCache::pixelSizeFor(23.6f), 24);
    EXPECT_EQ(FontCache::pixelSizeFor(-5.f), FontCache::kMinSize);
    EXPECT_EQ(FontCache::pixelSizeFor(1e9f), FontCache::kMaxSize);
    // NaN fails every ordered comparison and could slip through a plain clamp, so it gets its own
    // check.
    EXPECT_EQ(FontCache::pixelSizeFor(std::numeric_limits<float>::quiet_NaN()), FontCache::kMinSize);
}

TEST_F(LabelTest, UnopenableFontFileLeavesAnEmptyWorkingLabel) {
    LogCapture log;
    // A file that exists but is no font: the fixture .fnt.
    Label* label = Label::create("abc", "text/digits.fnt", 24, Size(100, 0));
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(label->lines().empty());
    // The fixed width stays, but with no lines the automatic height is 0.
    EXPECT_EQ(label->contentSize(), Size(100, 0));
    label->setString("def");
    EXPECT_EQ(label->string(), "def");
    // Setting new text lays the label out again without a second report of the bad font.
    EXPECT_EQ(log.errors(), 1u);
}
