/*
 * Checks that PNG files of many layouts decode to the same RGBA pixels, that encoding loses
 * nothing, and that damaged files are refused. The tests build their files with helper functions
 * instead of loading fixtures, so the header, checksums and data can each be set or broken
 * separately. A decode gives an image or null, with a reason when an error string is passed.
 * Memory decoding needs no engine; file access goes through the file utilities and so needs a
 * running one.
 */
#include "engine/image.h"

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "png_builder.h"
#include "temp_dir.h"

using engine::FileUtils;
using engine::Image;
using namespace enginetest;

namespace {

// The fixed seed gives the same picture each time, so a failure can be repeated. The alpha bytes
// are random too.
Image randomImage(int w, int h, uint64_t seed) {
    engine::SeededRandom rng(seed);
    // The width is cast before multiplying, so the byte count is worked out in size_t and not in
    // int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (auto& b : px) b = static_cast<uint8_t>(rng.nextU32());
    return Image(w, h, std::move(px));
}

// A 3x2 picture given as 0xRRGGBBAA, row by row from the top.
const uint32_t kExpected[6] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF, 0x000000FF, 0x808080FF};

// Takes each colour apart into samples: 0x808080FF becomes 128, 128, 128 and, with alpha, 255.
// Without alpha the fourth sample is left out, as an RGB file has none.
std::vector<std::vector<uint16_t>> rgbaSamples(bool alpha) {
    std::vector<std::vector<uint16_t>> out;
    for (uint32_t c : kExpected) {
        std::vector<uint16_t> px{static_cast<uint16_t>(c >> 24), static_cast<uint16_t>((c >> 16) & 0xFF),
                                 static_cast<uint16_t>((c >> 8) & 0xFF)};
        if (alpha) px.push_back(static_cast<uint16_t>(c & 0xFF));
        out.push_back(px);
    }
    return out;
}

TEST(Image, EncodeThenDecodeGivesBackEveryPixel) {
    // Odd sides that differ from each other would show up swapped dimensions or rows padded to a
    // round length.
    const Image original = randomImage(37, 23, 5);
    std::vector<uint8_t> png = original.encodePng();
    ASSERT_FALSE(png.empty());
    std::string error;
    auto decoded = Image::decodePng(png.data(), png.size(), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 37);
    EXPECT_EQ(decoded->height(), 23);
    // Colours under low alpha must survive as well, so the pixels can't be multiplied by alpha on
    // the way.
    EXPECT_TRUE(decoded->pixels() == original.pixels());
}

