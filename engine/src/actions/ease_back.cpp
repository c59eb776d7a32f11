#include "engine/actions/ease_back.h"

#include "engine/actions/easing.h"

namespace engine {

EaseBackIn* EaseBackIn::create(IntervalAction* inner) {
    return makeAutoreleased<EaseBackIn>(inner);
}
EaseBackIn::EaseBackIn(IntervalAction* inner) : EaseAction(inner) {}
EaseBackIn* EaseBackIn::clone() const {
    return create(clonedInner());
}
EaseAction* EaseBackIn::reverse() const {
    return EaseBackOut::create(reversedInner());
}
float EaseBackIn::shape(float t) const {
    return easing::backIn(t);
}

EaseBackOut* EaseBackOut::create(IntervalAction* inner) {
    return makeAutoreleased<EaseBackOut>(inner);
}
EaseBackOut::EaseBackOut(IntervalAction* inner) : EaseAction(inner) {}
EaseBackOut* EaseBackOut::clone() const {
    return create(clonedInner());
}
EaseAction* EaseBackOut::reverse() const {
    return EaseBackIn::create(reversedInner());
}
float EaseBackOut::shape(float t) const {
    return easing::backOut(t);
}

}  // namespace engine
