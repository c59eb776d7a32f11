// Puzzle level files are data: any bytes give a level (empty when the file is
// refused) whose plants all stand on the board, with known plant types.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/LevelFiles.h"
#include "core/MinigameGlobals.h"
#include "engine/random.h"
#include "fuzz_env.h"

namespace {

constexpr int kPlantTypes = 5;  // the plants a puzzle level may place

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    fuzzenv::writeAsset("levels/level0.xml", data, size);
    engine::Random::seedGlobal(1);  // the random placements replay for a crash found
    LoadMiniGameLevel(0);
    const LevelInfo& info = s_level_info;
    if (info.m_line < 0 || info.m_line >= NUM_COLUMNS) std::abort();
    for (const CellInfo& cell : info.m_cells) {
        if (cell.m_type < 0 || cell.m_type >= kPlantTypes) std::abort();
        if (cell.m_row < 0 || cell.m_row >= PUZZLE_LANES || cell.m_col < 0 || cell.m_col >= NUM_COLUMNS)
            std::abort();
    }
    return 0;
}
