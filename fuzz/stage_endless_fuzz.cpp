// The endless level spreadsheet, as the classic one: any bytes load or are
// refused safely. Endless rows also add up to running start times and to the
// continue price, which must stay within the limits and never go negative.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "engine/random.h"
#include "fuzz_env.h"
#include "game/actors/cWaveManagement.h"
#include "wave_schedule_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    fuzzenv::writeAsset(STAGE_ENDLESS_FILE, data, size);  // the continue price is saved beside it
    engine::Random::seedGlobal(1);
    freeLevelDocuments();
    if (!loadStageEndless()) return 0;
    cWaveManagement& waves = *cWaveManagement::getInstance();
    // Every authored level, and one drawn at random past them.
    for (int level = 1; level <= 7; ++level) {
        m_coinToContinue = 0;
        if (!waves.loadLevelEndless(level)) continue;
        fuzzenv::checkWaveSchedule(waves);
        if (m_coinToContinue < 0) std::abort();
    }
    return 0;
}
