/*
 * Checks how text .fnt data becomes a font, both through BitmapFont::parse on strings in memory
 * and through BitmapFontCache on files. Good input is compared field by field, while a table of
 * broken inputs must each give a null font and an error text holding a known phrase. A further
 * test cuts a good file at each length and checks the bounds of whatever still parses. The last
 * one covers what the cache remembers about failed and successful loads, and that a font outlives
 * the clearing of the cache.
 */
#include "engine/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bitmap_font_cache.h"
#include "engine/log.h"
#include "text_test_env.h"

using namespace engine;

namespace {

// Complete but for its glyphs: one 64x32 page with id 0. Table cases depend on these numbers, so
// changing the page size or count changes what they prove.
const char* kHeader =
    "info face=\"T\" size=10\n"
    "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"t.png\"\n";

// The body lands after the common and page lines, so a bad record in it is refused for its own
// fault and not for a missing header.
std::string withChars(const std::string& body) {
    return std::string(kHeader) + body;
}

}  // namespace

using BitmapFontTest = TextTest;

// Expected values mirror text/digits.fnt on disk, so an edit to that fixture must be matched here.
TEST_F(BitmapFontTest, ReadsMetricsPagesGlyphsAndKerning) {
    auto font = BitmapFontCache::instance().font("text/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight(), 20.f);
    EXPECT_EQ(font->base(), 16.f);
    EXPECT_EQ(font->textureSize(), Size(128, 64));
    ASSERT_EQ(font->pages().size(), 1u);
    // The page name gains the folder of the .fnt path, which makes it usable as a resource path by
    // itself.
    EXPECT_EQ(font->pages()[0], "text/digits.png");  // beside the .fnt
    EXPECT_EQ(font->glyphCount(), 15u);

    const BitmapGlyph* four = font->glyph(U'4');
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->rect, Rect(36, 0, 10, 14));
    EXPECT_EQ(four->xOffset, 1.f);
    EXPECT_EQ(four->yOffset, 2.f);
    EXPECT_EQ(four->xAdvance, 12.f);
    EXPECT_EQ(font->glyph(U'Z'), nullptr);

    // Kerning depends on order: A then V gives -3, V then A gives -2. A pair the file doesn't list
    // gives 0.
    EXPECT_EQ(font->kerning(U'A', U'V'), -3.f);
    EXPECT_EQ(font->kerning(U'V', U'A'), -2.f);
    EXPECT_EQ(font->kerning(U'A', U'A'), 0.f);
}

// The input also leaves out the pages= field and the chars count line, so both are optional. A
// bare "bold" passes on the info line, while a char line with a field lacking its value is refused
// in the table below.
TEST_F(BitmapFontTest, AcceptsWindowsLineEndingsUnknownRecordsAndOddInfoLines) {
    std::string text =
        "info face=\"Spaced Name\" bold charset=\"\"\r\n"
        "common lineHeight=12 base=10 scaleW=64 scaleH=32\r\n"
        "page id=0 file=\"sub dir/t.png\"\r\n"
        "\r\n"
        "extra whatever=1\r\n"
        "char id=49 x=0 y=0 width=4 height=8 xoffset=0 yoffset=1 xadvance=5\r\n";
    std::string error;
    // The path is used only to place the page names and to label errors; the font comes from the
    // bytes passed in, so no fonts/a.fnt need exist.
    auto font = BitmapFont::parse(text.data(), text.size(), "fonts/a.fnt", &error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->pages()[0], "fonts/sub dir/t.png");
    ASSERT_NE(font->glyph(U'1'), nullptr);
    EXPECT_EQ(font->glyph(U'1')->page, 0);  // page defaults to 0
    EXPECT_EQ(font->base(), 10.f);
}

