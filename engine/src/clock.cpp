#include "engine/clock.h"

#include <chrono>

namespace engine {
namespace {
std::unique_ptr<Clock>& slot() {
    static std::unique_ptr<Clock> c = std::make_unique<SystemClock>();
    return c;
}
}  // namespace

int64_t SystemClock::nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock& Clock::global() {
    return *slot();
}
void Clock::setGlobal(std::unique_ptr<Clock> clock) {
    slot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

}  // namespace engine
