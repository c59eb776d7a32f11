/*
 * Turns a PngSpec into a complete PNG held in memory. buildPng lays out the signature and chunks;
 * the pixels pass through rawImageData, which orders them into rows, packRow, which packs a row's
 * samples into bytes, and zlibStored, which wraps the result for IDAT. putChunk adds lengths and
 * checksums. The spec is not validated, so it must supply enough pixels and samples, and odd
 * combinations are written as given.
 */
#pragma once
// Builds PNG files byte by byte (uncompressed deflate blocks), so tests can
// make every colour type, bit depth and interlace, and every kind of broken
// file, from code rather than from binary fixtures.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

using Bytes = std::vector<uint8_t>;

// Inverting on entry and exit lets a run be continued: passing an earlier result as crc undoes its
// final inversion.
inline uint32_t crc32(const uint8_t* data, std::size_t len, uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < len; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, the order PNG uses for its integers; the cast keeps the low eight
// bits.
inline void putU32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, hence the joined buffer.
// Clearing goodCrc flips one bit of the checksum and leaves the rest of the chunk intact.
inline void putChunk(Bytes& out, const char type[4], const Bytes& data, bool goodCrc = true) {
    putU32(out, static_cast<uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32(out, crc32(typed.data(), typed.size()) ^ (goodCrc ? 0u : 1u));
}

// A zlib stream of stored (uncompressed) blocks.
inline Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still yields a final block of length 0. A stored
    // block's length has 16 bits, so 70000 bytes become 65535 with last unset, then 4465 with it
    // set.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        // The length is little-endian here, unlike the PNG fields, and is followed by its
        // complement.
        out.push_back(static_cast<uint8_t>(n & 0xFF));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n & 0xFF));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes; reducing at each step keeps both sums below 65521, so
    // they fit 16 bits each when joined.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putU32(out, (b << 16) | a);
    return out;
}

struct PngSpec {
    uint32_t width = 1, height = 1;
    uint8_t depth = 8;
    uint8_t colorType = 6;  // 0 gray, 2 RGB, 3 palette, 4 gray+alpha, 6 RGBA
    bool interlaced = false;
    Bytes palette;       // PLTE contents (RGB triples)
    Bytes transparency;  // tRNS contents
    // Samples per pixel in file order, one entry per sample (already in the bit depth's range).
    std::vector<std::vector<uint16_t>> pixels;  // row-major, width*height entries
};

inline int samplesPerPixel(uint8_t colorType) {
    switch (colorType) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 2;
        // Stands for RGBA, but any unlisted type value also counts as four.
        default:
            return 4;
    }
}

// One filtered (filter 0) row of the given pixels.
inline void packRow(const PngSpec& s, const std::vector<const std::vector<uint16_t>*>& row, Bytes& out) {
    out.push_back(0);
    if (s.depth >= 8) {
        for (const auto* px : row)
            for (uint16_t v : *px) {
                if (s.depth == 16) out.push_back(static_cast<uint8_t>(v >> 8));
                out.push_back(static_cast<uint8_t>(v));
            }
        return;
    }
    int bits = 0;
    uint8_t acc = 0;
    for (const auto* px : row) {
        // The first sample goes into the highest bits. At depth 2 the samples 1, 2, 3 are shifted
        // by 6, 4 and 2, giving 0x40, 0x60, 0x6C; the last two bits stay zero and the byte is
        // written after the loop. One sample per pixel is read, which suits gray and palette, the
        // types PNG allows below 8 bits.
        acc = static_cast<uint8_t>(acc | ((*px)[0] << (8 - s.depth - bits)));
        bits += s.depth;
        if (bits == 8) {
            out.push_back(acc);
            acc = 0;
            bits = 0;
        }
    }
    if (bits) out.push_back(acc);
}

inline Bytes rawImageData(const PngSpec& s) {
    Bytes raw;
    // Rows hold pointers into s.pixels, so no samples are copied before packing.
    auto at = [&](uint32_t x, uint32_t y) { return &s.pixels[y * s.width + x]; };
    if (!s.interlaced) {
        for (uint32_t y = 0; y < s.height; ++y) {
            std::vector<const std::vector<uint16_t>*> row;
            for (uint32_t x = 0; x < s.width; ++x) row.push_back(at(x, y));
            packRow(s, row, raw);
        }
        return raw;
    }
    // Adam7: each pass is a sub-image of its own rows.
    const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // p is start x, start y, step x, step y. In an 8x8 image the passes take 1, 1, 2, 4, 8, 16 and
    // 32 pixels, 64 together.
    for (const auto& p : passes) {
        for (uint32_t y = p[1]; y < s.height; y += p[3]) {
            std::vector<const std::vector<uint16_t>*> row;
            for (uint32_t x = p[0]; x < s.width; x += p[2]) row.push_back(at(x, y));
            // In an image one pixel wide the second pass starts at x = 4 and has no pixels;
            // packing that row would leave a stray filter byte in the stream.
            if (!row.empty()) packRow(s, row, raw);
        }
    }
    return raw;
}

inline Bytes ihdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, bool interlaced) {
    Bytes d;
    putU32(d, w);
    putU32(d, h);
    // The two zeros are the compression and filter methods, for which PNG defines no other value.
    d.insert(d.end(), {depth, colorType, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    return d;
}

inline const Bytes& pngSignature() {
    static const Bytes sig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return sig;
}

inline Bytes buildPng(const PngSpec& s) {
    Bytes out = pngSignature();
    putChunk(out, "IHDR", ihdr(s.width, s.height, s.depth, s.colorType, s.interlaced));
    // PLTE must come before tRNS, and both before IDAT; an empty one is left out altogether.
    if (!s.palette.empty()) putChunk(out, "PLTE", s.palette);
    if (!s.transparency.empty()) putChunk(out, "tRNS", s.transparency);
    putChunk(out, "IDAT", zlibStored(rawImageData(s)));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace enginetest
