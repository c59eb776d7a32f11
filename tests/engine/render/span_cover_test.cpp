// Which pixels a polygon covers: cut into pieces that share edges, the pieces
// cover exactly the pixels the whole covers, each of them once, however the
// corners fall on rows and pixel centres. (A gap or a double row where two
// pieces meet shows at once in a mesh or a nine-slice sprite.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/span_blitter.h"

using engine::Vec2;

namespace {

constexpr int kWidth = 34, kHeight = 28;

struct CoverCase {
    const char* name;
    std::vector<Vec2> corners;  // convex, in order round the polygon
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Vec2> turnedSquare(Vec2 centre, float half, float degrees) {
    const float rad = degrees * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
    std::vector<Vec2> corners;
    for (Vec2 d : {Vec2(-half, -half), Vec2(half, -half), Vec2(half, half), Vec2(-half, half)})
        corners.push_back(Vec2(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c));
    return corners;
}

// Which pixels the polygon covers: 1 where it drew, 0 elsewhere.
std::vector<int> coverOf(const std::vector<Vec2>& corners) {
    std::vector<uint32_t> frame(static_cast<std::size_t>(kWidth * kHeight), 0xFF000000u);
    engine::Texture white;
    white.width = white.height = 1;
    white.opaque = true;
    white.argb.assign(1, 0xFFFFFFFFu);
    engine::SpanBlitter blitter(frame.data(), kWidth, kHeight);
    blitter.drawPolygon(corners.data(), static_cast<int>(corners.size()),
                        engine::PixelBox{0, 0, kWidth, kHeight}, white, engine::PixelBox{0, 0, 1, 1},
                        engine::TexelMap{}, engine::Color4(255, 255, 255, 255));
    std::vector<int> cover(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) cover[i] = frame[i] == 0xFFFFFFFFu ? 1 : 0;
    return cover;
}

// How many of the pieces cover each pixel.
std::vector<int> coverOfPieces(const std::vector<std::vector<Vec2>>& pieces) {
    std::vector<int> total(static_cast<std::size_t>(kWidth * kHeight), 0);
    for (const auto& piece : pieces) {
        const std::vector<int> cover = coverOf(piece);
        for (std::size_t i = 0; i < total.size(); ++i) total[i] += cover[i];
    }
    return total;
}

}  // namespace

class SpanCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(SpanCover, TrianglesFannedFromACornerCoverTheWholeOnce) {
    const std::vector<Vec2>& c = GetParam().corners;
    std::vector<std::vector<Vec2>> pieces;
    for (std::size_t i = 1; i + 1 < c.size(); ++i) pieces.push_back({c[0], c[i], c[i + 1]});
    const std::vector<int> whole = coverOf(c);
    EXPECT_GT(std::count(whole.begin(), whole.end(), 1), 0);
    EXPECT_EQ(coverOfPieces(pieces), whole);
}

TEST_P(SpanCover, TrianglesFannedFromAnInnerPointCoverTheWholeOnce) {
    const std::vector<Vec2>& c = GetParam().corners;
    // An inner point off every row centre and pixel centre the corners use.
    Vec2 inner(0, 0);
    for (const Vec2& p : c) inner = Vec2(inner.x + p.x, inner.y + p.y);
    inner = Vec2(inner.x / c.size() + 0.13f, inner.y / c.size() + 0.07f);
    std::vector<std::vector<Vec2>> pieces;
    for (std::size_t i = 0; i < c.size(); ++i) pieces.push_back({inner, c[i], c[(i + 1) % c.size()]});
    EXPECT_EQ(coverOfPieces(pieces), coverOf(c));
}

INSTANTIATE_TEST_SUITE_P(
    Render, SpanCover,
    ::testing::Values(
        // Corners on row centres: a row there is the first of one piece and not of the other.
        CoverCase{"uprightWithCornersOnRowCentres",
                  {Vec2(3.3f, 2.5f), Vec2(20.7f, 2.5f), Vec2(20.7f, 11.5f), Vec2(3.3f, 11.5f)}},
        CoverCase{"uprightOnWholePixels", {Vec2(4, 4), Vec2(30, 4), Vec2(30, 24), Vec2(4, 24)}},
        CoverCase{"diamondWithCornersOnPixelCentres",
                  {Vec2(16.5f, 1.5f), Vec2(28.5f, 12.5f), Vec2(16.5f, 23.5f), Vec2(4.5f, 12.5f)}},
        CoverCase{"turnedByThirtyDegrees", turnedSquare(Vec2(16.2f, 13.7f), 9.f, 30.f)},
        CoverCase{"turnedByAHair", turnedSquare(Vec2(17.f, 14.f), 11.f, 0.4f)},
        CoverCase{"thinSliver", {Vec2(2, 3.5f), Vec2(31, 4.1f), Vec2(31, 4.6f), Vec2(2, 4.0f)}},
        CoverCase{"leaningTrapezoid",
                  {Vec2(8.25f, 3.75f), Vec2(22.5f, 3.75f), Vec2(29.9f, 20.5f), Vec2(1.1f, 20.5f)}},
        CoverCase{"hexagonCrossingTheFrameEdge",
                  {Vec2(-4.f, 10.f), Vec2(6.f, -3.f), Vec2(26.f, -3.f), Vec2(38.f, 10.f), Vec2(26.f, 31.f),
                   Vec2(6.f, 31.f)}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });
