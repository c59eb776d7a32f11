// Text in the frame: TrueType labels rendered by SDL2_ttf, bitmap-font labels
// drawn glyph by glyph from their page textures.

#include <cstdio>

#include "engine/bitmap_label.h"
#include "engine/font_cache.h"
#include "engine/label.h"
#include "render_test_env.h"

using namespace rendertest;
using engine::Vec2;

namespace {

// Labels are placed in an otherwise black scene, rendered, and judged by where lit pixels fall and
// in which colour, since the exact glyph shapes depend on the font library. The TrueType tests
// first ask here whether the fallback font can be opened and skip themselves if not. The
// bitmap-font tests need no such check: they generate the glyph page themselves, or leave it out
// on purpose, and probe the middle of each glyph's quad.
bool fallbackFontPresent() {
    std::FILE* f = std::fopen(engine::FontCache::kFallbackFont, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Lit pixels inside and outside a design rectangle.
struct Coverage {
    // The two counts together are all lit pixels of the image, whichever box was asked about.
    int inside = 0, outside = 0;
    bool otherHue = false;  // a lit pixel inside that is not a shade of `hue`
};

// Treats whatever is not pure black as lit, so it suits only scenes without a backdrop.
Coverage coverage(const engine::Image& img, const engine::Rect& box, Rgb hue) {
    Coverage c;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgb p = pixelAt(img, x, y);
            if (p == kBlack) continue;
            // Takes the pixel's centre and turns the y axis over, since image rows run down and
            // design y runs up: in a 480-high image row 0 becomes 479.5 and row 479 becomes 0.5.
            const float dx = static_cast<float>(x) + 0.5f, dy = static_cast<float>(img.height() - y) - 0.5f;
            if (!box.contains(Vec2(dx, dy))) {
                ++c.outside;
                continue;
            }
            ++c.inside;
            // A channel that is zero in the hue must be zero in the pixel. Brightness is left
            // open, because smoothed glyph edges are darker shades of the colour.
            if ((hue.r == 0 && p.r) || (hue.g == 0 && p.g) || (hue.b == 0 && p.b)) c.otherHue = true;
        }
    }
    return c;
}

}  // namespace

