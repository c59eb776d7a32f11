// cUtils: the time and the random integers, from the engine's one clock and
// one source of randomness.

#include "core/cUtils.h"
#include "engine/clock.h"
#include "engine/random.h"

int64_t cUtils::currentTimeMillis() {
    return engine::Clock::global().nowMillis();
}

int64_t cUtils::getTime() {
    return engine::Clock::global().nowSeconds();
}

int cUtils::getRandom(int low, int high) {
    if (high <= low) return low;
    // A value in rand()'s range, from the engine's one source of randomness.
    const uint32_t r = engine::Random::global().nextU32() & 0x7fffffffu;
    const int64_t span = static_cast<int64_t>(high) - low;
    return static_cast<int>(low + static_cast<int64_t>(r) % span);
}

int cUtils::getRandom(int n) {
    return getRandom(0, n);
}
