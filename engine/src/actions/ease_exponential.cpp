/*
 * Applies the exponential curves to an inner interval through shape(), with in and out as each
 * other's reverse.
 */
#include "engine/actions/ease_exponential.h"

#include "engine/actions/easing.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(IntervalAction* inner) {
    return makeAutoreleased<EaseExponentialIn>(inner);
}
EaseExponentialIn::EaseExponentialIn(IntervalAction* inner) : EaseAction(inner) {}
// The inner action is cloned as well, because two wrappers sharing one would overwrite each
// other's target.
EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(clonedInner());
}
EaseAction* EaseExponentialIn::reverse() const {
    return EaseExponentialOut::create(reversedInner());
}
float EaseExponentialIn::shape(float t) const {
    return easing::exponentialIn(t);
}

EaseExponentialOut* EaseExponentialOut::create(IntervalAction* inner) {
    return makeAutoreleased<EaseExponentialOut>(inner);
}
EaseExponentialOut::EaseExponentialOut(IntervalAction* inner) : EaseAction(inner) {}
EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(clonedInner());
}
// The curve must swap too: a quarter into the reversed run, progress is 1 - out(0.75), which is
// in(0.25).
EaseAction* EaseExponentialOut::reverse() const {
    return EaseExponentialIn::create(reversedInner());
}
float EaseExponentialOut::shape(float t) const {
    return easing::exponentialOut(t);
}

}  // namespace engine
