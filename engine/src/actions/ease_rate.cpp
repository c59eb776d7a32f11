/*
 * Bends the progress of an inner interval action along a power curve whose exponent is rate_. The
 * classes supply shape(), which hands its time to the matching easing function, while clone() and
 * reverse() wrap a copied or reversed inner action and keep the rate.
 */
#include "engine/actions/ease_rate.h"

#include "engine/actions/easing.h"

namespace engine {

EaseIn* EaseIn::create(IntervalAction* inner, float rate) {
    return makeAutoreleased<EaseIn>(inner, rate);
}
EaseIn::EaseIn(IntervalAction* inner, float rate) : EaseAction(inner), rate_(rate) {}
EaseIn* EaseIn::clone() const {
    return create(clonedInner(), rate_);
}
// Mirrors the curve as well as the inner action: powerOut(t, r) equals 1 - powerIn(1 - t, r), so
// an ease-in run backwards is an ease-out.
EaseAction* EaseIn::reverse() const {
    return EaseOut::create(reversedInner(), rate_);
}
float EaseIn::shape(float t) const {
    return easing::powerIn(t, rate_);
}

EaseOut* EaseOut::create(IntervalAction* inner, float rate) {
    return makeAutoreleased<EaseOut>(inner, rate);
}
EaseOut::EaseOut(IntervalAction* inner, float rate) : EaseAction(inner), rate_(rate) {}
EaseOut* EaseOut::clone() const {
    return create(clonedInner(), rate_);
}
EaseAction* EaseOut::reverse() const {
    return EaseIn::create(reversedInner(), rate_);
}
float EaseOut::shape(float t) const {
    return easing::powerOut(t, rate_);
}

EaseInOut* EaseInOut::create(IntervalAction* inner, float rate) {
    return makeAutoreleased<EaseInOut>(inner, rate);
}
EaseInOut::EaseInOut(IntervalAction* inner, float rate) : EaseAction(inner), rate_(rate) {}
EaseInOut* EaseInOut::clone() const {
    return create(clonedInner(), rate_);
}
// The curve is its own mirror image about t = 0.5, so only the inner action changes.
EaseInOut* EaseInOut::reverse() const {
    return create(reversedInner(), rate_);
}
float EaseInOut::shape(float t) const {
    return easing::powerInOut(t, rate_);
}

}  // namespace engine
