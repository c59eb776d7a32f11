/*
 * Makes an interval of checked length, so a bad wait becomes 0; a clone copies the length, not the
 * progress.
 */
#include "engine/actions/delay_time.h"

#include "engine/actions/action_timing.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    return makeAutoreleased<DelayTime>(seconds);
}

DelayTime::DelayTime(float seconds) : IntervalAction(ActionTiming::checked(seconds, "DelayTime")) {}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
