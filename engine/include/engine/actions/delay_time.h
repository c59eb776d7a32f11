#pragma once
// Waits; the usual spacer in a Sequence.

#include "engine/action.h"

namespace engine {

class DelayTime : public IntervalAction {
  public:
    static DelayTime* create(float seconds);
    explicit DelayTime(float seconds);

    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
    void update(float) override {}
};

}  // namespace engine
