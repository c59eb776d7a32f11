/*
 * Checks how SpriteFrameCache turns plist sheets into named frames, forgets them again and refuses
 * broken input. Good sheets come from the fixture folder, while broken ones are mostly put
 * together in memory by sheetWith() and rectFrame(). parseSheet() is called directly where the
 * parsed result or the error text matters; the addFrames calls go through the shared instance(),
 * where the cache contents and the log are checked. That instance is reached from every test, so
 * the exact frame counts depend on starting with an empty cache, with the fixture's own Runtime
 * around each test.
 */
#include "engine/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "sheet_test_env.h"

using namespace engine;

namespace {

// A sheet with one frame whose dict body is `frameBody`, on a texture of `size`.
std::string sheetWith(const std::string& frameBody, const std::string& size = "{64,64}") {
    // The frame is always called a.png and the format is 2, so a test varies only the frame body
    // and the texture size. `frameBody` goes in as raw XML and must be whole key/value pairs. The
    // size matters for the bounds checks: with the default, a frame has to lie within 64x64.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>a.png</key><dict>" +
           frameBody +
           "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>size</key><string>" +
           size + "</string></dict></dict></plist>";
}

// Returns one key/value pair without a surrounding dict, so a test can append further pairs such
// as offset or rotated before handing the sum to sheetWith().
std::string rectFrame(const std::string& rect) {
    return "<key>frame</key><string>" + rect + "</string>";
}

}  // namespace

using SpriteFrameCacheTest = SheetTest;