TEST(Image, EveryPngLayoutBecomesRgba) {
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<uint32_t> expected;
    };
    std::vector<Case> cases;
    {
        PngSpec s;
        s.width = 3, s.height = 2, s.colorType = 6, s.pixels = rgbaSamples(true);
        // Row 1, column 2, the last pixel: its expected value changes from 0x808080FF to
        // 0x80808040.
        s.pixels[5][3] = 0x40;  // one translucent pixel
        cases.push_back(
            {"rgba", s, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF, 0x000000FF, 0x80808040}});
        PngSpec interlaced = s;
        interlaced.interlaced = true;
        // Interlacing changes the order of the pixels in the file, not the picture, so the
        // previous case's result is reused. It is copied into the new case before push_back can
        // move the vector.
        cases.push_back({"rgba interlaced", interlaced, cases.back().expected});
    }
    {
        PngSpec s;
        s.width = 3, s.height = 2, s.colorType = 2, s.pixels = rgbaSamples(false);
        cases.push_back({"rgb", s, std::vector<uint32_t>(kExpected, kExpected + 6)});
        PngSpec deep = s;
        deep.depth = 16;
        // Multiplying by 257 repeats the byte in both halves: 0x80 becomes 0x8080 and 255 becomes
        // 65535. Going back to 8 bits then gives exactly the old values.
        for (auto& px : deep.pixels)
            for (auto& v : px) v = static_cast<uint16_t>(v * 257);
        cases.push_back({"rgb 16-bit", deep, std::vector<uint32_t>(kExpected, kExpected + 6)});
    }
    {
        PngSpec s;
        s.width = 3, s.height = 2, s.colorType = 0;
        s.pixels = {{0}, {255}, {128}, {64}, {0}, {255}};
        cases.push_back(
            {"gray", s, {0x000000FF, 0xFFFFFFFF, 0x808080FF, 0x404040FF, 0x000000FF, 0xFFFFFFFF}});
        PngSpec bits = s;
        bits.depth = 1;
        // With one bit per sample, 1 is the brightest value and must be stretched to 255, not kept
        // as 1.
        bits.pixels = {{0}, {1}, {1}, {1}, {0}, {0}};
        cases.push_back(
            {"gray 1-bit", bits, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF, 0x000000FF}});
        PngSpec alpha = s;
        alpha.colorType = 4;
        // The second pixel is white with alpha 0 and must come out as 0xFFFFFF00. The colour is
        // kept although nothing of it shows.
        alpha.pixels = {{0, 255}, {255, 0}, {128, 128}, {64, 255}, {0, 255}, {255, 255}};
        cases.push_back(
            {"gray alpha", alpha, {0x000000FF, 0xFFFFFF00, 0x80808080, 0x404040FF, 0x000000FF, 0xFFFFFFFF}});
    }
    {
        PngSpec s;
        s.width = 3, s.height = 2, s.colorType = 3;
        // Three entries of three bytes each: red, green and blue. The pixels are indexes into
        // them.
        s.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
        s.pixels = {{0}, {1}, {2}, {2}, {1}, {0}};
        cases.push_back(
            {"palette", s, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x0000FFFF, 0x00FF00FF, 0xFF0000FF}});
        PngSpec trns = s;
        // The list is shorter than the palette, and an entry it doesn't reach counts as opaque.
        trns.transparency = {0, 128};  // entry 0 clear, entry 1 half, entry 2 opaque
        cases.push_back({"palette with transparency",
                         trns,
                         {0xFF000000, 0x00FF0080, 0x0000FFFF, 0x0000FFFF, 0x00FF0080, 0xFF000000}});
        PngSpec four = s;
        four.depth = 4;
        // The last case at this point is the transparent one, so size() - 2 picks the plain
        // palette case before it. Four-bit indexes must give the same colours.
        cases.push_back({"palette 4-bit", four, cases[cases.size() - 2].expected});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes png = buildPng(c.spec);
        std::string error;
        auto img = Image::decodePng(png.data(), png.size(), &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->width(), 3);
        ASSERT_EQ(img->height(), 2);
        // The index runs row by row: i = 4 is column 4 % 3 = 1 in row 4 / 3 = 1.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(img->pixel(i % 3, i / 3), c.expected[static_cast<size_t>(i)]) << "pixel " << i;
    }
}

TEST(Image, BrokenOrHostileFilesAreRefused) {
    PngSpec small;
    small.width = 2, small.height = 2, small.pixels.assign(4, {1, 2, 3, 4});
    // Builds a file around a chosen header. The checksum is right unless a case asks otherwise, so
    // the refusal is due to the sizes or the data and not to the checksum.
    auto withHeader = [](uint32_t w, uint32_t h, const Bytes& idat, bool goodCrc = true) {
        Bytes out = pngSignature();
        putChunk(out, "IHDR", ihdr(w, h, 8, 6, false), goodCrc);
        putChunk(out, "IDAT", idat);
        putChunk(out, "IEND", {});
        return out;
    };
    // A 2x2 RGBA picture needs 2 rows of 1 filter byte + 8 bytes, 18 in all, so 20 bytes would do
    // for that. An 8000x8000 one needs 8000 * 32,001, about 256 million, and must be refused.
    const Bytes tinyIdat = zlibStored(Bytes(20, 0));
    struct Case {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", pngSignature()},
        {"bad header checksum", withHeader(2, 2, zlibStored(rawImageData(small)), false)},
        {"zero width", withHeader(0, 2, tinyIdat)},
        {"wider than allowed", withHeader(Image::kMaxSide + 1, 1, tinyIdat)},
        {"huge picture in a tiny file", withHeader(8000, 8000, tinyIdat)},
        {"too little image data", withHeader(2, 2, zlibStored(Bytes(10, 0)))},
        {"image data that is not zlib", withHeader(2, 2, Bytes(40, 0xAB))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Image::decodePng(c.data.data(), c.data.size(), &error), nullptr);
        // Null alone isn't enough: the caller must also be told why.
        EXPECT_FALSE(error.empty());
    }
    // A null pointer is refused even with a length of 100, and the error string may be left out.
    EXPECT_EQ(Image::decodePng(nullptr, 100), nullptr);
}

