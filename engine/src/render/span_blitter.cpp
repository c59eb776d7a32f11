#include "render/span_blitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Texels fetched ahead of blending, per run of a span.
constexpr int kRun = 256;
constexpr int kMaxCorners = 8;

// x / 255 for x in 0..255*255, in shifts and adds.
constexpr uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

constexpr bool div255IsExact() {
    for (uint32_t x = 0; x <= 255 * 255; ++x)
        if (div255(x) != x / 255) return false;
    return true;
}
static_assert(div255IsExact(), "div255 must be exact over every product of two bytes");

constexpr uint32_t kOpaque = 0xFF000000u;

#define LAWN_INLINE inline __attribute__((always_inline))

// Built twice on x86-64: for the plain instruction set every such processor
// has (what a phone gets from its own 128-bit vectors) and for AVX2 (twice the
// lanes). The processor decides once; a benchmark may keep to the plain build.
#if defined(__x86_64__) && defined(__GNUC__)
#define LAWN_WIDE_TARGET __attribute__((target("avx2")))
constexpr int kWideBytes = 32;
#else
#define LAWN_WIDE_TARGET
constexpr int kWideBytes = 16;
#endif
constexpr int kPlainBytes = 16;
bool portableOnly = false;

// The blend in vectors of W bytes (16 on every processor the game runs on,
// 32 with AVX2), written with the compiler's vector types so that each build
// gets its own instructions from one source. Pixels are widened to a 16-bit
// lane per channel (blue, green, red, alpha from the lowest byte up, as an
// ARGB word lies in memory on a little-endian processor): a lane holds the
// product of two bytes, so a channel's blend is a multiply and a few shifts
// and adds, with every lane of the vector at once.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lanes follow the bytes of an ARGB word");

// Vectors pass between these helpers by value, which would change the calling
// convention between builds with and without AVX; every helper is inlined into
// the one run that uses it, so no call ever crosses builds.
#pragma GCC diagnostic ignored "-Wpsabi"

template <int W>
struct Vectors {
    typedef uint8_t Bytes __attribute__((vector_size(W)));
    typedef uint16_t Lanes __attribute__((vector_size(W)));
    typedef uint32_t Words __attribute__((vector_size(W)));
    static constexpr int kPixels = W / 4;
};

// The bytes of a vector of pixels to lanes and back, and each pixel's alpha
// in all four of its lanes. AVX2's byte-to-lane moves work within each
// 128-bit half, so the wide build widens and narrows the halves alike and
// the pixels come back in their order.
template <int W>
struct LaneMoves;

