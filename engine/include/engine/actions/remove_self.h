#pragma once
// Removes its target from its parent; with clean-up (the default) the
// target's actions and schedules stop, this one included.

#include "engine/action.h"

namespace engine {

class RemoveSelf : public InstantAction {
  public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }
    void update(float t) override;
    bool cleansUp() const { return cleanup_; }

  private:
    bool cleanup_;
};

}  // namespace engine
