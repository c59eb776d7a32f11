/*
 * Moves a node along a straight line with a number of equal parabolic hops added to y. JumpBy
 * works from a relative offset and JumpTo towards a fixed point; both compute pathAt() from
 * startPosition() and share arcAt() for the height.
 */
#include "engine/actions/jump.h"

#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

// Turns a negative count into 0 and logs it; arcAt() then adds no height.
int checkedJumps(int jumps) {
    if (jumps >= 0) return jumps;
    Log::error("action", "jump: %d jumps; using 0 (a straight move)", jumps);
    return 0;
}

}  // namespace

float JumpBy::arcAt(float t, float height, int jumps) {
    if (jumps <= 0 || t <= 0.f || t >= 1.f) return 0.f;
    // phase is the position within the current hop, and 4 * phase * (1 - phase) peaks at 1
    // halfway: with 2 jumps, t = 0.25 gives phase 0.5 and the full height, t = 0.5 gives phase 0
    // and a landing.
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
    return height * 4.f * phase * (1.f - phase);
}

JumpBy* JumpBy::create(float seconds, Vec2 offset, float height, int jumps) {
    return makeAutoreleased<JumpBy>(seconds, offset, height, jumps);
}

JumpBy::JumpBy(float seconds, Vec2 offset, float height, int jumps)
    : PositionAction(seconds, "JumpBy"), offset_(offset), height_(height), jumps_(checkedJumps(jumps)) {}

JumpBy* JumpBy::clone() const {
    return create(duration_, offset_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    return create(duration_, -offset_, height_, jumps_);
}

Vec2 JumpBy::pathAt(float t) const {
    Vec2 p = startPosition() + offset_ * t;
    p.y += arcAt(t, height_, jumps_);
    return p;
}

JumpTo* JumpTo::create(float seconds, Vec2 destination, float height, int jumps) {
    return makeAutoreleased<JumpTo>(seconds, destination, height, jumps);
}

JumpTo::JumpTo(float seconds, Vec2 destination, float height, int jumps)
    : PositionAction(seconds, "JumpTo"),
      destination_(destination),
      height_(height),
      jumps_(checkedJumps(jumps)) {}

JumpTo* JumpTo::clone() const {
    return create(duration_, destination_, height_, jumps_);
}

Vec2 JumpTo::pathAt(float t) const {
    // The sum below can miss the destination by a rounding step, so the end is given exactly.
    if (t >= 1.f) return destination_;
    const Vec2 from = startPosition();
    Vec2 p = from + (destination_ - from) * t;
    p.y += JumpBy::arcAt(t, height_, jumps_);
    return p;
}

}  // namespace engine
