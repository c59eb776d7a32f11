// The span blitter's runs of texels and blends: the portable build (the plain
// instruction set, as a phone's) and the wide one (AVX2 where the processor
// has it) draw the very same bytes, and both draw what the blend of
// render/span_blitter.h gives, over awkward spans: every length up to two
// groups of eight and a bit, groups all clear, all opaque or mixed, tinted,
// faded or neither, read in place, scaled or turned.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/span_blitter.h"

using engine::Color4;
using engine::PixelBox;
using engine::SpanBlitter;
using engine::TexelMap;
using engine::Texture;
using engine::Vec2;

namespace {

// What the picture's alphas are along the span.
enum class Alphas {
    Clear,   // all 0: the frame shows through
    Opaque,  // all 255: the picture covers it
    Soft,    // anything from 0 to 255
    Edged,   // eight clear, eight opaque, then soft: a soft sprite's row
};

// How the span finds its texels.
enum class Reading {
    InPlace,  // one texel a pixel along the picture's row
    Scaled,   // three texels for every four pixels
    Turned,   // stepping across rows too
};

struct RunCase {
    int length;
    Alphas alphas;
    Reading reading;
    Color4 tint;
};

const char* nameOf(Alphas a) {
    switch (a) {
        case Alphas::Clear:
            return "clear";
        case Alphas::Opaque:
            return "opaque";
        case Alphas::Soft:
            return "soft";
        case Alphas::Edged:
            return "edged";
    }
    return "?";
}

const char* nameOf(Reading r) {
    switch (r) {
        case Reading::InPlace:
            return "inPlace";
        case Reading::Scaled:
            return "scaled";
        case Reading::Turned:
            return "turned";
    }
    return "?";
}

std::string tintName(Color4 t) {
    if (t.r == 255 && t.g == 255 && t.b == 255) return t.a == 255 ? "untinted" : "faded";
    return t.a == 255 ? "tinted" : "tintedAndFaded";
}

std::string caseName(const RunCase& c) {
    return std::to_string(c.length) + "_" + nameOf(c.alphas) + "_" + nameOf(c.reading) + "_" +
           tintName(c.tint);
}

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << caseName(c);
}

std::vector<RunCase> allCases() {
    const Color4 tints[] = {Color4(255, 255, 255, 255), Color4(255, 200, 120, 255), Color4(200, 255, 90, 160),
                            Color4(255, 255, 255, 128)};
    std::vector<RunCase> cases;
    for (int length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 40, 67})
        for (Alphas alphas : {Alphas::Clear, Alphas::Opaque, Alphas::Soft, Alphas::Edged})
            for (Reading reading : {Reading::InPlace, Reading::Scaled, Reading::Turned})
                for (Color4 tint : tints) cases.push_back(RunCase{length, alphas, reading, tint});
    return cases;
}

constexpr int kFrameWidth = 96, kFrameHeight = 3;
constexpr int kSpanX = 5, kSpanY = 1;  // off the frame's edge and off any vector's boundary
constexpr int kPictureSide = 80;

uint32_t nextRandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

Texture makePicture(Alphas alphas) {
    Texture t;
    t.width = t.height = kPictureSide;
    t.argb.resize(static_cast<std::size_t>(kPictureSide * kPictureSide));
    uint32_t seed = 7;
    t.opaque = alphas == Alphas::Opaque;
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            uint32_t a = nextRandom(seed) & 0xFF;
            if (alphas == Alphas::Clear || (alphas == Alphas::Edged && x < 8)) a = 0;
            if (alphas == Alphas::Opaque || (alphas == Alphas::Edged && x >= 8 && x < 16)) a = 255;
            t.argb[static_cast<std::size_t>(y * kPictureSide + x)] = a << 24 | (nextRandom(seed) & 0xFFFFFF);
        }
    }
    return t;
}

