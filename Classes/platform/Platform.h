#pragma once
#include <cstdint>

// The host's wall clock. It is the one clock of the times that must survive a
// restart (the lives' refill, the first sight of a social request); frame and
// screen timers use the engine's clock instead.
class Platform {
  public:
    static constexpr const char* CLASS_PATH = "com/vantrelix/tools/Platform";

    // Whole seconds since 1970 as the host reports them, passed through
    // unchanged (a negative answer too). 0, with one log line per call, when
    // the host has no such method. Nothing is cached: every call asks.
    // The host speaks a 32-bit int, which runs out in January 2038; callers
    // compute with it in 64 bits.
    static int32_t unixTime();
};
