/*
 * Plays one zombie's walk down a puzzle lane tick by tick, until it dies, eats the brain or runs
 * out of ticks. freshLane builds the starting state; sendZombie works on a copy and returns it
 * with the tally. Passing that returned state to the next call sends another zombie against what
 * is left. Plant health and brains given carry over this way, while bullets, blasts and slowing
 * end with the call.
 */
#include "puzzle_lane_model.h"

#include <algorithm>

#include "puzzle_rules.h"

namespace leveldata {

namespace {

constexpr int kMaxTicks = 60 * 60 * 10;

struct Bullet {
    double x;
    int damage;
    bool slows;
};

struct PendingShot {
    int due;
    int plant;
};

// The cast truncates toward zero, so a position less than one column width left of kColumnZeroX
// still counts as column 0.
int columnOf(double x) {
    return static_cast<int>((x - kColumnZeroX) / kColumnWidth);
}

}  // namespace

// health and brainsGiven run parallel to plants, so one index must serve all three.
LaneState freshLane(const std::vector<PuzzlePlant>& plants) {
    LaneState lane;
    lane.plants = plants;
    for (const PuzzlePlant& p : plants) lane.health.push_back(kPuzzlePlantHealth[p.type]);
    lane.brainsGiven.assign(plants.size(), 0);
    return lane;
}

LaneOutcome sendZombie(const LaneState& lane, int kind, int dropCol, const PuzzlePace& pace) {
    LaneOutcome out;
    out.after = lane;
    if (lane.brainEaten) return out;
    LaneState& s = out.after;
    const size_t n = s.plants.size();

    std::vector<int> readyAt(n, 0);  // a fresh shooter's timer starts full
    std::vector<PendingShot> squashes;
    std::vector<Bullet> bullets;
    std::vector<int> blasts;

    double x = kDropX0 + kColumnWidth * dropCol;
    int health = kZombieHealth[kind];
    const double walk = pace.walkPixelsPerTick * kZombieSpeed[kind] / kZombieSpeed[0];
    int slowLeft = 0;
    enum class Mode { Walking, Eating, AtBrain } mode = Mode::Walking;
    int eating = -1;
    double biteClock = 0;
    // Starts full on each call: bites on the brain by an earlier zombie do not count for the next.
    int brainHealth = kBigBrainHealth;

    auto plantAt = [&](int col) -> int {
        for (size_t i = 0; i < n; ++i)
            if (s.health[i] > 0 && s.plants[i].col == col) return static_cast<int>(i);
        return -1;
    };
    auto bite = [&](int i, int damage) {
        const int before = s.health[i];
        s.health[i] -= damage;
        // Only health that was there counts: a bite of 100 on a plant with 30 left adds 30.
        out.healthTaken += std::min(before, damage);
        if (s.plants[i].type == kBrainFlower) {
            // The fewest pickups while it stands, whatever is left on its last bite.
            const int pickups = s.health[i] > 0 ? 1 : std::max(0, kBrainFlowerPickups - s.brainsGiven[i]);
            s.brainsGiven[i] += pickups;
            out.brainsGained += pickups * kBrainsPerPickup;
        }
        if (s.health[i] <= 0) {
            ++out.plantsDestroyed;
            if (s.plants[i].type == kPuzzleBomb) blasts.push_back(0);
        }
    };
    auto slowed = [&]() {
        return slowLeft > 0 && !(kind == kTombstoneZombie && health >= kTombstoneShieldLost);
    };

    for (int t = 0; t < kMaxTicks; ++t) {
        // A 0 marks a blast not yet timed, since bite cannot see the tick. One added in tick 10 is
        // timed in tick 11, and with a delay of 30 goes off in tick 41.
        for (int& b : blasts) {
            if (b == 0) b = t + static_cast<int>(pace.blastDelayTicks);
        }
        const int col = columnOf(x);
        const bool marked = col >= 0 && col <= 8;

        // Shooters see a zombie in their own column or to their right.
        for (size_t i = 0; i < n; ++i) {
            const int type = s.plants[i].type;
            if ((type != kPuzzleGun && type != kPuzzleFrozenGun) || s.health[i] <= 0) continue;
            if (marked && col >= s.plants[i].col && t >= readyAt[i]) {
                squashes.push_back({t + kSquashTicks, static_cast<int>(i)});
                readyAt[i] = t + kSquashTicks + kShootDelayTicks;
            }
        }
        for (auto it = squashes.begin(); it != squashes.end();) {
            if (it->due > t) {
                ++it;
                continue;
            }
            const PuzzlePlant& p = s.plants[it->plant];
            // A shooter eaten between taking aim and the due tick fires nothing.
            if (s.health[it->plant] > 0) {
                const bool slows = p.type == kPuzzleFrozenGun;
                bullets.push_back({kColumnZeroX + kColumnWidth * p.col + pace.bulletOffsetX,
                                   slows ? kFrozenBulletDamage : kPeaDamage, slows});
            }
            it = squashes.erase(it);
        }
        for (auto it = bullets.begin(); it != bullets.end();) {
            it->x += kBulletSpeed;
            if (x - kHitWindow < it->x && it->x < x) {
                health -= it->damage;
                // Another frozen hit restarts the slowing; it does not add to it.
                if (it->slows) slowLeft = kSlowTicks;
                it = bullets.erase(it);
            } else if (it->x > kBulletGoneX) {
                it = bullets.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = blasts.begin(); it != blasts.end();) {
            if (*it != 0 && *it <= t) {
                health -= kBombDamage;
                it = blasts.erase(it);
            } else {
                ++it;
            }
        }
        // Comes before the move, so a zombie killed in this tick neither bites nor reaches the
        // brain.
        if (health <= 0) return out;

        const double pace_factor = slowed() ? kSlowFactor : 1.0;
        // Unlike walking, eating is slowed even while the tombstone shield holds.
        const double eat_factor = slowLeft > 0 ? kSlowFactor : 1.0;
        switch (mode) {
            case Mode::Walking: {
                const int plant = marked ? plantAt(col) : -1;
                // The hopping zombie passes over plants without biting them.
                if (plant >= 0 && kind != kHoppingZombie) {
                    mode = Mode::Eating;
                    eating = plant;
                    bite(plant, kArrivalMark);
                    biteClock = pace.firstBiteTicks;
                    break;
                }
                if (plant >= 0 && s.plants[plant].type == kPuzzleBomb) {
                    // Jumped over, it goes off under the hopping zombie.
                    out.healthTaken += s.health[plant];
                    // Clearing the health keeps the bomb from being set off again while the zombie
                    // is still in its column.
                    s.health[plant] = 0;
                    ++out.plantsDestroyed;
                    blasts.push_back(0);
                }
                x -= walk * pace_factor;
                if (x < kBigBrainX) {
                    if (kind == kHoppingZombie) {
                        s.brainEaten = true;
                        return out;
                    }
                    mode = Mode::AtBrain;
                    biteClock = pace.firstBiteTicks;
                }
                break;
            }
            case Mode::Eating:
                // Reached when the arrival bite alone destroyed the plant.
                if (s.health[eating] <= 0) {
                    mode = Mode::Walking;
                    break;
                }
                biteClock -= eat_factor;
                if (biteClock <= 0) {
                    // Adding instead of resetting keeps the fraction that slowed eating leaves
                    // over: -0.5 plus 50 gives 49.5.
                    biteClock += pace.biteTicks;
                    bite(eating, kBiteDamage);
                    if (s.health[eating] <= 0) mode = Mode::Walking;
                }
                break;
            case Mode::AtBrain:
                biteClock -= eat_factor;
                if (biteClock <= 0) {
                    biteClock += pace.biteTicks;
                    brainHealth -= kBiteDamage;
                    if (brainHealth <= 0) {
                        s.brainEaten = true;
                        return out;
                    }
                }
                break;
        }
        // Counted down last, so the tick of the hit is itself slowed.
        if (slowLeft > 0) --slowLeft;
    }
    // Out of ticks: the zombie is still alive and the brain uneaten.
    return out;
}

}  // namespace leveldata
