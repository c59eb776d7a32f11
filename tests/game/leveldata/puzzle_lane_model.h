#pragma once
// A coarse model of one zombie sent down one lane of the zombie puzzle: enough to show
// that a puzzle level can be won, not a replay of the game.
//
// Taken from the game's rules: plant and zombie health, bites of 100 after the arrival
// mark of 1, the brain flower's eight brains (the fewest possible before its last bite,
// the rest on it), the bomb's 1800 on the zombie that ate it, the hopping zombie jumping
// every plant, setting bombs off and killing the big brain on contact, the shooters'
// lane scan with their 108-tick timer and 0.3 s squash, bullet speed, the hit window,
// the slow of the frozen gun (not on a tombstone zombie still holding its stone), and
// the big brain's 300 health at x < 200. Assumed of the animations: `PuzzlePace`.

#include <vector>

namespace leveldata {

struct PuzzlePlant {
    int type = 0;  // puzzle plant type 0..4
    int row = 0;
    int col = 0;
};

// What the model assumes of the zombie animations (ticks at 60 per second).
struct PuzzlePace {
    double walkPixelsPerTick = 0.30;  // mean walk of the 1.105-speed kinds, pauses included
    double biteTicks = 60.0;          // one eating cycle, one bite
    double firstBiteTicks = 30.0;     // from arriving at a plant to the first bite
    double blastDelayTicks = 30.0;    // from the bomb's death to its "boom" frame
    double bulletOffsetX = 20.0;      // where a shot leaves the gun, right of the cell centre
};

// The plants of one lane with what is left of them.
struct LaneState {
    std::vector<PuzzlePlant> plants;
    std::vector<int> health;       // per plant; <= 0 destroyed
    std::vector<int> brainsGiven;  // per plant; pickups a brain flower has released so far
    bool brainEaten = false;
};

struct LaneOutcome {
    LaneState after;
    int brainsGained = 0;  // in brains (25 a pickup)
    int plantsDestroyed = 0;
    int healthTaken = 0;  // plant health the zombie took, all plants together
};

LaneState freshLane(const std::vector<PuzzlePlant>& plants);

// Zombie kind 0..4 dropped on `dropCol` of the lane.
LaneOutcome sendZombie(const LaneState& lane, int kind, int dropCol, const PuzzlePace& pace = PuzzlePace());

}  // namespace leveldata