template <>
struct LaneMoves<16> {
    using V = Vectors<16>;
    static LAWN_INLINE V::Lanes low(V::Bytes x) {
        return reinterpret_cast<V::Lanes>(
            __builtin_shufflevector(x, V::Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    }
    static LAWN_INLINE V::Lanes high(V::Bytes x) {
        return reinterpret_cast<V::Lanes>(__builtin_shufflevector(x, V::Bytes{}, 8, 24, 9, 25, 10, 26, 11, 27,
                                                                  12, 28, 13, 29, 14, 30, 15, 31));
    }
    // Every lane is at most 255: its low byte is the whole of it.
    static LAWN_INLINE V::Bytes narrow(V::Lanes lo, V::Lanes hi) {
        return __builtin_shufflevector(reinterpret_cast<V::Bytes>(lo), reinterpret_cast<V::Bytes>(hi), 0, 2,
                                       4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    }
    static LAWN_INLINE V::Lanes alpha(V::Lanes x) {
        return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7);
    }
};

template <>
struct LaneMoves<32> {
    using V = Vectors<32>;
    static LAWN_INLINE V::Lanes low(V::Bytes x) {
        return reinterpret_cast<V::Lanes>(
            __builtin_shufflevector(x, V::Bytes{}, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, 16,
                                    48, 17, 49, 18, 50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55));
    }
    static LAWN_INLINE V::Lanes high(V::Bytes x) {
        return reinterpret_cast<V::Lanes>(
            __builtin_shufflevector(x, V::Bytes{}, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15,
                                    47, 24, 56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63));
    }
    static LAWN_INLINE V::Bytes narrow(V::Lanes lo, V::Lanes hi) {
        return __builtin_shufflevector(reinterpret_cast<V::Bytes>(lo), reinterpret_cast<V::Bytes>(hi), 0, 2,
                                       4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46, 16, 18, 20, 22,
                                       24, 26, 28, 30, 48, 50, 52, 54, 56, 58, 60, 62);
    }
    static LAWN_INLINE V::Lanes alpha(V::Lanes x) {
        return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    }
};

template <int W>
LAWN_INLINE typename Vectors<W>::Lanes div255(typename Vectors<W>::Lanes x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Blue, green, red, alpha of the tint in the lanes of every pixel.
template <int W>
LAWN_INLINE typename Vectors<W>::Lanes tintLanes(Color4 t) {
    typename Vectors<W>::Lanes lanes;
    for (int i = 0; i < W / 2; i += 4) {
        lanes[i] = t.b;
        lanes[i + 1] = t.g;
        lanes[i + 2] = t.r;
        lanes[i + 3] = t.a;
    }
    return lanes;
}

// The alpha bytes of a vector's pixels folded into those of two, by or
// (whether any is set) or by and (whether all are): 64 bits at a time.
template <int W, bool ByOr>
LAWN_INLINE uint64_t foldedAlphas(typename Vectors<W>::Words v) {
    uint64_t parts[W / 8];
    std::memcpy(parts, &v, W);
    uint64_t bits = parts[0];
    for (int i = 1; i < W / 8; ++i) bits = ByOr ? bits | parts[i] : bits & parts[i];
    return bits & 0xFF000000FF000000u;
}

// The blend of the file comment over one vector of texels and the frame under them.
template <int W, bool Tinted>
LAWN_INLINE void blendVector(uint32_t* __restrict dst, typename Vectors<W>::Words texels,
                             typename Vectors<W>::Lanes tint) {
    using V = Vectors<W>;
    using Moves = LaneMoves<W>;
    typename V::Bytes frame;
    std::memcpy(&frame, dst, W);
    const auto s = reinterpret_cast<typename V::Bytes>(texels);
    typename V::Lanes sLow = Moves::low(s), sHigh = Moves::high(s);
    if (Tinted) {
        sLow = div255<W>(sLow * tint);
        sHigh = div255<W>(sHigh * tint);
    }
    const typename V::Lanes aLow = Moves::alpha(sLow), aHigh = Moves::alpha(sHigh);
    const typename V::Lanes low = div255<W>(sLow * aLow) + div255<W>(Moves::low(frame) * (255 - aLow));
    const typename V::Lanes high = div255<W>(sHigh * aHigh) + div255<W>(Moves::high(frame) * (255 - aHigh));
    const typename V::Bytes out =
        Moves::narrow(low, high) | reinterpret_cast<typename V::Bytes>(typename V::Words{} + kOpaque);
    std::memcpy(dst, &out, W);
}

// Texels and a tint whose alphas are all 255: the frame's share is nothing.
template <int W>
LAWN_INLINE void tintVector(uint32_t* __restrict dst, typename Vectors<W>::Words texels,
                            typename Vectors<W>::Lanes tint) {
    using V = Vectors<W>;
    using Moves = LaneMoves<W>;
    const auto s = reinterpret_cast<typename V::Bytes>(texels);
    const typename V::Bytes out =
        Moves::narrow(div255<W>(Moves::low(s) * tint), div255<W>(Moves::high(s) * tint));
    std::memcpy(dst, &out, W);
}

// One pixel of the blend, for the ends of runs.
template <bool Tinted>
LAWN_INLINE uint32_t blendPixel(uint32_t s, uint32_t d, Color4 t) {
    uint32_t a = s >> 24, r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
    if (Tinted) {
        a = div255(a * t.a);
        r = div255(r * t.r);
        g = div255(g * t.g);
        b = div255(b * t.b);
    }
    const uint32_t ia = 255 - a;
    r = div255(r * a) + div255(((d >> 16) & 0xFF) * ia);
    g = div255(g * a) + div255(((d >> 8) & 0xFF) * ia);
    b = div255(b * a) + div255((d & 0xFF) * ia);
    return kOpaque | r << 16 | g << 8 | b;
}

// The blend of the file comment over one run, eight pixels at a time. A
// group whose texels are all clear leaves the frame as it is, and one whose
// texels are all opaque (and the tint too) covers it: the arithmetic would
// give the same bytes, and soft-edged pictures are mostly such groups.
// Tinted false when the tint is opaque white, which multiplies by 255/255
// and so changes nothing.
template <int W, bool Tinted>
LAWN_INLINE void blendBody(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, Color4 t) {
    using V = Vectors<W>;
    // A group is one wide vector or two plain ones; each is loaded on its own
    // (a copy of both at once through memory would stall the wide load).
    constexpr int kGroup = 8, kVectors = kGroup / V::kPixels;
    static_assert(kVectors == 1 || kVectors == 2, "a group of eight is one or two vectors");
    const typename V::Lanes tint = tintLanes<W>(t);
    const bool coversWhenOpaque = !Tinted || t.a == 255;
    int k = 0;
    for (; k + kGroup <= n; k += kGroup) {
        typename V::Words first, second;
        std::memcpy(&first, src + k, W);
        if (kVectors == 2)
            std::memcpy(&second, src + k + V::kPixels, W);
        else
            second = first;
        if (foldedAlphas<W, true>(first | second) == 0) continue;
        if (foldedAlphas<W, false>(first & second) == 0xFF000000FF000000u && coversWhenOpaque) {
            if (Tinted) {
                tintVector<W>(dst + k, first, tint);
                if (kVectors == 2) tintVector<W>(dst + k + V::kPixels, second, tint);
            } else {
                std::memcpy(dst + k, &first, W);
                if (kVectors == 2) std::memcpy(dst + k + V::kPixels, &second, W);
            }
            continue;
        }
        blendVector<W, Tinted>(dst + k, first, tint);
        if (kVectors == 2) blendVector<W, Tinted>(dst + k + V::kPixels, second, tint);
    }
    for (; k < n; ++k) dst[k] = blendPixel<Tinted>(src[k], dst[k], t);
}

void blendRunPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, Color4) {
    blendBody<kPlainBytes, false>(dst, src, n, Color4());
}

LAWN_WIDE_TARGET void blendRunWide(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, Color4) {
    blendBody<kWideBytes, false>(dst, src, n, Color4());
}

void blendTintedRunPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, Color4 t) {
    blendBody<kPlainBytes, true>(dst, src, n, t);
}

LAWN_WIDE_TARGET void blendTintedRunWide(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                         Color4 t) {
    blendBody<kWideBytes, true>(dst, src, n, t);
}

// Opaque texels, untinted: they are the frame's new pixels. Gathered texels
// may have gone straight to the frame already.
void copyRun(uint32_t* dst, const uint32_t* src, int n, Color4) {
    if (dst != src) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t));
}

