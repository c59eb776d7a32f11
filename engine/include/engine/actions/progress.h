#pragma once
// Drive a ProgressTimer's percentage. ProgressTo goes from wherever the timer
// is when it starts; ProgressFromTo from a given percentage. Both end exactly
// on the target percentage. On a node that is not a ProgressTimer they do
// nothing, with an error line.

#include "engine/action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public IntervalAction {
  public:
    static ProgressTo* create(float seconds, float percent);
    ProgressTo(float seconds, float percent);

    ProgressTo* clone() const override;
    // No opposite without knowing the start: a clone.
    ProgressTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    float percentage() const { return to_; }

  private:
    float to_;
    float from_ = 0.f;
    ProgressTimer* timer_ = nullptr;
};

class ProgressFromTo : public IntervalAction {
  public:
    static ProgressFromTo* create(float seconds, float fromPercent, float toPercent);
    ProgressFromTo(float seconds, float fromPercent, float toPercent);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float from_;
    float to_;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace engine
