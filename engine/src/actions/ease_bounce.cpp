/*
 * Applies the bounce curves to an inner interval through shape(). Cloning and reversing build a
 * new wrapper around a cloned or reversed inner action; with a null inner they give a wrapper that
 * does nothing.
 */
#include "engine/actions/ease_bounce.h"

#include "engine/actions/easing.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(IntervalAction* inner) {
    return makeAutoreleased<EaseBounceIn>(inner);
}
EaseBounceIn::EaseBounceIn(IntervalAction* inner) : EaseAction(inner) {}
EaseBounceIn* EaseBounceIn::clone() const {
    return create(clonedInner());
}
// Backwards, the progress at t is 1 - in(1 - t), which is the out curve, so the class changes
// along with the inner action.
EaseAction* EaseBounceIn::reverse() const {
    return EaseBounceOut::create(reversedInner());
}
float EaseBounceIn::shape(float t) const {
    return easing::bounceIn(t);
}

EaseBounceOut* EaseBounceOut::create(IntervalAction* inner) {
    return makeAutoreleased<EaseBounceOut>(inner);
}
EaseBounceOut::EaseBounceOut(IntervalAction* inner) : EaseAction(inner) {}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(clonedInner());
}
EaseAction* EaseBounceOut::reverse() const {
    return EaseBounceIn::create(reversedInner());
}
float EaseBounceOut::shape(float t) const {
    return easing::bounceOut(t);
}

EaseBounceInOut* EaseBounceInOut::create(IntervalAction* inner) {
    return makeAutoreleased<EaseBounceInOut>(inner);
}
EaseBounceInOut::EaseBounceInOut(IntervalAction* inner) : EaseAction(inner) {}
EaseBounceInOut* EaseBounceInOut::clone() const {
    return create(clonedInner());
}
// This curve is symmetric about its midpoint, so reversing the inner action is enough.
EaseBounceInOut* EaseBounceInOut::reverse() const {
    return create(reversedInner());
}
float EaseBounceInOut::shape(float t) const {
    return easing::bounceInOut(t);
}

}  // namespace engine