TEST(Image, EveryTruncationOfAFileIsRefused) {
    for (bool interlaced : {false, true}) {
        PngSpec s;
        s.width = 5, s.height = 4, s.interlaced = interlaced, s.pixels.assign(20, {9, 8, 7, 6});
        const Bytes png = buildPng(s);
        // The whole file must decode first, or the refusals below would prove nothing about the
        // cuts.
        ASSERT_TRUE(Image::decodePng(png.data(), png.size()));
        // Starts with the empty file and stops one byte short of the whole. The last cuts fall in
        // the closing chunk, so a file whose pixels are all there is still refused when its end
        // isn't.
        for (size_t len = 0; len < png.size(); ++len) {
            // A copy of exactly `len` bytes, so a read past the end is caught by the sanitizer.
            Bytes cut(png.begin(), png.begin() + static_cast<long>(len));
            EXPECT_EQ(Image::decodePng(cut.data(), cut.size()), nullptr) << "cut at " << len;
        }
    }
}

TEST(Image, RandomlyDamagedFilesNeverCrash) {
    const Bytes png = randomImage(16, 16, 9).encodePng();
    // A fixed seed makes the 3000 damaged files the same in each run, so a crash can be repeated.
    engine::SeededRandom rng(1234);
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = png;
        int flips = rng.nextInt(1, 8);
        // Flips one random bit per turn. Two turns can hit the same bit and cancel out, so a file
        // may come through undamaged.
        for (int i = 0; i < flips; ++i)
            damaged[static_cast<size_t>(rng.nextInt(0, static_cast<int>(damaged.size()) - 1))] ^=
                static_cast<uint8_t>(1u << rng.nextInt(0, 7));
        auto img = Image::decodePng(damaged.data(), damaged.size());
        // Either result is accepted. When an image does come back, its buffer must match its size,
        // since pixel reads depend on that.
        if (img) {
            EXPECT_EQ(img->pixels().size(), static_cast<size_t>(img->width()) * img->height() * 4);
        }
    }
}

TEST(Image, WritePngAndDecodeFileGoThroughFileUtils) {
    TempDir dir;
    // writePng and decodeFile use FileUtils::instance(), so an engine has to be running before the
    // directories are set.
    engine::Runtime run;
    FileUtils::instance().setWritableDirectory(dir.path());
    // The same directory is writable and searched. That is why the name written by writePng is
    // found again by decodeFile.
    FileUtils::instance().setSearchPaths({dir.path()});
    const Image original = randomImage(8, 8, 77);
    ASSERT_TRUE(original.writePng("snap.png"));  // relative: into the writable directory

    std::string error;
    auto back = Image::decodeFile("snap.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->pixels() == original.pixels());
    EXPECT_EQ(Image::decodeFile("missing.png", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(Image, PixelBuffersOfTheWrongSizeMakeAnEmptyImage) {
    // 2 * 2 * 4 = 16 bytes are needed. 15 is one short and gives an empty image, while the 16
    // below are accepted.
    EXPECT_TRUE(Image(2, 2, std::vector<uint8_t>(15)).empty());
    EXPECT_TRUE(Image(-1, 2, {}).empty());
    EXPECT_FALSE(Image(2, 2, std::vector<uint8_t>(16)).empty());
    EXPECT_TRUE(Image().encodePng().empty());
    // Column 1 lies outside a picture one pixel wide, so the answer is 0 instead of a read past
    // the buffer.
    EXPECT_EQ(Image(1, 1, {1, 2, 3, 4}).pixel(1, 0), 0u);
}

}  // namespace