bool wide() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return hasAvx2 && !portableOnly;
#else
    return false;
#endif
}

// The texels under a run of pixels: from (u, v), a step (du, dv) a pixel,
// clamped into [u0, u1] x [v0, v1] (whole texels); indexes in int (a picture
// is far smaller than 2^31 texels) so that the loop becomes vector gathers.
struct Walk {
    float u, v, du, dv;
    float u0, u1, v0, v1;
    int stride;
};

// The texel column (or row) of f: clamped, then truncated. The same whole
// number as truncating first, since both ends are whole and not negative;
// clamping in float leaves no value out of an int's range to convert, and
// a NaN comes out as the low end.
LAWN_INLINE int texelIndex(float f, float lo, float hi) {
    return static_cast<int>(std::min(std::max(lo, f), hi));
}

LAWN_INLINE void gatherBody(uint32_t* __restrict into, const uint32_t* __restrict pixels, Walk w, int n) {
    if (w.dv == 0.f) {
        // An upright row reads one row of the picture (v + k * 0 is v).
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(texelIndex(w.v, w.v0, w.v1)) * w.stride;
        for (int k = 0; k < n; ++k) into[k] = row[texelIndex(w.u + static_cast<float>(k) * w.du, w.u0, w.u1)];
        return;
    }
    for (int k = 0; k < n; ++k) {
        const int iu = texelIndex(w.u + static_cast<float>(k) * w.du, w.u0, w.u1);
        const int iv = texelIndex(w.v + static_cast<float>(k) * w.dv, w.v0, w.v1);
        into[k] = pixels[iv * w.stride + iu];
    }
}

