/*
 * Checks how a nine-part sprite maps rectangles of its image to rectangles of its node. Corners
 * keep their size while the middle row and column take up what remains. Patches run row by row
 * from the top left, so index is row * 3 + col; sources count y downwards and destinations
 * upwards. Images come from written files or are put straight into the shared caches, from which
 * the sprite fetches them by name.
 */
#include "engine/scale9_sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "sheet_test_env.h"

using namespace engine;

using Scale9SpriteTest = SheetTest;

namespace {

// Gathers the destinations in patch order, so a whole layout compares as one value.
std::array<Rect, 9> dests(const Scale9Sprite& s) {
    std::array<Rect, 9> out;
    for (std::size_t i = 0; i < 9; ++i) out[i] = s.patches()[i].dest;
    return out;
}

}  // namespace

TEST_F(Scale9SpriteTest, DefaultInsetsAreThirdsAndOnlyTheMiddleStretches) {
    writePng("gfx/whiteDot.png", solid(30, 30, 0xFFFFFFFF));
    Scale9Sprite* s = Scale9Sprite::create("gfx/whiteDot.png", Rect(), Size(300, 30));
    EXPECT_EQ(s->contentSize(), Size(300, 30));
    // An empty inset rectangle means thirds: 30 / 3 = 10. At width 300 the two side columns keep
    // 10 each and the middle gets 280; at height 30 nothing stretches vertically.
    EXPECT_EQ(s->effectiveCapInsets(), Rect(10, 10, 10, 10));
    // Rows from the top; node space is y up.
    const std::array<Rect, 9> expected = {
        Rect(0, 20, 10, 10), Rect(10, 20, 280, 10), Rect(290, 20, 10, 10),
        Rect(0, 10, 10, 10), Rect(10, 10, 280, 10), Rect(290, 10, 10, 10),
        Rect(0, 0, 10, 10),  Rect(10, 0, 280, 10),  Rect(290, 0, 10, 10),
    };
    EXPECT_EQ(dests(*s), expected);
    EXPECT_EQ(s->patches()[0].source, Rect(0, 0, 10, 10));
    EXPECT_EQ(s->patches()[5].source, Rect(20, 10, 10, 10));
    // Patch 7 is the bottom middle: y = 20 in the image but y = 0 in the node, as the axes run
    // opposite ways.
    EXPECT_EQ(s->patches()[7].source, Rect(10, 20, 10, 10));

    // The size is the image's own until one is given; setContentSize is the same as a preferred size.
    s->setPreferredSize(Size());
    EXPECT_EQ(s->contentSize(), Size(30, 30));
    s->setContentSize(Size(40, 50));
    EXPECT_EQ(s->preferredSize(), Size(40, 50));
    // 40 - 10 - 10 = 20 wide and 50 - 10 - 10 = 30 tall.
    EXPECT_EQ(s->patches()[4].dest, Rect(10, 10, 20, 30));
}

TEST_F(Scale9SpriteTest, CustomInsetsAreClampedToTheImageAndCornersShrinkWhenTooBig) {
    writePng("btn.png", solid(20, 12, 0xFFFFFFFF));
    // The asked width of 100 is cut to 20 - 4 = 16. Vertically 2 + 6 leaves 4 rows for the bottom
    // strip, which is why the centre starts at y = 4 below.
    Scale9Sprite* s = Scale9Sprite::create("btn.png", Rect(4, 2, 100, 6), Size(60, 12));
    // The centre runs to the right edge: no right column.
    EXPECT_EQ(s->effectiveCapInsets(), Rect(4, 2, 16, 6));
    EXPECT_EQ(s->patches()[2].dest.size.width, 0.f);
    EXPECT_EQ(s->patches()[4].dest, Rect(4, 4, 56, 6));

    // Smaller than the corners: they shrink in proportion and never overlap.
    s->setCapInsets(Rect(6, 3, 8, 6));  // corners 6 + 6 wide, 3 + 3 tall
    s->setPreferredSize(Size(6, 3));
    // Corners need 12 x 6 but have 6 x 3, so both axes scale by a half: 6 x 3 becomes 3 x 1.5, and
    // the centre has no room left.
    EXPECT_EQ(s->patches()[0].dest, Rect(0, 1.5f, 3, 1.5f));
    EXPECT_EQ(s->patches()[8].dest, Rect(3, 0, 3, 1.5f));
    EXPECT_EQ(s->patches()[4].dest.size, Size(0, 0));
    for (const auto& p : s->patches()) {
        EXPECT_GE(p.dest.size.width, 0.f);
        EXPECT_LE(p.dest.maxX(), 6.f);
        EXPECT_LE(p.dest.maxY(), 3.f);
    }
}

