/*
 * Drives a node's opacity from its value at start to a fixed end value. startWithTarget() records
 * the starting opacity and update() blends from it; FadeIn and FadeOut fix the end at 255 or 0,
 * and each is the other's reverse.
 */
#include "engine/actions/fade.h"

#include <cmath>

#include "engine/actions/action_timing.h"
#include "engine/node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    return makeAutoreleased<FadeTo>(seconds, opacity);
}

FadeTo::FadeTo(float seconds, uint8_t opacity)
    : IntervalAction(ActionTiming::checked(seconds, "fade")), to_(opacity) {}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, so a FadeIn on a half-visible node goes on from there and does not first
    // drop to 0.
    if (target) from_ = target->opacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setOpacity(to_);
        return;
    }
    const float o = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Clamped before the cast because a time below 0 can push o out of the byte's range; from 200
    // to 0 at t = 0.25, o is 150.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, o)))));
}

FadeIn* FadeIn::create(float seconds) {
    return makeAutoreleased<FadeIn>(seconds);
}
FadeIn::FadeIn(float seconds) : FadeTo(seconds, 255) {}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float seconds) {
    return makeAutoreleased<FadeOut>(seconds);
}
FadeOut::FadeOut(float seconds) : FadeTo(seconds, 0) {}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
