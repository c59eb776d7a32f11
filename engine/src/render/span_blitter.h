#pragma once
// The one way pixels reach a frame: a convex polygon (a sprite's quad, a
// triangle, a filled rectangle) is cut into horizontal spans of whole pixels,
// and each span takes its texels, multiplies them by a colour and blends them
// over the frame. The blends work on vectors of 16-bit lanes, one source
// built for the plain instruction set and for AVX2; no temporary surfaces,
// whatever the quad's turn, scale or place.
//
// Which pixels: those whose centre lies inside the polygon, a centre on a
// left or top edge counting as inside and one on a right or bottom edge not,
// so polygons that share an edge never draw a pixel twice or leave a gap.
//
// Which texel: the one under the pixel's centre (nearest), never outside the
// texel box the caller gives.
//
// Blending, per channel c of 0..255, with a texel (c, a), a tint (t, ta) and
// the frame's d, every division truncating:
//     alpha = a * ta / 255
//     out   = (c * t / 255) * alpha / 255 + d * (255 - alpha) / 255
// The frame is opaque: its alpha byte is always 255.

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Pixels of a picture, 32-bit ARGB (alpha in the top byte), rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    bool opaque = false;  // every alpha is 255
    std::vector<uint32_t> argb;
};

// A box of whole pixels: columns [x0, x1), rows [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox intersect(const PixelBox& o) const;
};

// Where a frame point (x, y) finds its texel: (u + x*dudx + y*dudy, v + x*dvdx + y*dvdy).
struct TexelMap {
    double u = 0, dudx = 0, dudy = 0;
    double v = 0, dvdx = 0, dvdy = 0;

    // The affine map taking the frame points p0, p1, p2 to the texels t0, t1, t2;
    // false when the points lie on one line.
    static bool through(const Vec2 p[3], const Vec2 t[3], TexelMap& out);
};

// True: every run of texels and blends keeps to the plain x86-64 instruction
// set even where the processor has AVX2, as a phone's build would; for timing
// both in one run.
// The pictures are the same either way.
void keepBlendRunsPortable(bool portable);

class SpanBlitter {
  public:
    // Draws into `pixels`, width x height, rows of `width` pixels; the caller owns them.
    SpanBlitter(uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

    void clear(uint32_t rgb);
    // The convex polygon `corners` (n of them, in order), inside `clip`, from the
    // texels of `texels` (a box of `texture`) as `map` places them, times `tint`.
    void drawPolygon(const Vec2* corners, int n, const PixelBox& clip, const Texture& texture,
                     const PixelBox& texels, const TexelMap& map, Color4 tint);

  private:
    uint32_t* pixels_;
    int width_;
    int height_;
};

}  // namespace engine