// The frame under the span: opaque, every pixel its own colour.
std::vector<uint32_t> makeFrame() {
    std::vector<uint32_t> frame(static_cast<std::size_t>(kFrameWidth * kFrameHeight));
    uint32_t seed = 99;
    for (uint32_t& p : frame) p = 0xFF000000u | (nextRandom(seed) & 0xFFFFFF);
    return frame;
}

TexelMap mapFor(Reading reading) {
    // Pixel (kSpanX + k + 0.5, kSpanY + 0.5) finds texel (1 + k + 0.5, 2 + 0.5) when in place.
    TexelMap m;
    m.dudx = reading == Reading::InPlace ? 1.0 : reading == Reading::Scaled ? 0.75 : 0.6;
    m.dvdx = reading == Reading::Turned ? 0.3 : 0.0;
    m.dudy = reading == Reading::Turned ? -0.3 : 0.0;
    m.dvdy = 1.0;
    m.u = 1.0 - kSpanX * m.dudx - kSpanY * m.dudy;
    m.v = 2.0 - kSpanX * m.dvdx - kSpanY * m.dvdy;
    return m;
}

std::vector<uint32_t> drawSpan(const RunCase& c, const Texture& picture, bool portable) {
    std::vector<uint32_t> frame = makeFrame();
    engine::keepBlendRunsPortable(portable);
    SpanBlitter blitter(frame.data(), kFrameWidth, kFrameHeight);
    const float x0 = kSpanX, x1 = static_cast<float>(kSpanX + c.length), y0 = kSpanY, y1 = kSpanY + 1;
    const Vec2 corners[4] = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
    blitter.drawPolygon(corners, 4, PixelBox{0, 0, kFrameWidth, kFrameHeight}, picture,
                        PixelBox{0, 0, kPictureSide, kPictureSide}, mapFor(c.reading), c.tint);
    engine::keepBlendRunsPortable(false);
    return frame;
}

// The blend as render/span_blitter.h states it, every division truncating.
uint32_t blended(uint32_t texel, uint32_t under, Color4 t) {
    const uint32_t alpha = (texel >> 24) * t.a / 255;
    auto channel = [&](int shift, uint32_t tint) {
        const uint32_t c = (texel >> shift & 0xFF) * tint / 255, d = under >> shift & 0xFF;
        return (c * alpha / 255 + d * (255 - alpha) / 255) << shift;
    };
    return 0xFF000000u | channel(16, t.r) | channel(8, t.g) | channel(0, t.b);
}

}  // namespace

std::vector<RunCase> casesReadInPlace() {
    std::vector<RunCase> cases;
    for (const RunCase& c : allCases())
        if (c.reading == Reading::InPlace) cases.push_back(c);
    return cases;
}

class BlendRunsOfBothBuilds : public ::testing::TestWithParam<RunCase> {};

TEST_P(BlendRunsOfBothBuilds, DrawTheSameBytes) {
    const RunCase& c = GetParam();
    const Texture picture = makePicture(c.alphas);
    EXPECT_EQ(drawSpan(c, picture, true), drawSpan(c, picture, false));
}

INSTANTIATE_TEST_SUITE_P(Render, BlendRunsOfBothBuilds, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return caseName(info.param); });

class BlendRunsReadInPlace : public ::testing::TestWithParam<RunCase> {};

TEST_P(BlendRunsReadInPlace, DrawTheBlendOfEachTexelOverTheFrame) {
    const RunCase& c = GetParam();
    const Texture picture = makePicture(c.alphas);
    std::vector<uint32_t> expected = makeFrame();
    for (int k = 0; k < c.length; ++k) {
        uint32_t& p = expected[static_cast<std::size_t>(kSpanY * kFrameWidth + kSpanX + k)];
        p = blended(picture.argb[static_cast<std::size_t>(2 * kPictureSide + 1 + k)], p, c.tint);
    }
    for (bool portable : {true, false}) {
        SCOPED_TRACE(portable ? "portable" : "wide");
        EXPECT_EQ(drawSpan(c, picture, portable), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Render, BlendRunsReadInPlace, ::testing::ValuesIn(casesReadInPlace()),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return caseName(info.param); });
