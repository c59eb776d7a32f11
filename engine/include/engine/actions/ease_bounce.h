#pragma once
// Bounce eases: EaseBounceOut drops onto the end value and bounces to rest;
// EaseBounceIn is its mirror image; EaseBounceInOut does one then the other.
// Progress stays in [0, 1] but goes back and forth, which Sequence and Spawn
// inside them follow.

#include "engine/actions/ease_action.h"

namespace engine {

class EaseBounceIn : public EaseAction {
  public:
    static EaseBounceIn* create(IntervalAction* inner);
    explicit EaseBounceIn(IntervalAction* inner);
    EaseBounceIn* clone() const override;
    EaseAction* reverse() const override;  // an EaseBounceOut of the reversed inner action
    float shape(float t) const override;
};

class EaseBounceOut : public EaseAction {
  public:
    static EaseBounceOut* create(IntervalAction* inner);
    explicit EaseBounceOut(IntervalAction* inner);
    EaseBounceOut* clone() const override;
    EaseAction* reverse() const override;  // an EaseBounceIn of the reversed inner action
    float shape(float t) const override;
};

class EaseBounceInOut : public EaseAction {
  public:
    static EaseBounceInOut* create(IntervalAction* inner);
    explicit EaseBounceInOut(IntervalAction* inner);
    EaseBounceInOut* clone() const override;
    EaseBounceInOut* reverse() const override;
    float shape(float t) const override;
};

}  // namespace engine
