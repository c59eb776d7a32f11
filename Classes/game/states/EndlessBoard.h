#pragma once
// The endless run's board as the key/value store keeps it between levels and
// between starts of the game: the six keys, their text forms, and a reader
// that takes only what a board can hold.
//
//   "PlantTypeArray"         one record a plant, each ended by "|":
//                            row,column,type,state,health (state: the plant's
//                            level 1 or 2, or 3 and 4 for a shielded wall of
//                            level 1 and 2, whose record then carries its
//                            shield as a sixth number)
//   "ScoreSun"               the suns in hand
//   "CarEndless"             the five lanes' cars, "1," standing, "0," used
//   "CountDownPlantEndless"  the seven plant card cool-downs (written, never read)
//   "nuclearHoleDetail"      {"data":[{"row":r,"col":c,"time":t},...]}, or empty
//   "tangleRingDetail"       {"data":[{"row":r,"col":c},...]}, or empty
//
// The reader never trusts the store: a record that is not whole, lies off the
// board, names no plant kind, repeats a cell or leaves a crater or ring with
// nothing to stand on is left out with one log line, and the rest is kept.
// Every record is read in one pass, so no text makes it loop or index out of
// the board.
//
// The keys are written and wiped all in one go, within a frame, so the
// frame's single commit of the store carries them together (and with the
// endless level number, which is written beside them).

#include <array>
#include <string>
#include <vector>

#include "core/BoardSize.h"

namespace engine {
class KeyValueStore;
}

namespace endless_keys {
constexpr const char* PLANTS = "PlantTypeArray";
constexpr const char* SUNS = "ScoreSun";
constexpr const char* CARS = "CarEndless";
constexpr const char* COOLDOWNS = "CountDownPlantEndless";
constexpr const char* CRATERS = "nuclearHoleDetail";
constexpr const char* RINGS = "tangleRingDetail";
}  // namespace endless_keys

// The suns a run starts with, and what the wiped board holds.
constexpr int ENDLESS_START_SUNS = 50;
// The plant card cool-downs the board keeps.
constexpr int ENDLESS_COOLDOWNS = 7;

struct EndlessPlantRecord {
    int row = 0, col = 0, type = 0;
    int level = 1;          // 1 or 2
    bool shielded = false;  // a wall wearing a shield (saved states 3 and 4)
    int health = 0;
    int shield = 0;  // what is left of a shielded wall's shield
    // The saved state: the level, two more for a shielded wall.
    int state() const { return level + (shielded ? 2 : 0); }
};

struct EndlessCraterRecord {
    int row = 0, col = 0;
    int time = 0;  // ticks left
};

struct EndlessRingRecord {
    int row = 0, col = 0;
};

struct EndlessBoard {
    int suns = ENDLESS_START_SUNS;
    std::vector<EndlessPlantRecord> plants;
    std::array<bool, NUM_LANES> cars{{true, true, true, true, true}};
    std::array<int, ENDLESS_COOLDOWNS> cooldowns{};
    std::vector<EndlessCraterRecord> craters;
    std::vector<EndlessRingRecord> rings;
};

// --- text forms --------------------------------------------------------------------------
std::string plantRecordsText(const std::vector<EndlessPlantRecord>& plants);
std::string carsText(const std::array<bool, NUM_LANES>& cars);
std::string cooldownsText(const std::array<int, ENDLESS_COOLDOWNS>& cooldowns);
// Compact JSON, or the empty string for none.
std::string cratersText(const std::vector<EndlessCraterRecord>& craters);
std::string ringsText(const std::vector<EndlessRingRecord>& rings);

// --- readers: what is kept of each text, one log line for each thing left out ----------
// One "PlantTypeArray" record (without its "|"); false when it is not one.
bool readPlantRecord(const std::string& text, EndlessPlantRecord& out);
// Every record, in order; a record on a cell an earlier one holds is left out.
std::vector<EndlessPlantRecord> readPlantRecords(const std::string& text);
// A lane with no token, or a token other than "0", keeps its car.
std::array<bool, NUM_LANES> readCars(const std::string& text);
std::vector<EndlessCraterRecord> readCraters(const std::string& text);
std::vector<EndlessRingRecord> readRings(const std::string& text);

// The whole board from the six texts: besides each reader's own checks, a
// crater on a planted cell, a second crater or ring on a cell and a ring with
// no plant under it are left out.
EndlessBoard readEndlessBoard(const std::string& plants, int suns, const std::string& cars,
                              const std::string& craters, const std::string& rings);
// The same from the store (a missing key: the empty board's value).
EndlessBoard loadEndlessBoard(engine::KeyValueStore& store);
// Writes the six keys.
void storeEndlessBoard(engine::KeyValueStore& store, const EndlessBoard& board);
// The empty board: every text key empty, 50 suns.
void wipeEndlessBoard(engine::KeyValueStore& store);
