// The classic level spreadsheet is a data file that a broken export or a
// modder can fill with anything. Every level in it must load or be refused
// without overflowing or reading out of bounds, and what loads must be a
// schedule the wave release can run.

#include <cstddef>
#include <cstdint>

#include "core/LevelFiles.h"
#include "engine/random.h"
#include "fuzz_env.h"
#include "game/actors/cWaveManagement.h"
#include "wave_schedule_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    fuzzenv::writeAsset(STAGE_FILE, data, size);
    engine::Random::seedGlobal(1);
    freeLevelDocuments();  // the loader keeps its document for the run
    if (!loadStage()) return 0;
    cWaveManagement& waves = *cWaveManagement::getInstance();
    // Every authored level, and replays of the later ones.
    for (int level = 1; level <= 32; ++level) {
        if (waves.loadLevel(level)) fuzzenv::checkWaveSchedule(waves);
    }
    return 0;
}
