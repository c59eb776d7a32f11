/*
 * Rectangle and affine transform arithmetic.
 */
#include "engine/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the default transform is returned
    // instead of dividing by zero.
    if (det == 0.f) return Affine{};
    float inv = 1.f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation. Scales 2 and 4 with offset (6, 8) give det 8 and an inverse offset
    // of (-3, -2).
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// Rotation or mirroring can make any corner the outermost, so all four are transformed and their
// bounding box returned.
Rect Affine::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                 apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
