#pragma once
// Shared timing rules of the built-in actions.

#include "engine/action.h"

namespace engine {

struct ActionTiming {
    // A member this close to its end counts as ended, at any depth of nesting:
    // the allowance IntervalAction::step uses.
    static constexpr double kEndSlack = IntervalAction::kEndSlack;

    // A duration fit for an action: negative or not-a-number durations become 0
    // with an error line naming the action.
    static float checked(float seconds, const char* action);
};

}  // namespace engine