// The nine parts of a 6x9 picture (two columns and three rows each) are
// coloured apart; the texture holds the picture at (5, 7), upright or turned
// clockwise. Each patch's source must sample its own colour.
class Scale9SourceTest : public SheetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Scale9SourceTest, PatchesSampleTheirOwnPartOfTheFrame) {
    const bool rotated = GetParam();
    const int w = 6, h = 9, ox = 5, oy = 7;
    // The part number plus one goes into the top four bits. At u = 4, v = 3 that is 1 + 3 + 2 = 6,
    // giving 0x600000FF. No part gets zero, so sampling the blank surroundings would not match.
    auto colour = [](int u, int v) { return 0x10000000u * (1 + (v / 3) * 3 + u / 2) | 0xFFu; };
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            // Clockwise: the picture's top row becomes the region's right column.
            int tx = rotated ? ox + (h - 1 - v) : ox + u;
            int ty = rotated ? oy + u : oy + v;
            uint32_t c = colour(u, v);
            std::size_t i = (static_cast<std::size_t>(ty) * 32 + tx) * 4;
            px[i] = static_cast<uint8_t>(c >> 24);
            px[i + 3] = 0xFF;
        }
    }
    auto texture = std::make_shared<Image>(32, 32, std::move(px));
    // Added under the frame's texture name beforehand, so no file is needed.
    TextureCache::instance().add("nine.png", texture);
    // The rectangle gives the size of the upright picture even when rotated; the flag says that
    // width and height are swapped in the texture.
    SpriteFrameCache::instance().addFrame(
        "nine", SpriteFrame("nine.png", Rect(ox, oy, w, h), rotated, Vec2(), Size(w, h)));

    // These insets cut the picture into cells of 2 x 3, the same cells the colours follow.
    Scale9Sprite* s = Scale9Sprite::createWithFrameName("nine", Rect(2, 3, 2, 3), Size(60, 90));
    ASSERT_EQ(s->texture(), texture);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Scale9Patch& p = s->patches()[static_cast<std::size_t>(row * 3 + col)];
            EXPECT_EQ(p.source.size, rotated ? Size(3, 2) : Size(2, 3));
            uint32_t expected = colour(col * 2, row * 3);
            // Samples near the middle of the source. Upright, patch 0 is (5, 7, 2, 3), its middle
            // (6, 8.5), so texel (6, 8) is read, well inside the first part.
            int sx = static_cast<int>(std::floor(p.source.midX()));
            int sy = static_cast<int>(std::floor(p.source.midY()));
            // The mask compares red and alpha, the two channels the loop above fills.
            EXPECT_EQ(texture->pixel(sx, sy) & 0xFF0000FFu, expected) << "row " << row << " col " << col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, Scale9SourceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Rotated" : "Upright";
                         });

TEST_F(Scale9SpriteTest, MissingImageOrFrameGivesAWorkingPlaceholder) {
    LogCapture log;
    Scale9Sprite* file = Scale9Sprite::create("gfx/absent.png", Rect(), Size(300, 30));
    // With no size given the placeholder takes its default; the sprite before it keeps the size it
    // was asked for.
    Scale9Sprite* frame = Scale9Sprite::createWithFrameName("absent-frame");
    EXPECT_TRUE(file->isPlaceholder());
    EXPECT_EQ(file->contentSize(), Size(300, 30));
    EXPECT_EQ(frame->contentSize(), Sprite::kPlaceholderSize);
    // Empty destinations mean there is nothing to draw, yet all the patches exist and can be
    // walked.
    for (const auto& p : file->patches()) EXPECT_EQ(p.dest.size, Size());
    EXPECT_EQ(log.errors(), 2u);
    file->setPreferredSize(Size(10, 10));
    EXPECT_EQ(file->contentSize(), Size(10, 10));
}
