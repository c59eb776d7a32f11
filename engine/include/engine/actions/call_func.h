#pragma once
// Calls a function once, on the frame it is reached. The function may remove
// or hide its own target, stop the action that runs it, or start others.

#include <functional>

#include "engine/action.h"

namespace engine {

class CallFunc : public InstantAction {
  public:
    using Function = std::function<void()>;
    using TargetFunction = std::function<void(Node*)>;

    static CallFunc* create(Function fn);
    // The function receives the node the action runs on.
    static CallFunc* createWithTarget(TargetFunction fn);

    CallFunc(Function fn, TargetFunction targetFn);

    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

  private:
    Function fn_;
    TargetFunction targetFn_;
};

}  // namespace engine
