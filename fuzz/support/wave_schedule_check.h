#pragma once
// What the spreadsheet targets require of every level that loads: a schedule
// the wave release can run, inside the wave limits, with no overflowed value.

#include <cstdlib>

#include "game/actors/WaveLimits.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cWaveManagement.h"

namespace fuzzenv {

inline void checkWaveSchedule(const cWaveManagement& waves) {
    // The limits in ticks (60 a second), rounded up.
    constexpr long long kMaxIntervalTicks = MAX_WAVE_INTERVAL_MS * 60LL / 1000 + 1;
    constexpr long long kMaxStartTicks = MAX_WAVE_START_MS * 60LL / 1000 + 1;
    for (int i = 0; i < waves.getWaveCount(); ++i) {
        const cWave* w = waves.getWave(i);
        if (!w || w->m_zombieType < 0 || w->m_zombieType >= NUM_ZOMBIE_TYPES) std::abort();
        if (w->m_count < 0 || w->m_count > MAX_WAVE_ZOMBIES) std::abort();
        if (w->m_interval < 0 || w->m_interval > kMaxIntervalTicks) std::abort();
        if (w->m_startTime < 0 || w->m_startTime > kMaxStartTicks) std::abort();
    }
}

}  // namespace fuzzenv
