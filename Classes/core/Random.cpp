/*
 * Steps the one shared seed, so all instances draw from the same sequence.
 */
#include "core/Random.h"

int64_t Random::seed = 0;

int Random::next() {
    // Unsigned arithmetic wraps instead of overflowing; seed 0 gives 12345.
    const uint64_t product = static_cast<uint64_t>(seed) * 1103515245ULL + 12345ULL;
    seed = static_cast<int64_t>(product & 0x7fffffffULL);
    return static_cast<int>(seed);
}
