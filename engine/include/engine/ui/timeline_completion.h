#pragma once
// What runs when a timeline reaches its end: nothing, an action (an instant
// one such as a call-function runs at once; another kind is run on the
// layout's root) or a plain function.

#include <functional>
#include <type_traits>

#include "engine/action.h"
#include "engine/ref.h"

namespace engine {

class TimelineCompletion {
  public:
    TimelineCompletion() = default;
    TimelineCompletion(std::nullptr_t) {}                    // NOLINT: implicit by design
    TimelineCompletion(Action* action) : action_(action) {}  // NOLINT
    template <class F, class = std::enable_if_t<!std::is_convertible<F, Action*>::value &&
                                                std::is_invocable<F&>::value>>
    TimelineCompletion(F fn) : fn_(std::move(fn)) {}  // NOLINT

    bool empty() const { return !action_ && !fn_; }
    Action* action() const { return action_.get(); }
    const std::function<void()>& function() const { return fn_; }

  private:
    RefPtr<Action> action_;
    std::function<void()> fn_;
};

}  // namespace engine
