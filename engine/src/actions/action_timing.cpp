/*
 * Replaces a negative or NaN duration with 0 and logs it; NaN fails the comparison too.
 */
#include "engine/actions/action_timing.h"

#include "engine/log.h"

namespace engine {

float ActionTiming::checked(float seconds, const char* action) {
    if (seconds >= 0.f) return seconds;
    Log::error("action", "%s: bad duration %f; using 0", action, static_cast<double>(seconds));
    return 0.f;
}

}  // namespace engine
