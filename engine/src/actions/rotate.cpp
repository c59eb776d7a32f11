/*
 * Turns a node to a fixed angle by the shorter way, or by a given signed angle. RotateTo works out
 * its turn at start and overwrites the rotation at each update, while RotateBy adds in whatever
 * other code turned the node since its last update.
 */
#include "engine/actions/rotate.h"

#include <cmath>

#include "engine/actions/action_timing.h"
#include "engine/node.h"

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    return makeAutoreleased<RotateTo>(seconds, degrees);
}

RotateTo::RotateTo(float seconds, float degrees)
    : IntervalAction(ActionTiming::checked(seconds, "RotateTo")), to_(degrees) {}

RotateTo* RotateTo::clone() const {
    return create(duration_, to_);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target ? target->rotation() : 0.f;
    // The short way round: the difference folded into [-180, 180].
    float d = std::fmod(to_ - from_, 360.f);
    // From 350 to 10 the difference is -340, which becomes a turn of 20; a difference of exactly
    // 180 or -180 keeps its sign.
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    turn_ = d;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // from_ + turn_ can be a full turn away from to_, 370 in that example, so the end sets the
    // angle asked for.
    target_->setRotation(t >= 1.f ? to_ : from_ + turn_ * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    return makeAutoreleased<RotateBy>(seconds, degrees);
}

RotateBy::RotateBy(float seconds, float degrees)
    : IntervalAction(ActionTiming::checked(seconds, "RotateBy")), angle_(degrees) {}

RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target ? target->rotation() : 0.f;
    previous_ = start_;
    others_ = 0.f;
}

void RotateBy::update(float t) {
    if (!target_) return;
    others_ += target_->rotation() - previous_;
    const float r = start_ + angle_ * t + others_;
    target_->setRotation(r);
    previous_ = r;
}

}  // namespace engine
