/*
 * Checks cNumberText, which shows a number as a row of one-character bitmap labels. setText takes
 * labels from a pool, each tagged with its digit, and places them by glyph width according to the
 * alignment; labels not needed stay in the pool, hidden. The fixture therefore looks at the
 * visible labels only and compares their tags and centres. The remaining tests cover characters
 * that are not digits, colour and a font that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cNumberText.h"
#include "engine/bitmap_label.h"
#include "screen_test_env.h"

using engine::BitmapLabel;

// The fixture font "publish/fonts/victoria_normal.fnt" gives each digit its own
// advance: 0 -> 10, 1 -> 6, 2 -> 11, 3 -> 12, 4 -> 13, 5..9 -> 10, 10, 9, 10, 10.
class NumberText : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        number = cNumberText::create();
        ASSERT_NE(number, nullptr);
        scene->addChild(number);
    }

    std::vector<BitmapLabel*> shown() const {
        std::vector<BitmapLabel*> out;
        for (BitmapLabel* l : number->digitLabels())
            if (l->isVisible()) out.push_back(l);
        return out;
    }
    // Positions of the shown labels, left to right, with their tags.
    std::vector<std::pair<int, float>> layout() const {
        // The pool's order says nothing about the order on screen, so the labels are sorted by x
        // before they are compared.
        std::vector<std::pair<int, float>> out;
        for (BitmapLabel* l : shown()) out.emplace_back(l->tag(), l->positionX());
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }

    cNumberText* number = nullptr;
};

TEST_F(NumberText, StartsCentredAnchoredAndCascadingColour) {
    EXPECT_EQ(number->anchor(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->position(), engine::Vec2(13.f, 1.f));
    EXPECT_TRUE(number->cascadesColor());
    EXPECT_EQ(number->getAlignment(), cNumberText::ALIGN_LEFT);
}

TEST_F(NumberText, DigitsAreLaidOutFromTheirGlyphWidths) {
    struct Case {
        int alignment;
        const char* text;
        std::vector<std::pair<int, float>> expected;  // tag and centre x, left to right
    };
    // A label's centre is the running x plus half its width, cut to a whole number. For ALIGN_LEFT
    // the text ends at the origin: "1001" starts at -32, so the centres are -32 + 3 = -29, -26 + 5
    // = -21, -16 + 5 = -11 and -6 + 3 = -3. ALIGN_RIGHT starts at 0 and ALIGN_CENTER at minus half
    // the width.
    const std::vector<Case> cases = {
        // 1 0 0 1 is 6 + 10 + 10 + 6 = 32 wide.
        {cNumberText::ALIGN_LEFT, "1001", {{1, -29}, {0, -21}, {0, -11}, {1, -3}}},
        {cNumberText::ALIGN_RIGHT, "1001", {{1, 3}, {0, 11}, {0, 21}, {1, 29}}},
        {cNumberText::ALIGN_CENTER, "1001", {{1, -13}, {0, -5}, {0, 5}, {1, 13}}},
        // 2 0 0 is 31 wide: the start is -15 (toward zero), the first centre -15 + 5.
        {cNumberText::ALIGN_CENTER, "200", {{2, -10}, {0, 0}, {0, 10}}},
        {cNumberText::ALIGN_LEFT, "4", {{4, -7}}},  // 13 wide: half is 6, truncated
        {7, "3", {{3, 6}}},                         // an unknown alignment starts at the origin
    };
    for (const Case& c : cases) {
        number->setAlignment(c.alignment);
        number->setText(c.text);
        EXPECT_EQ(layout(), c.expected) << "alignment " << c.alignment << " text " << c.text;
    }
    number->setText("1001");
    EXPECT_EQ(number->getStrWidth(), 32);
}

TEST_F(NumberText, LabelsArePooledByDigit) {
    number->setText("1001");
    ASSERT_EQ(number->digitLabels().size(), 4u);
    int zeros = 0, ones = 0;
    for (BitmapLabel* l : number->digitLabels()) {
        EXPECT_EQ(l->parent(), number);
        EXPECT_EQ(l->fontFile(), cNumberText::FONT_FILE);
        EXPECT_EQ(l->string(), std::to_string(l->tag()));
        zeros += l->tag() == 0;
        ones += l->tag() == 1;
    }
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(ones, 2);

    // No label for 7 exists yet, so a fifth is made and the four old ones are hidden. "1010" then
    // needs two zeros and two ones again and finds them all in the pool.
    number->setText("7");
    EXPECT_EQ(number->digitLabels().size(), 5u) << "the pool only grows";
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->tag(), 7);

    number->setText("1010");
    EXPECT_EQ(number->digitLabels().size(), 5u) << "existing labels are reused";
    EXPECT_EQ(shown().size(), 4u);
}

TEST_F(NumberText, EmptyTextShowsNothingButStaysVisible) {
    number->setText("123");
    // Hidden first, so the visibility check below shows that setText makes the node visible again.
    number->setVisible(false);
    number->setText("");
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getStrWidth(), 0);
}

TEST_F(NumberText, OtherCharactersUseTheLabelTaggedTenWhichReadsPlus) {
    number->setText("1+");
    std::vector<int> tags;
    for (BitmapLabel* l : shown()) tags.push_back(l->tag());
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, std::vector<int>({1, cNumberText::OTHER_CHAR}));
    // '+' - '0' is -5, outside 0 to 9, so it leads to the shared label for other characters.
    EXPECT_EQ(number->getNumberSpr('+' - '0')->string(), "+") << "an empty item card must not read as a stock of ten";
    EXPECT_EQ(number->getNumberSpr(-1), number->getNumberSpr(42)) << "both are the one label tagged 10";
}

TEST_F(NumberText, ColourTintsEveryDigit) {
    number->setText("90");
    // The colour is set on the parent alone and has to reach the labels through the cascade.
    number->setColor(engine::Color3(0, 128, 255));
    for (BitmapLabel* l : number->digitLabels()) EXPECT_EQ(l->displayedColor(), engine::Color3(0, 128, 255));
}

TEST_F(NumberText, AMissingFontShowsNothingWithoutFailing) {
    engine::FileUtils::instance().setResourceRoot(LAWN_BINARY_DIR "/no-such-assets");
    // A font cached by an earlier use would hide the missing file, so the cache is emptied after
    // the root changes.
    engine::BitmapFontCache::instance().clear();
    logs.clear();
    cNumberText* other = cNumberText::create();
    scene->addChild(other);
    other->setText("123");
    // The second text needs the font again, yet the error count must stay at one.
    other->setText("456");
    EXPECT_EQ(other->getStrWidth(), 0);
    EXPECT_EQ(logs.errors(), 1u) << "the font is reported once";
}