void gatherRunPlain(uint32_t* __restrict into, const uint32_t* __restrict pixels, Walk w, int n) {
    gatherBody(into, pixels, w, n);
}

LAWN_WIDE_TARGET void gatherRunWide(uint32_t* __restrict into, const uint32_t* __restrict pixels, Walk w,
                                    int n) {
    gatherBody(into, pixels, w, n);
}

// How one polygon's spans fetch their texels and what they do with them,
// chosen once for all its rows.
struct Runs {
    void (*gather)(uint32_t* into, const uint32_t* pixels, Walk w, int n);
    void (*finish)(uint32_t* dst, const uint32_t* src, int n, Color4 tint);
    bool copies;  // opaque texels, untinted: gathered straight into the frame
};

Runs runsFor(const Texture& texture, Color4 tint) {
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool w = wide();
    Runs runs{w ? gatherRunWide : gatherRunPlain, nullptr, white && texture.opaque};
    if (runs.copies)
        runs.finish = copyRun;
    else if (white)
        runs.finish = w ? blendRunWide : blendRunPlain;
    else
        runs.finish = w ? blendTintedRunWide : blendTintedRunPlain;
    return runs;
}

// The least whole number at or above x, held to [lo, hi] (a NaN counts as
// lo): std::ceil and a clamp, without the library's rounding.
int ceilWithin(double x, int lo, int hi) {
    if (!(x > lo)) return lo;
    if (!(x < hi)) return hi;
    const int t = static_cast<int>(x);  // toward zero
    return t + (t < x);
}

// The greatest whole number at or below x, when x lies within 2^30 of 0.
bool floorWithin(double x, int& out) {
    constexpr double kLimit = 1 << 30;
    if (!(x > -kLimit && x < kLimit)) return false;
    const int t = static_cast<int>(x);
    out = t - (t > x);
    return true;
}

// One span of a row: `count` pixels from frame column x, the row's centre at yc.
void drawSpan(const Runs& runs, uint32_t* dst, int x, double yc, int count, const Texture& texture,
              const PixelBox& texels, const TexelMap& map, Color4 tint) {
    const double xc = x + 0.5;
    const double u = map.u + xc * map.dudx + yc * map.dudy;
    const double v = map.v + xc * map.dvdx + yc * map.dvdy;
    const uint32_t* pixels = texture.argb.data();
    const std::size_t stride = static_cast<std::size_t>(texture.width);

    // Texels one to one along the row (an upright copy at its own size): read them in place.
    if (map.dudx == 1.0 && map.dvdx == 0.0) {
        int iu = 0, iv = 0;
        if (floorWithin(u, iu) && floorWithin(v, iv) && iu >= texels.x0 && iu + count <= texels.x1 &&
            iv >= texels.y0 && iv < texels.y1) {
            runs.finish(dst, pixels + static_cast<std::size_t>(iv) * stride + static_cast<std::size_t>(iu),
                        count, tint);
            return;
        }
    }

    // Otherwise texel by texel, clamped into the box (a centre on the quad's edge
    // may round just outside it). Truncation is floor here: the box starts at 0 or more.
    const float du = static_cast<float>(map.dudx), dv = static_cast<float>(map.dvdx);
    const Walk walk{0.f,
                    0.f,
                    du,
                    dv,
                    static_cast<float>(texels.x0),
                    static_cast<float>(texels.x1 - 1),
                    static_cast<float>(texels.y0),
                    static_cast<float>(texels.y1 - 1),
                    static_cast<int>(stride)};
    uint32_t run[kRun];
    for (int done = 0; done < count; done += kRun) {
        const int n = std::min(kRun, count - done);
        Walk w = walk;
        w.u = static_cast<float>(u + done * map.dudx);
        w.v = static_cast<float>(v + done * map.dvdx);
        uint32_t* into = runs.copies ? dst + done : run;
        runs.gather(into, pixels, w, n);
        runs.finish(dst + done, into, n, tint);
    }
}

