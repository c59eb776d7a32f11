#pragma once
// Wall-clock time. Nothing else in the engine or the game reads the system clock.

#include <cstdint>
#include <memory>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t nowMillis() = 0;
    int64_t nowSeconds() { return nowMillis() / 1000; }

    // The running runtime's clock.
    static Clock& global();
    // Replaces it; null puts the system clock back.
    static void setGlobal(std::unique_ptr<Clock> clock);
};

class SystemClock : public Clock {
  public:
    int64_t nowMillis() override;
};

// A clock that moves only when told to; tests and deterministic replays use it.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t startMillis = 1'700'000'000'000LL) : now_(startMillis) {}
    int64_t nowMillis() override { return now_; }
    void set(int64_t millis) { now_ = millis; }
    void advance(int64_t millis) { now_ += millis; }

  private:
    int64_t now_;
};

// A clock that moves exactly one frame (1/60 s) each time the runtime runs a
// frame, whether or not the director ticks: a run with the same input is the
// same run, however fast the machine is.
class FrameClock : public Clock {
  public:
    explicit FrameClock(int64_t startMillis) : start_(startMillis) {}
    int64_t nowMillis() override;
    void advance() { ++frames_; }

  private:
    int64_t start_;
    int64_t frames_ = 0;
};

}  // namespace engine
