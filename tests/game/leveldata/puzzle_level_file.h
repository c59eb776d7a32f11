#pragma once
// Reads a puzzle level file ("levels/level%d.xml") attribute by attribute, keeping what
// the checks need, and places its plants the way the game draws them.

#include <string>
#include <vector>

#include "puzzle_lane_model.h"

namespace engine {
class Random;
}

namespace leveldata {

struct PuzzleLevelFile {
    bool loaded = false;
    std::string error;
    int line = 0;
    int mode = 0;
    int rows = 0;
    int cols = 0;
    bool offered[6] = {};
    int pool[5] = {};
    std::vector<PuzzlePlant> listed;  // `plant` children; type -1 is drawn in mode 2
    std::vector<std::string> unknownAttributes;

    int poolSize() const;
    int draws() const;  // plants the level takes from its pool
};

PuzzleLevelFile readPuzzleLevel(const std::string& path);

// The plants of one start of the level: listed ones, with every draw taken from the pool
// without replacement, index (int)(r * left).
std::vector<PuzzlePlant> placePlants(const PuzzleLevelFile& level, engine::Random& random);

}  // namespace leveldata
