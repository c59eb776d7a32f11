#pragma once
// Exponential eases: EaseExponentialOut rushes off and settles slowly;
// EaseExponentialIn is its mirror image.

#include "engine/actions/ease_action.h"

namespace engine {

class EaseExponentialIn : public EaseAction {
  public:
    static EaseExponentialIn* create(IntervalAction* inner);
    explicit EaseExponentialIn(IntervalAction* inner);
    EaseExponentialIn* clone() const override;
    EaseAction* reverse() const override;  // an EaseExponentialOut of the reversed inner action
    float shape(float t) const override;
};

class EaseExponentialOut : public EaseAction {
  public:
    static EaseExponentialOut* create(IntervalAction* inner);
    explicit EaseExponentialOut(IntervalAction* inner);
    EaseExponentialOut* clone() const override;
    EaseAction* reverse() const override;  // an EaseExponentialIn of the reversed inner action
    float shape(float t) const override;
};

}  // namespace engine