// One broken input and a phrase its error must contain. Matching a fragment leaves the rest of the
// message free to change, yet proves the refusal came from the intended check.
struct MalformedFont {
    const char* name;
    // A std::string and not a C string, because the binary case contains zero bytes that would
    // otherwise end it early.
    std::string text;
    const char* reason;
};
// googletest finds this by argument type and prints the short name instead of dumping the font
// text or raw bytes.
void PrintTo(const MalformedFont& c, std::ostream* os) {
    *os << c.name;
}

// TextTest already brings in the googletest base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class MalformedFontTest : public TextTest, public ::testing::WithParamInterface<MalformedFont> {};

TEST_P(MalformedFontTest, IsRefusedWithAReason) {
    const MalformedFont& c = GetParam();
    std::string error;
    EXPECT_EQ(BitmapFont::parse(c.text.data(), c.text.size(), "fonts/bad.fnt", &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// Near misses show where limits lie. With x=60, a width of 4 ends at 64 and fits the page, while 5
// ends at 65 and is refused. Char id 1114112 is 0x110000, one past the last Unicode code point.
// The 20-digit id exceeds 64 bits and so fails as a number, before its range matters. The lambda
// at the end turns each name into part of the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFontTest,
    ::testing::Values(
        MalformedFont{"Empty", "", "no common line"},
        MalformedFont{"Binary", std::string("BMF\x03\x01\x00\x00", 7), "binary"},
        MalformedFont{"Xml", "<?xml version=\"1.0\"?><font/>", "XML"},
        MalformedFont{"NoCommon", "page id=0 file=\"t.png\"\n", "no common line"},
        MalformedFont{"ZeroLineHeight",
                      "common lineHeight=0 base=0 scaleW=8 scaleH=8\npage id=0 file=\"t.png\"\n",
                      "lineHeight=0"},
        MalformedFont{"TruncatedCommon", "common lineHeight=12 base=10 scaleW=64\npage id=0 file=\"t.png\"\n",
                      "lacks \"scaleH\""},
        MalformedFont{"NoGlyphs", kHeader, "has no char lines"},
        MalformedFont{"NoPage", "common lineHeight=12 base=10 scaleW=64 scaleH=32\n", "no page"},
        MalformedFont{"PageWithoutFile", "common lineHeight=12 base=10 scaleW=64 scaleH=32\npage id=0\n",
                      "names no file"},
        MalformedFont{"PageGap",
                      "common lineHeight=12 base=10 scaleW=64 scaleH=32\npage id=1 file=\"b.png\"\n",
                      "page 0 is missing"},
        MalformedFont{"CommonTwice",
                      withChars("char id=65 x=60 y=0 width=4 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                "common lineHeight=12 base=10 scaleW=8 scaleH=8\n"),
                      "common is given twice"},  // else the glyph checked against 64x32 lies outside 8x8
        MalformedFont{"PageTwice", withChars("page id=0 file=\"again.png\"\n"), "given twice"},
        MalformedFont{"PageIdHuge", withChars("page id=99999999999 file=\"x.png\"\n"), "out of range"},
        MalformedFont{"FewerPagesThanDeclared",
                      "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"t.png\"\n",
                      "declares 2 pages"},
        MalformedFont{"UnterminatedQuote",
                      "common lineHeight=12 base=10 scaleW=64 scaleH=32\npage id=0 file=\"t.png\n",
                      "unterminated quote"},
        MalformedFont{"TruncatedChar", withChars("char id=65 x=0 y=0 width=12\n"), "lacks \"height\""},
        MalformedFont{"TruncatedValue", withChars("char id=65 x=0 y=0 width=12 height=\n"),
                      "not a whole number"},
        MalformedFont{"FieldWithoutValue", withChars("char id=65 x\n"), "has no value"},
        MalformedFont{"JunkNumber",
                      withChars("char id=65 x=1a y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"),
                      "not a whole number"},
        MalformedFont{"CharIdPastUnicode",
                      withChars("char id=1114112 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"),
                      "out of range"},
        MalformedFont{"CharIdNegative",
                      withChars("char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"),
                      "out of range"},
        MalformedFont{"CharIdOverflows",
                      withChars("char id=99999999999999999999 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
                                "xadvance=1\n"),
                      "not a whole number"},
        MalformedFont{"GlyphOutsidePage",
                      withChars("char id=65 x=60 y=0 width=5 height=1 xoffset=0 yoffset=0 xadvance=1\n"),
                      "outside the 64x32 page"},
        MalformedFont{
            "GlyphOnMissingPage",
            withChars("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1\n"),
            "page 1"},
        MalformedFont{
            "CharBeforeCommon",
            "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n" + std::string(kHeader),
            "before the common line"},
        MalformedFont{"HugeCharCount", withChars("chars count=4000000000\n"), "out of range"},
        MalformedFont{"CharCountDisagrees",
                      withChars("chars count=1000\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
                                "xadvance=1\n"),
                      "declares 1000 chars but has 1"},
        MalformedFont{"KerningCountDisagrees",
                      withChars("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                "kernings count=3\nkerning first=65 second=66 amount=-1\n"),
                      "declares 3 kernings"},
        MalformedFont{"KerningTruncated", withChars("kerning first=65 second=66\n"), "lacks \"amount\""}),
    [](const ::testing::TestParamInfo<MalformedFont>& info) { return std::string(info.param.name); });

// Cuts fall inside numbers, quotes and field names alike, which reaches states the hand-written
// table doesn't list.
TEST_F(BitmapFontTest, EveryTruncationOfAGoodFileIsRefusedOrStaysInsideItsPage) {
    std::string text;
    ASSERT_TRUE(FileUtils::instance().readFile("text/digits.fnt", text));
    std::size_t refused = 0;
    // Starts at 0, the empty input, and stops short of the full size, since the whole file is
    // meant to parse.
    for (std::size_t n = 0; n < text.size(); ++n) {
        std::string error;
        // The string still holds the bytes after n, so the parser has to respect the length it is
        // given; no terminator marks the cut.
        auto font = BitmapFont::parse(text.data(), n, "cut.fnt", &error);
        if (!font) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        // A cut at a line end can look whole; what passes must still be safe to draw.
        for (char32_t id : std::u32string(U" 0123456789+AVW")) {
            // A cut file may have lost some glyphs, so a null here is no failure; only the glyphs
            // that remain are checked.
            if (const BitmapGlyph* g = font->glyph(id)) {
                EXPECT_LE(g->rect.maxX(), font->textureSize().width);
                EXPECT_LE(g->rect.maxY(), font->textureSize().height);
                // The cast turns a negative page into a huge number, so this one comparison covers
                // both ends of the range.
                EXPECT_LT(static_cast<std::size_t>(g->page), font->pages().size());
            }
        }
    }
    // The declared counts catch nearly every cut: only cuts in the last char
    // line's trailing fields or the optional kerning block get through.
    EXPECT_GT(refused, text.size() * 9 / 10);
}

TEST_F(BitmapFontTest, CacheReportsAMissingOrBrokenFileOnceByName) {
    LogCapture log;
    auto& cache = BitmapFontCache::instance();
    EXPECT_EQ(cache.font("publish/fonts/victoria_normal.fnt"), nullptr);
    // The second request must fail from memory: the count below would be 2 if the file were looked
    // up and reported again.
    EXPECT_EQ(cache.font("publish/fonts/victoria_normal.fnt"), nullptr);
    ASSERT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.contains("publish/fonts/victoria_normal.fnt"));
    EXPECT_TRUE(log.contains("not found"));

    auto font = cache.font("text/digits.fnt");
    ASSERT_NE(font, nullptr);
    // A repeat request gives the same font object, not an equal copy parsed anew.
    EXPECT_EQ(cache.font("text/digits.fnt"), font);
    cache.clear();
    EXPECT_NE(font->glyph(U'0'), nullptr);  // holders keep their font
}
