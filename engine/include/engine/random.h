#pragma once
// The only source of random numbers. Replace it (or seed it) to replay a run exactly.

#include <cstdint>
#include <memory>

namespace engine {

class Random {
  public:
    virtual ~Random() = default;
    virtual uint32_t nextU32() = 0;
    // Uniform in [0, 1).
    virtual double nextFraction() { return nextU32() * (1.0 / 4294967296.0); }
    // Uniform integer in [lo, hi]; hi < lo yields lo.
    int nextInt(int lo, int hi);

    // The running runtime's random source.
    static Random& global();
    // Replaces it; null puts a generator with the default seed back.
    static void setGlobal(std::unique_ptr<Random> source);
    // Installs a fresh generator with this seed.
    static void seedGlobal(uint64_t seed);
};

// Small, fast, deterministic generator (PCG32).
class SeededRandom : public Random {
  public:
    static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
    explicit SeededRandom(uint64_t seed = kDefaultSeed);
    uint32_t nextU32() override;
    void seed(uint64_t seed);

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
