/*
 * Draws random numbers, either from the source held by the runtime or from a PCG generator that
 * repeats its sequence for the same seed.
 */
#include "engine/random.h"

#include "engine/runtime.h"

namespace engine {

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Both ends are included, and 64 bits hold even the full int range. For 1 to 6 the span is 6,
    // and a fraction of 0.99 gives 1 + 5 = 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(nextFraction() * static_cast<double>(span)));
}

Random& Random::global() {
    return Runtime::get("Random").random();
}
void Random::setGlobal(std::unique_ptr<Random> source) {
    Runtime::get("Random").setRandom(std::move(source));
}
void Random::seedGlobal(uint64_t seed) {
    Runtime::get("Random").setRandom(std::make_unique<SeededRandom>(seed));
}

SeededRandom::SeededRandom(uint64_t s) {
    seed(s);
}

void SeededRandom::seed(uint64_t s) {
    state_ = 0;
    inc_ = (s << 1u) | 1u;
    nextU32();
    state_ += s;
    nextU32();
}

uint32_t SeededRandom::nextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace engine