TEST_F(SpriteFrameCacheTest, ReadsFramesRotationOffsetsAndTrimFromASheetFile) {
    LogCapture log;
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addFramesFromFile("sheets/units0.plist"));
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_EQ(cache.frameCount(), 3u);
    EXPECT_TRUE(cache.isSheetLoaded("sheets/units0.plist"));

    // The texture is 128x64 or not even there as far as this test cares: frames are read from the
    // plist alone, and the PNG appears only as a name.
    const SpriteFrame* plain = cache.frame("flower/Carrot/Carrot_bullet.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->textureFile(), "sheets/units0.png");
    EXPECT_EQ(plain->rect(), Rect(2, 2, 30, 20));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->originalSize(), Size(30, 20));
    EXPECT_EQ(plain->quadRect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(plain->sheetFile(), "sheets/units0.plist");

    // Rotated: the picture is 24x40 but lies 40 wide and 24 tall in the texture.
    const SpriteFrame* rotated = cache.frame("zombie/Zombie0/zombie0_bucket_1.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    // rect() keeps the upright size, 24x40, while textureRect() swaps it to the 40x24 area really
    // covered. The origin (34,2) is the same in both.
    EXPECT_EQ(rotated->rect(), Rect(34, 2, 24, 40));
    EXPECT_EQ(rotated->textureRect(), Rect(34, 2, 40, 24));
    EXPECT_EQ(rotated->offset(), Vec2(1, -2));
    EXPECT_EQ(rotated->originalSize(), Size(30, 46));

    // Trimmed: a 16x16 picture inside 24x28, its centre moved left 3 and up 4.
    const SpriteFrame* trimmed = cache.frame("levelup/upgrade_icon.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->rect(), Rect(2, 44, 16, 16));
    // Centred, the picture would start at ((24-16)/2, (28-16)/2) = (4,6). The offset (-3,4) then
    // moves it to (1,10), with y counted upwards.
    EXPECT_EQ(trimmed->quadRect(), Rect(1, 10, 16, 16));
}

TEST_F(SpriteFrameCacheTest, TextureIsTheSiblingPngUnlessTheSheetNamesOne) {
    EXPECT_EQ(SpriteFrameCache::defaultTextureFile("publish/zombie0.plist"), "publish/zombie0.png");
    // The dot in the folder name must not be taken for an extension: cutting at the last dot of
    // the whole path would give "a.png".
    EXPECT_EQ(SpriteFrameCache::defaultTextureFile("a.b/sheet"), "a.b/sheet.png");

    ASSERT_TRUE(SpriteFrameCache::instance().addFramesFromFile("sheets/no_metadata.plist"));
    const SpriteFrame* f = SpriteFrameCache::instance().frame("Fog_0.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->textureFile(), "sheets/no_metadata.png");
    // Without offset, rotation or source size the frame is whole and upright.
    EXPECT_FALSE(f->isRotated());
    EXPECT_EQ(f->originalSize(), Size(8, 8));

    std::string named = "<plist><dict><key>frames</key><dict><key>x.png</key><dict>" +
                        rectFrame("{{0,0},{4,4}}") +
                        "</dict></dict><key>metadata</key><dict><key>textureFileName</key>"
                        "<string>shared/atlas.png</string></dict></dict></plist>";
    // parseSheet() works on a buffer and a name, so no such file has to exist. The name still
    // counts, because the texture path is taken relative to the sheet's folder: "publish/" plus
    // "shared/atlas.png".
    auto sheet = SpriteFrameCache::parseSheet(named.data(), named.size(), "publish/ui0.plist");
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->textureFile, "publish/shared/atlas.png");
    // Each entry of `frames` is a pair of frame name and frame, and the frame carries the resolved
    // texture path too.
    EXPECT_EQ(sheet->frames.at(0).second.textureFile(), "publish/shared/atlas.png");
}

TEST_F(SpriteFrameCacheTest, RemovesBySheetByNameAndEverything) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addFramesFromFile("sheets/units0.plist"));
    ASSERT_TRUE(cache.addFramesFromFile("sheets/no_metadata.plist"));
    // A frame code adds under a sheet's name is no longer that sheet's to remove.
    cache.addFrame("levelup/upgrade_icon.png", SpriteFrame::wholeImage("generated.png", Size(5, 5)));

    // Removal goes by which sheet a frame currently belongs to, not by the names listed in the
    // plist. The bullet frame goes, the replaced icon stays with its generated texture, and
    // Fog_0.png stays because another sheet brought it.
    cache.removeFramesFromFile("sheets/units0.plist");
    EXPECT_FALSE(cache.isSheetLoaded("sheets/units0.plist"));
    EXPECT_EQ(cache.frame("flower/Carrot/Carrot_bullet.png"), nullptr);
    // Asserted rather than expected, since the next line dereferences the same lookup.
    ASSERT_NE(cache.frame("levelup/upgrade_icon.png"), nullptr);
    EXPECT_EQ(cache.frame("levelup/upgrade_icon.png")->textureFile(), "generated.png");
    EXPECT_NE(cache.frame("Fog_0.png"), nullptr);

    // Removing by name works on a frame that came from a sheet, without removing the sheet first.
    cache.removeFrame("Fog_0.png");
    EXPECT_EQ(cache.frame("Fog_0.png"), nullptr);

    // Removed sheets load again.
    ASSERT_TRUE(cache.addFramesFromFile("sheets/units0.plist"));
    EXPECT_NE(cache.frame("flower/Carrot/Carrot_bullet.png"), nullptr);
    // clear() has to drop the record of loaded sheets along with the frames; otherwise
    // isSheetLoaded() would go on claiming a sheet whose frames are gone.
    cache.clear();
    EXPECT_EQ(cache.frameCount(), 0u);
    EXPECT_FALSE(cache.isSheetLoaded("sheets/units0.plist"));
}

TEST_F(SpriteFrameCacheTest, UnknownFrameIsReportedOncePerName) {
    LogCapture log;
    auto& cache = SpriteFrameCache::instance();
    // Three lookups with two distinct names give two error lines: the repeated "nope.png" returns
    // null again but stays silent. This keeps a lookup made every frame from flooding the log.
    EXPECT_EQ(cache.frameOrReport("nope.png"), nullptr);
    EXPECT_EQ(cache.frameOrReport("nope.png"), nullptr);
    EXPECT_EQ(cache.frameOrReport("other.png"), nullptr);
    EXPECT_EQ(log.count("nope.png"), 1u);
    EXPECT_EQ(log.errors(), 2u);
}

