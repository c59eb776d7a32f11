#pragma once
// Base of the easing wrappers: runs an interval action with its progress
// reshaped by a curve (see easing.h). The wrapper takes the inner action's
// duration; the inner action still gets exactly update(1) at the end.

#include "engine/action.h"

namespace engine {

class EaseAction : public IntervalAction {
  public:
    ~EaseAction() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    IntervalAction* inner() const { return inner_; }
    // The curve: eased progress for linear progress t.
    virtual float shape(float t) const = 0;

  protected:
    // A null inner action makes a wrapper of no length that does nothing.
    explicit EaseAction(IntervalAction* inner);
    // For reverse(): the inner action reversed (a clone where it has no opposite).
    IntervalAction* reversedInner() const;
    IntervalAction* clonedInner() const;

  private:
    IntervalAction* inner_;
};

}  // namespace engine