TEST_F(RenderTest, LabelsDrawTheirLinesInsideTheirBoxInTheirColour) {
    if (!fallbackFontPresent()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    engine::Label* one = engine::Label::create("Hello", "", 32);
    one->setPosition(200, 300);
    one->setColor(engine::Color3(255, 0, 0));
    scene->addChild(one);
    engine::Label* two = engine::Label::create("one\ntwo", "Arial", 24);
    two->setPosition(500, 200);
    two->setColor(engine::Color3(0, 255, 0));
    two->setRotation(30);
    scene->addChild(two);

    engine::Image frame = render();
    // Inside plus outside is the total for the whole frame. The equation further down uses it: if
    // the red and green boxes together account for that total, nothing was drawn elsewhere.
    Coverage red = coverage(frame, one->boundingBox(), kRed);
    EXPECT_GT(red.inside, 150) << "the glyphs are drawn";
    EXPECT_FALSE(red.otherHue) << "in the label's colour only";
    // The turned label's box, and nothing of either label outside both boxes.
    Coverage green = coverage(frame, two->boundingBox(), kGreen);
    EXPECT_GT(green.inside, 150);
    EXPECT_FALSE(green.otherHue);
    // All that is lit lies in one of the two boxes.
    EXPECT_EQ(red.inside + red.outside, red.inside + green.inside);

    // Both lines of the second label: lit pixels above and below its middle.
    const engine::Affine toWorld = two->toWorldTransform();
    int upper = 0, lower = 0;
    const engine::Size s = two->contentSize();
    // Walks the label in its own coordinates and maps each point to the frame, because after the
    // 30 degree turn the two lines no longer separate by screen rows. Points may share a pixel, so
    // the counts are only held against low limits.
    for (float ly = 0; ly < s.height; ly += 1.f) {
        for (float lx = 0; lx < s.width; lx += 1.f) {
            Vec2 w = toWorld.apply(Vec2(lx, ly));
            if (!(designPixel(frame, static_cast<int>(w.x), static_cast<int>(w.y)) == kBlack))
                (ly > s.height / 2 ? upper : lower)++;
        }
    }
    EXPECT_GT(upper, 30);
    EXPECT_GT(lower, 30);
}

TEST_F(RenderTest, BitmapLabelsDrawEveryGlyphFromItsPage) {
    // The fixture font's page: the glyph "1" (x 10..15) yellow, "0" (x 0..9) red.
    addImage("text/digits.png", makeImage(128, 64, [](int x, int y) {
                 if (y >= 14) return engine::Color4(0, 0, 0, 0);
                 if (x < 9) return engine::Color4(255, 0, 0, 255);
                 if (x >= 10 && x < 15) return engine::Color4(255, 255, 0, 255);
                 return engine::Color4(0, 0, 0, 0);
             }));
    engine::BitmapLabel* label = engine::BitmapLabel::create("10", "text/digits.fnt");
    label->setAnchor(Vec2(0, 0));
    label->setPosition(300, 300);
    scene->addChild(label);
    // Checked first because the code below reads the quads by index.
    ASSERT_EQ(label->quads().size(), 2u);

    engine::Image frame = render();
    for (const engine::GlyphQuad& q : label->quads()) {
        // The quads are relative to the label. With its anchor at (0, 0) and no scale, adding the
        // position 300 gives design coordinates.
        const Vec2 mid(300 + q.dest.midX(), 300 + q.dest.midY());
        EXPECT_EQ(designPixel(frame, static_cast<int>(mid.x), static_cast<int>(mid.y)),
                  q.codePoint == U'1' ? kYellow : kRed)
            << "glyph " << static_cast<int>(q.codePoint);
    }
    // Tinted by the label's colour.
    label->setColor(engine::Color3(0, 255, 255));
    frame = render();
    // The first quad is the "1", yellow on the page. Multiplied by cyan, (255, 255, 0) keeps only
    // the green channel.
    const engine::GlyphQuad& one = label->quads()[0];
    EXPECT_EQ(
        designPixel(frame, static_cast<int>(300 + one.dest.midX()), static_cast<int>(300 + one.dest.midY())),
        kGreen);
}

TEST_F(RenderTest, ABitmapLabelWithoutItsPageShowsPlaceholderGlyphsAndSaysSoOnce) {
    logs.clear();
    engine::BitmapLabel* label = engine::BitmapLabel::create("10", "text/digits.fnt");
    label->setAnchor(Vec2(0, 0));
    label->setPosition(300, 300);
    scene->addChild(label);
    // Draws once without looking, so that a warning repeated on each frame, or for each of the two
    // glyphs, would bring the count above one.
    render();
    engine::Image frame = render();
    const engine::GlyphQuad& q = label->quads()[0];
    const Rgb p =
        designPixel(frame, static_cast<int>(300 + q.dest.midX()), static_cast<int>(300 + q.dest.midY()));
    EXPECT_TRUE(p.g == 0 && p.r > 90 && p.r == p.b) << p;
    EXPECT_EQ(logs.count("text/digits.png"), 1u);
}

TEST_F(RenderTest, RenderedTextLinesAreDroppedOnceNothingDrawsThem) {
    if (!fallbackFontPresent()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    engine::Label* counter = engine::Label::create("0", "", 20);
    counter->setPosition(100, 100);
    scene->addChild(counter);
    // Nearly every pass draws a new text, 300 different ones in all. The limit afterwards allows
    // one line for each frame of the keeping period and one more, so it proves something only
    // while that period is well below 300 frames.
    for (int i = 0; i < 300; ++i) {
        counter->setString(std::to_string(i));
        render();
    }
    // A counter changing every frame keeps only its recent lines.
    EXPECT_LE(renderer->stats().textTextures, engine::Renderer::kTextKeepFrames + 1);
    counter->removeFromParent();
    // The counter is i = 0 up to and including kTextKeepFrames + 1, so this renders
    // kTextKeepFrames + 2 empty frames. Lines age by frames drawn, so without these renders the
    // last ones would still be held.
    for (uint64_t i = 0; i <= engine::Renderer::kTextKeepFrames + 1; ++i) render();
    EXPECT_EQ(renderer->stats().textTextures, 0u);
}
