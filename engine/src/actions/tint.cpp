/*
 * Blends a node's colour from its value at start to a fixed one, channel by channel.
 * startWithTarget() records the first colour and update() mixes from it, setting the end colour as
 * given once t reaches 1.
 */
#include "engine/actions/tint.h"

#include <cmath>

#include "engine/actions/action_timing.h"
#include "engine/node.h"

namespace engine {
namespace {

uint8_t mix(uint8_t a, uint8_t b, float t) {
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // Clamps first so that a time below 0 cannot leave the byte's range, then rounds to the
    // nearest step: 200 to 100 at t = 0.25 is 175.
    return static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, v))));
}

}  // namespace

TintTo* TintTo::create(float seconds, Color3 color) {
    return makeAutoreleased<TintTo>(seconds, color);
}

TintTo::TintTo(float seconds, Color3 color)
    : IntervalAction(ActionTiming::checked(seconds, "TintTo")), to_(color) {}

TintTo* TintTo::clone() const {
    return create(duration_, to_);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) from_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setColor(to_);
        return;
    }
    target_->setColor(Color3(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

}  // namespace engine
