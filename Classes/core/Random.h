#pragma once
#include <cstdint>

// A 31-bit linear congruential sequence. It is a pure function of its seed
// (nothing in the game draws from it; game randomness is engine::Random).
class Random {
  public:
    Random() { setSeed(0); }
    explicit Random(long seed) { setSeed(seed); }

    void setSeed(long s) { seed = static_cast<int64_t>(s) & 0x7fffffff; }
    // The next value of the sequence, 0..2^31-1.
    int next();

    // One seed for the whole class.
    static int64_t seed;
};