TEST_F(SpriteFrameCacheTest, MissingSheetFileFailsWithOneErrorLine) {
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::instance().addFramesFromFile("sheets/absent0.plist"));
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.contains("sheets/absent0.plist"));
    // A failed load must not leave the sheet marked as loaded, or callers would take its frames to
    // be present.
    EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded("sheets/absent0.plist"));
}

// One row of the table below. `name` becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. `reason` is matched as a substring, which leaves the
// rest of the error text free to change.
struct MalformedSheet {
    const char* name;
    std::string text;
    const char* reason;  // part of the error line
};
// GoogleTest finds this through the type's own namespace and prints the row's name in failure
// messages instead of a dump of the struct's bytes.
void PrintTo(const MalformedSheet& c, std::ostream* os) {
    *os << c.name;
}

// Adds the table row to the usual sheet fixture. The names of these tests contain '/', which is
// why SetUp() replaces that character in the scratch folder's name.
class MalformedSheetTest : public SheetTest, public ::testing::WithParamInterface<MalformedSheet> {};

TEST_P(MalformedSheetTest, FailsWithOneErrorLineAndAddsNothing) {
    const MalformedSheet& c = GetParam();
    auto& cache = SpriteFrameCache::instance();
    // A frame that is there beforehand shows that a refused sheet neither adds frames nor disturbs
    // existing ones: the count must still be 1 at the end.
    cache.addFrame("kept.png", SpriteFrame::wholeImage("kept.png", Size(1, 1)));

    std::string error;
    // The first pass asks the parser for its reason, the second sends the same text through the
    // cache. The log capture starts between them, so the single error line counted belongs to
    // addFramesFromData().
    EXPECT_FALSE(SpriteFrameCache::parseSheet(c.text.data(), c.text.size(), "publish/bad0.plist", &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;

    LogCapture log;
    EXPECT_FALSE(cache.addFramesFromData("publish/bad0.plist", c.text.data(), c.text.size()));
    // Must stop the test on failure, because records()[0] is read next.
    ASSERT_EQ(log.errors(), 1u);
    EXPECT_NE(log.records()[0].message.find("publish/bad0.plist"), std::string::npos);
    EXPECT_EQ(cache.frameCount(), 1u);
    EXPECT_FALSE(cache.isSheetLoaded("publish/bad0.plist"));
}

// The rows go from broken XML through a wrong plist structure to bad values in a well-formed
// sheet. The sheetWith() rows are sound apart from the part under test, so the expected reason
// points at that part. "OutsideTexture" starts at x=60 and is 10 wide, ending at 70 in a 64 wide
// texture. The nan and 1e30 rows can be read as floating-point numbers, so number parsing alone
// does not stop them. The lambda at the end names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedSheetTest,
    ::testing::Values(
        MalformedSheet{"Empty", "", "not XML"},
        MalformedSheet{"NotXml", "frames = { a.png = {{0,0},{1,1}} }", "not XML"},
        MalformedSheet{"NotAPlist", "<sheet><frame name=\"a.png\"/></sheet>", "no <plist><dict>"},
        MalformedSheet{"BrokenXml", "<plist><dict><key>frames</key><dict>", "not XML"},
        MalformedSheet{"NoFramesDict", "<plist><dict><key>metadata</key><dict/></dict></plist>",
                       "no \"frames\" dict"},
        MalformedSheet{"FramesNotADict", "<plist><dict><key>frames</key><array/></dict></plist>",
                       "no \"frames\" dict"},
        MalformedSheet{"KeyWithoutValue",
                       "<plist><dict><key>frames</key><dict><key>a.png</key></dict></dict></plist>",
                       "has no value"},
        MalformedSheet{
            "FrameNotADict",
            "<plist><dict><key>frames</key><dict><key>a.png</key><string>x</string></dict></dict></plist>",
            "is not a dict"},
        MalformedSheet{"NoFrameRect", sheetWith("<key>offset</key><string>{0,0}</string>"),
                       "missing \"frame\""},
        MalformedSheet{"RectMissingNumber", sheetWith(rectFrame("{{1,2},{3}}")), "bad \"frame\""},
        MalformedSheet{"RectNotNumbers", sheetWith(rectFrame("{{a,b},{c,d}}")), "bad \"frame\""},
        MalformedSheet{"RectTrailingJunk", sheetWith(rectFrame("{{1,2},{3,4}}x")), "bad \"frame\""},
        MalformedSheet{"RectUnclosed", sheetWith(rectFrame("{{1,2},{3,4}")), "bad \"frame\""},
        MalformedSheet{"RectNegativeSize", sheetWith(rectFrame("{{1,2},{-3,4}}")), "bad \"frame\""},
        MalformedSheet{"RectNotFinite", sheetWith(rectFrame("{{nan,2},{3,4}}")), "bad \"frame\""},
        MalformedSheet{"RectHuge", sheetWith(rectFrame("{{1e30,0},{1,1}}")), "bad \"frame\""},
        MalformedSheet{"RectEmptyString", sheetWith(rectFrame("")), "bad \"frame\""},
        MalformedSheet{"BadOffset",
                       sheetWith(rectFrame("{{0,0},{1,1}}") + "<key>offset</key><string>{1}</string>"),
                       "bad \"offset\""},
        MalformedSheet{"BadSourceSize",
                       sheetWith(rectFrame("{{0,0},{1,1}}") + "<key>sourceSize</key><string>{-1,1}</string>"),
                       "bad \"sourceSize\""},
        MalformedSheet{"RotatedAsString",
                       sheetWith(rectFrame("{{0,0},{1,1}}") + "<key>rotated</key><string>true</string>"),
                       "\"rotated\""},
        MalformedSheet{"OutsideTexture", sheetWith(rectFrame("{{60,0},{10,10}}")), "outside the texture"},
        // Fits upright, but rotated it covers 10x30 from y=40: past the bottom of a 64x64 texture.
        MalformedSheet{"RotatedOutsideTexture",
                       sheetWith(rectFrame("{{0,40},{30,10}}") + "<key>rotated</key><true/>"),
                       "outside the texture"},
        MalformedSheet{"NegativeOrigin", sheetWith(rectFrame("{{-1,0},{10,10}}")), "outside the texture"},
        MalformedSheet{"BadTextureSize", sheetWith(rectFrame("{{0,0},{1,1}}"), "{64}"),
                       "bad texture \"size\""},
        MalformedSheet{"UnsupportedFormat",
                       "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
                       "<integer>3</integer></dict></dict></plist>",
                       "unsupported format"}),
    [](const ::testing::TestParamInfo<MalformedSheet>& info) { return std::string(info.param.name); });

TEST_F(SpriteFrameCacheTest, EveryTruncationOfAGoodSheetIsHandled) {
    std::string text;
    ASSERT_TRUE(FileUtils::instance().readFile("sheets/units0.plist", text));
    // Only the length `n` marks the cut, as the rest of the text still lies behind it in memory;
    // the parser has to go by the length and not look for an end marker. Starting at 0 includes
    // the empty buffer.
    for (std::size_t n = 0; n < text.size(); ++n) {
        std::string error;
        auto sheet = SpriteFrameCache::parseSheet(text.data(), n, "cut.plist", &error);
        // A cut file is either refused with a reason or still a complete sheet.
        if (!sheet) {
            // Success is allowed too: cutting only white space after the closing tag, for
            // instance, loses nothing.
            EXPECT_FALSE(error.empty()) << n;
        }
    }
    // Guards the loop above against passing for the wrong reason, such as a fixture that is
    // refused at any length.
    EXPECT_TRUE(SpriteFrameCache::parseSheet(text.data(), text.size(), "whole.plist").has_value());
}
