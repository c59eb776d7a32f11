#pragma once
// Searches for a way to win a puzzle board: zombies sent one at a time, each waiting for
// the one before to finish, paid from the brains in hand (the brain item is not used).
// Only kinds 0..4 are tried; the group lands in random lanes. Sending several zombies
// together can only help the player, so a board solved here can be won in play.

#include <string>
#include <utility>
#include <vector>

#include "puzzle_lane_model.h"

namespace leveldata {

struct PuzzleBoard {
    int line = 0;          // first column the player may drop on
    bool offered[6] = {};  // zombie buttons
    std::vector<PuzzlePlant> plants;
};

struct PuzzleSolution {
    bool solved = false;
    bool gaveUp = false;  // the node budget ran out first
    int brainsLeft = 0;
    std::vector<std::pair<int, int>> sends;  // (lane, kind), in order
    long nodes = 0;                          // lane runs simulated
    std::string describe() const;
};

// Finds, lane by lane, the ways to clear each lane (at most six sends a lane), then the
// choice of one way a lane that leaves the most brains and can be paid for send by send.
// `nodeBudget` bounds the lane runs simulated.
PuzzleSolution solvePuzzle(const PuzzleBoard& board, const PuzzlePace& pace = PuzzlePace(),
                           long nodeBudget = 200000);

}  // namespace leveldata
