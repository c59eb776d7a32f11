#pragma once
// Power-curve eases: EaseIn starts slowly (t^rate), EaseOut ends slowly
// (its mirror image), EaseInOut does both. A rate of 2 is quadratic.

#include "engine/actions/ease_action.h"

namespace engine {

class EaseIn : public EaseAction {
  public:
    static EaseIn* create(IntervalAction* inner, float rate);
    EaseIn(IntervalAction* inner, float rate);
    EaseIn* clone() const override;
    EaseAction* reverse() const override;  // an EaseOut of the reversed inner action
    float shape(float t) const override;
    float rate() const { return rate_; }

  private:
    float rate_;
};

class EaseOut : public EaseAction {
  public:
    static EaseOut* create(IntervalAction* inner, float rate);
    EaseOut(IntervalAction* inner, float rate);
    EaseOut* clone() const override;
    EaseAction* reverse() const override;  // an EaseIn of the reversed inner action
    float shape(float t) const override;
    float rate() const { return rate_; }

  private:
    float rate_;
};

class EaseInOut : public EaseAction {
  public:
    static EaseInOut* create(IntervalAction* inner, float rate = 2.f);
    EaseInOut(IntervalAction* inner, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
    float shape(float t) const override;
    float rate() const { return rate_; }

  private:
    float rate_;
};

}  // namespace engine
