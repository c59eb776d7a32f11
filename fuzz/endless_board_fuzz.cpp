// The endless board's stored texts: any bytes, split into the plant records,
// the cars, the craters and the rings (one a line), give a board that a lawn
// can hold: every plant, crater and ring on the board and of a known kind,
// one plant and one crater a cell at most, no crater under a plant, every
// ring on a plant, crater times within a crater's life. The writer's texts
// of that board read back as the same board.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_env.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cNuclearHole.h"
#include "game/states/EndlessBoard.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void checkBoard(const EndlessBoard& board) {
    bool planted[NUM_CELLS] = {}, crater[NUM_CELLS] = {}, ring[NUM_CELLS] = {};
    for (const EndlessPlantRecord& p : board.plants) {
        check(isCellOnBoard(p.row, p.col));
        check((p.type >= 0 && p.type < NUM_PLANT_TYPES) || p.type == PLANT_LIGHT);
        check(p.level == 1 || p.level == 2);
        check(p.health > 0);
        check(!p.shielded || (p.type == PLANT_WALL && p.shield > 0 && p.shield <= WALL_SHIELD_HEALTH));
        const int cell = p.row * NUM_COLUMNS + p.col;
        check(!planted[cell]);
        planted[cell] = true;
    }
    for (const EndlessCraterRecord& c : board.craters) {
        check(isCellOnBoard(c.row, c.col));
        check(c.time >= 1 && c.time <= cNuclearHole::LIFE_TICKS);
        const int cell = c.row * NUM_COLUMNS + c.col;
        check(!planted[cell] && !crater[cell]);
        crater[cell] = true;
    }
    for (const EndlessRingRecord& r : board.rings) {
        check(isCellOnBoard(r.row, r.col));
        const int cell = r.row * NUM_COLUMNS + r.col;
        check(planted[cell] && !ring[cell]);
        ring[cell] = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    std::vector<std::string> texts(4);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && part + 1 < texts.size())
            ++part;
        else
            texts[part] += static_cast<char>(data[i]);
    }
    const EndlessBoard board = readEndlessBoard(texts[0], ENDLESS_START_SUNS, texts[1], texts[2], texts[3]);
    checkBoard(board);
    const EndlessBoard again =
        readEndlessBoard(plantRecordsText(board.plants), board.suns, carsText(board.cars),
                         cratersText(board.craters), ringsText(board.rings));
    check(plantRecordsText(again.plants) == plantRecordsText(board.plants));
    check(again.cars == board.cars);
    check(cratersText(again.craters) == cratersText(board.craters));
    check(ringsText(again.rings) == ringsText(board.rings));
    return 0;
}