// One polygon edge, its ends ordered the same way whichever polygon it belongs
// to, so that two polygons sharing it cut every row at the very same x.
struct Edge {
    double y0, y1, x0, slope;
};

}  // namespace

void keepBlendRunsPortable(bool portable) {
    portableOnly = portable;
}

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return PixelBox{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

bool TexelMap::through(const Vec2 p[3], const Vec2 t[3], TexelMap& out) {
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
    const double bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const double det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-9)) return false;
    const double du1 = t[1].x - t[0].x, du2 = t[2].x - t[0].x;
    const double dv1 = t[1].y - t[0].y, dv2 = t[2].y - t[0].y;
    // [du1 du2; dv1 dv2] = M [ax bx; ay by], so M = [du1 du2; dv1 dv2] [ax bx; ay by]^-1.
    out.dudx = (du1 * by - du2 * ay) / det;
    out.dudy = (du2 * ax - du1 * bx) / det;
    out.dvdx = (dv1 * by - dv2 * ay) / det;
    out.dvdy = (dv2 * ax - dv1 * bx) / det;
    out.u = t[0].x - out.dudx * p[0].x - out.dudy * p[0].y;
    out.v = t[0].y - out.dvdx * p[0].x - out.dvdy * p[0].y;
    return true;
}

void SpanBlitter::clear(uint32_t rgb) {
    std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              kOpaque | rgb);
}

void SpanBlitter::drawPolygon(const Vec2* corners, int n, const PixelBox& clip, const Texture& texture,
                              const PixelBox& texels, const TexelMap& map, Color4 tint) {
    if (n < 3 || n > kMaxCorners || texels.empty() || texture.argb.empty()) return;
    const PixelBox box = clip.intersect(PixelBox{0, 0, width_, height_});
    if (box.empty()) return;

    Edge edges[kMaxCorners];
    int edgeCount = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % n];
        if (a.y == b.y) continue;  // a level edge starts or ends rows, it cuts none
        if (a.y > b.y) std::swap(a, b);
        edges[edgeCount++] =
            Edge{a.y, b.y, a.x, (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y)};
    }
    const Runs runs = runsFor(texture, tint);
    // Rows whose centre j + 0.5 lies in [top, bottom), taken band by band:
    // between two corners' heights every row crosses the same edges, and
    // where those all stand upright every row has the same ends too.
    double levels[kMaxCorners];
    for (int i = 0; i < n; ++i) levels[i] = corners[i].y;
    std::sort(levels, levels + n);
    const int levelCount = static_cast<int>(std::unique(levels, levels + n) - levels);
    for (int band = 0; band + 1 < levelCount; ++band) {
        const double bandTop = levels[band], bandBottom = levels[band + 1];
        const int j0 = ceilWithin(bandTop - 0.5, box.y0, box.y1);
        const int j1 = ceilWithin(bandBottom - 0.5, box.y0, box.y1);
        if (j1 <= j0) continue;
        Edge crossing[kMaxCorners];
        int crossingCount = 0;
        bool upright = true;
        for (int e = 0; e < edgeCount; ++e) {
            if (edges[e].y0 > bandTop || edges[e].y1 < bandBottom) continue;
            crossing[crossingCount++] = edges[e];
            upright = upright && edges[e].slope == 0.0;
        }
        int i0 = 0, i1 = 0;
        for (int j = j0; j < j1; ++j) {
            const double yc = j + 0.5;
            if (j == j0 || !upright) {
                double left = HUGE_VAL, right = -HUGE_VAL;
                for (int e = 0; e < crossingCount; ++e) {
                    const Edge& edge = crossing[e];
                    const double x = edge.x0 + (yc - edge.y0) * edge.slope;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                i0 = left < right ? ceilWithin(left - 0.5, box.x0, box.x1) : 0;
                i1 = left < right ? ceilWithin(right - 0.5, box.x0, box.x1) : 0;
            }
            if (i1 <= i0) continue;
            drawSpan(runs, pixels_ + static_cast<std::size_t>(j) * static_cast<std::size_t>(width_) + i0, i0,
                     yc, i1 - i0, texture, texels, map, tint);
        }
    }
}

}  // namespace engine
