#pragma once
// Back eases: EaseBackOut overshoots the end value and settles back onto it
// (a pop-up popping open); EaseBackIn first moves a little the other way, then
// goes (the same pop-up closing). Progress leaves [0, 1] on the way, so the
// inner action sees values a little past its ends.

#include "engine/actions/ease_action.h"

namespace engine {

class EaseBackIn : public EaseAction {
  public:
    static EaseBackIn* create(IntervalAction* inner);
    explicit EaseBackIn(IntervalAction* inner);
    EaseBackIn* clone() const override;
    EaseAction* reverse() const override;  // an EaseBackOut of the reversed inner action
    float shape(float t) const override;
};

class EaseBackOut : public EaseAction {
  public:
    static EaseBackOut* create(IntervalAction* inner);
    explicit EaseBackOut(IntervalAction* inner);
    EaseBackOut* clone() const override;
    EaseAction* reverse() const override;  // an EaseBackIn of the reversed inner action
    float shape(float t) const override;
};

}  // namespace engine
