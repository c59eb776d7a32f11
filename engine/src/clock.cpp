/*
 * Supplies the time in milliseconds, either from the system clock or from a frame count at 60
 * frames per second, and gives access to the clock held by Runtime.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>

#include "engine/runtime.h"

namespace engine {

int64_t SystemClock::nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t FrameClock::nowMillis() {
    // Computed from the total frame count, so rounding does not add up: frames 1, 2 and 3 give 17,
    // 33 and 50.
    return start_ + static_cast<int64_t>(std::llround(static_cast<double>(frames_) * 1000.0 / 60.0));
}

Clock& Clock::global() {
    return Runtime::get("Clock").clock();
}
void Clock::setGlobal(std::unique_ptr<Clock> clock) {
    Runtime::get("Clock").setClock(std::move(clock));
}

}  // namespace engine
