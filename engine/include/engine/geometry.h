/*
 * Does the engine's 2-D arithmetic on small values that own no memory and share no state, so they
 * copy freely. Vec2 and Size combine into Rect, whose far edges are computed from origin and size
 * on every call. Affine carries points and rectangles from one coordinate space to another, and
 * composing two of them depends on their order.
 */
#pragma once
// Plain value types of the 2-D engine: points, sizes, rectangles, colours and
// affine transforms. Design space is y-up with the origin at the bottom left.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    // The scalar must stand on the right: v * 2.f compiles, 2.f * v does not.
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance, so values that differ only by rounding are unequal, and
    // a NaN component makes a point unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distanceTo(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // All four edges count as inside: (10, 10) is in Rect(0, 0, 10, 10), and a point on an edge
    // shared by two rectangles is in both. A negative width or height puts max below min, so no
    // point is inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rules out a gap on either axis, so touching counts: x ranges 0..10 and 10..15 meet because
    // 10 < 10 is false.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect unionWith(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3() = default;
    constexpr Color3(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3 o) const { return !(*this == o); }

    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};

struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4() = default;
    constexpr Color4(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Not explicit, so a Color3 can be passed wherever a Color4 is expected and becomes fully
    // opaque.
    constexpr Color4(Color3 c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(Color4 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // These defaults are the identity; identity() and translation() both rely on them. (a, b) is
    // where the x axis goes, (c, d) where the y axis goes.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y) {
        Affine t;
        t.tx = x;
        t.ty = y;
        return t;
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: apply `other` first, then this. Inline: the scene walk composes one per node.
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        // The other's offset passes through this matrix before this offset is added. Scale 2 with
        // tx 10, times translation(3, 0), gives 2*3 + 10 = 16; swapped, it gives 10 + 3 = 13.
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    // Mathematically an inverse exists only while a*d - b*c is not zero; a scale of 0 on one axis
    // has none.
    Affine inverse() const;
    Rect apply(const Rect& r) const;  // bounding box of the transformed rectangle
};

inline constexpr float kPi = 3.14159265358979323846f;
// Angles are not wrapped: 90 gives about 1.571 and 720 gives about 12.566.
inline float degreesToRadians(float deg) {
    return deg * kPi / 180.f;
}

}  // namespace engine
