#include "engine/actions/easing.h"

#include <cmath>

namespace engine {
namespace easing {
namespace {

// Pins the ends so that no curve misses 0 or 1 by a rounding step.
bool atEnd(float t, float& out) {
    // Written as a negation so that a NaN time also gives 0.
    if (!(t > 0.f)) {
        out = 0.f;
        return true;
    }
    if (t >= 1.f) {
        out = 1.f;
        return true;
    }
    return false;
}

}  // namespace

float powerIn(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    return 1.f - std::pow(1.f - t, rate);
}

float powerInOut(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    // Each half is a power curve squeezed into half the time and height: at rate 2, t = 0.25 gives
    // 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return 0.5f * std::pow(2.f * t, rate);
    return 1.f - 0.5f * std::pow(2.f - 2.f * t, rate);
}

float exponentialIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1.f - std::pow(2.f, -10.f * t);
}

float bounceOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    // Four parabolic arcs, each a quarter of the height of the one before.
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (t < 1.f / w) return k * t * t;
    if (t < 2.f / w) {
        // Centres t on the lowest point of this arc; at either edge t is 0.5 / w away, so k * t *
        // t is 0.25 and the arc meets 1.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1.f - bounceOut(1.f - t);
}

float bounceInOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    if (t < 0.5f) return 0.5f * bounceIn(2.f * t);
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

// The usual overshoot: about 10% past the end.
constexpr float kBackOvershoot = 1.70158f;

float backIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

float backOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1.f - backIn(1.f - t);
}

}  // namespace easing
}  // namespace engine
