/*
 * Plans each lane alone first, because a send changes only its own lane, and joins the lanes
 * afterwards through the brains they share. The planner searches sequences of zombies depth first,
 * remembers each simulated run, and reduces a lane's results to a short front of plans. The solver
 * then tries combinations of one plan per lane, richest first, until one can be paid for send by
 * send. The simulation count runs on across the lanes, so an expensive early lane leaves less of
 * the budget for the later ones.
 */
#include "puzzle_solver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "puzzle_rules.h"

namespace leveldata {

namespace {

constexpr int kLanes = 5;
constexpr int kMaxSendsPerLane = 6;
const char* const kKindNames[kZombieKinds] = {"normal", "bucket", "pot", "tombstone", "hopping", "group"};

// Lanes with equal keys count as the same state, both for remembered runs and for merging sends.
// Cleared lanes all share one key, since nothing in them matters any more, and health below zero
// is written as 0 so that overkill makes no new state.
std::string laneKey(const LaneState& lane) {
    if (lane.brainEaten) return "done";
    std::string key;
    for (size_t i = 0; i < lane.plants.size(); ++i) {
        key += std::to_string(lane.plants[i].type) + "@" + std::to_string(lane.plants[i].col) + ":" +
               std::to_string(std::max(0, lane.health[i])) + ":" + std::to_string(lane.brainsGiven[i]) + ";";
    }
    return key;
}

struct Step {
    int kind;
    int price;
    int gain;  // brains the zombie brings back, once it is done
};

// The sends that clear one lane, in order.
struct LanePlan {
    std::vector<Step> steps;
    int net = 0;          // brains gained minus brains spent
    int requirement = 0;  // brains in hand needed to carry the plan out alone
};

// Follows the balance from zero and records the deepest shortfall before a payment. Sends of price
// 75 gaining 200, then price 125 gaining 0, need 75 up front and net 0: the second is paid from
// the 125 the first left over.
LanePlan makePlan(const std::vector<Step>& steps) {
    LanePlan plan;
    plan.steps = steps;
    int balance = 0;
    for (const Step& s : steps) {
        plan.requirement = std::max(plan.requirement, s.price - balance);
        balance += s.gain - s.price;
    }
    plan.net = balance;
    return plan;
}

class LanePlanner {
  public:
    // Board and pace are kept by reference and must outlive the planner. Remembered runs are keyed
    // by lane state and kind alone, which holds only while line and pace stay the same.
    LanePlanner(const PuzzleBoard& board, const PuzzlePace& pace, long budget)
        : board_(board), pace_(pace), budget_(budget) {}

    // The plans worth keeping: none needs more brains up front while bringing more back.
    std::vector<LanePlan> plans(const LaneState& lane) {
        found_.clear();
        std::vector<Step> steps;
        explore(lane, steps);
        // Cheapest start first, and the better net first among equals, so one pass finds the
        // front. Of (requirement 75, net -75), (125, 25) and (125, -100), the first two stay and
        // the last is dropped for bringing back less at no lower requirement.
        std::sort(found_.begin(), found_.end(), [](const LanePlan& a, const LanePlan& b) {
            return a.requirement != b.requirement ? a.requirement < b.requirement : a.net > b.net;
        });
        std::vector<LanePlan> front;
        for (const LanePlan& p : found_) {
            if (front.empty() || p.net > front.back().net) front.push_back(p);
        }
        return front;
    }

    long simulations() const { return simulations_; }
    bool gaveUp() const { return gaveUp_; }

  private:
    // The returned reference stays valid while deeper searches add runs, because a map does not
    // move its entries on insertion; explore() relies on this when it keeps pointers to outcomes.
    const LaneOutcome& run(const LaneState& lane, int kind) {
        auto key = std::make_pair(laneKey(lane), kind);
        auto it = runs_.find(key);
        if (it == runs_.end()) {
            ++simulations_;
            it = runs_.emplace(key, sendZombie(lane, kind, board_.line, pace_)).first;
        }
        return it->second;
    }

    void explore(const LaneState& lane, std::vector<Step>& steps) {
        // Tested only on entry, so a call that starts at the limit may still simulate a few runs
        // more. Plans found before the limit are kept, which means a board can be solved even
        // though `gaveUp` is set.
        if (simulations_ > budget_) {
            gaveUp_ = true;
            return;
        }
        std::map<std::string, std::pair<int, const LaneOutcome*>> next;  // best send for each result
        for (int kind = 0; kind < kGroupKind; ++kind) {
            if (!board_.offered[kind]) continue;
            const LaneOutcome& o = run(lane, kind);
            // A zombie that neither clears the lane nor breaks anything much is wasted.
            if (!o.after.brainEaten && o.plantsDestroyed == 0 && o.healthTaken < kBiteDamage * 3) continue;
            // Sends that leave the lane in the same state differ only in brains, so the one with
            // the higher net replaces the other; on a tie the lower kind stays.
            const int net = o.brainsGained - ZOMBIE_SPAWN_BRAIN[kind];
            auto [it, fresh] = next.emplace(laneKey(o.after), std::make_pair(kind, &o));
            if (!fresh && net > it->second.second->brainsGained - ZOMBIE_SPAWN_BRAIN[it->second.first]) {
                it->second = {kind, &o};
            }
        }
        for (const auto& entry : next) {
            const auto [kind, outcome] = entry.second;
            steps.push_back({kind, ZOMBIE_SPAWN_BRAIN[kind], outcome->brainsGained});
            if (outcome->after.brainEaten) {
                found_.push_back(makePlan(steps));
            } else if (static_cast<int>(steps.size()) < kMaxSendsPerLane) {
                explore(outcome->after, steps);
            }
            // `steps` is shared by the whole recursion, so each branch must remove its own send
            // before the next one is tried.
            steps.pop_back();
        }
    }

    const PuzzleBoard& board_;
    const PuzzlePace& pace_;
    long budget_;
    long simulations_ = 0;
    bool gaveUp_ = false;
    std::map<std::pair<std::string, int>, LaneOutcome> runs_;
    std::vector<LanePlan> found_;
};

// Whether the chosen plans can be carried out one send at a time from the start brains,
// interleaving the lanes freely; fills `order` with (lane, kind) when they can.
bool canInterleave(const std::array<const LanePlan*, kLanes>& plans,
                   std::vector<std::pair<int, int>>& order) {
    // The sends done per lane are enough to identify a dead end: brains in hand equal the start
    // brains plus the nets of those sends, in whatever order they were made.
    std::set<std::array<int, kLanes>> failed;
    std::array<int, kLanes> done{};
    std::function<bool(int)> go = [&](int brains) {
        bool finished = true;
        for (int lane = 0; lane < kLanes; ++lane)
            finished = finished && done[lane] == int(plans[lane]->steps.size());
        if (finished) return true;
        if (failed.count(done)) return false;
        for (int lane = 0; lane < kLanes; ++lane) {
            if (done[lane] == int(plans[lane]->steps.size())) continue;
            const Step& s = plans[lane]->steps[done[lane]];
            // A send that is too dear now may be payable later. With 150 in hand a price of 200
            // must wait, but a send of 75 that gains 200 in another lane raises the balance to
            // 275.
            if (s.price > brains) continue;
            ++done[lane];
            order.emplace_back(lane, s.kind);
            if (go(brains - s.price + s.gain)) return true;
            order.pop_back();
            --done[lane];
        }
        failed.insert(done);
        return false;
    };
    return go(kStartBrains);
}

}  // namespace

std::string PuzzleSolution::describe() const {
    std::ostringstream out;
    if (!solved) {
        out << (gaveUp ? "no win found within the search budget" : "no way to win") << " (" << nodes
            << " lane runs)";
        return out.str();
    }
    out << "won with " << brainsLeft << " brains left:";
    for (const auto& [lane, kind] : sends) out << " lane " << lane << " " << kKindNames[kind] << ";";
    return out.str();
}

PuzzleSolution solvePuzzle(const PuzzleBoard& board, const PuzzlePace& pace, long nodeBudget) {
    PuzzleSolution result;
    LanePlanner planner(board, pace, nodeBudget);
    std::array<std::vector<LanePlan>, kLanes> fronts;
    for (int lane = 0; lane < kLanes; ++lane) {
        std::vector<PuzzlePlant> plants;
        for (const PuzzlePlant& p : board.plants)
            if (p.row == lane) plants.push_back(p);
        fronts[lane] = planner.plans(freshLane(plants));
    }
    result.nodes = planner.simulations();
    result.gaveUp = planner.gaveUp();
    // One lane without a plan loses the board. A lane with no plants needs a plan too, since its
    // brain must still be eaten.
    if (std::any_of(fronts.begin(), fronts.end(), [](const auto& f) { return f.empty(); })) return result;

    // Every choice of one plan a lane, best total first: the brains left at the end are the
    // start brains plus the plans' nets, whatever the order of the sends.
    struct Choice {
        std::array<int, kLanes> pick;
        int net;
    };
    std::vector<Choice> choices;
    std::array<int, kLanes> pick{};
    std::function<void(int, int)> enumerate = [&](int lane, int net) {
        if (lane == kLanes) {
            // Brains never drop below zero during play, so a total that ends below zero cannot be
            // carried out.
            if (kStartBrains + net >= 0) choices.push_back({pick, net});
            return;
        }
        for (size_t i = 0; i < fronts[lane].size(); ++i) {
            pick[lane] = static_cast<int>(i);
            enumerate(lane + 1, net + fronts[lane][i].net);
        }
    };
    enumerate(0, 0);
    // With the highest net first, the first payable choice is also the best one and the search can
    // stop there. The stable sort keeps ties in enumeration order.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.net > b.net; });
    for (const Choice& c : choices) {
        // These pointers reach into `fronts`, which must not change while a choice is being
        // tested.
        std::array<const LanePlan*, kLanes> plans;
        for (int lane = 0; lane < kLanes; ++lane) plans[lane] = &fronts[lane][c.pick[lane]];
        std::vector<std::pair<int, int>> order;
        if (canInterleave(plans, order)) {
            result.solved = true;
            result.brainsLeft = kStartBrains + c.net;
            result.sends = order;
            return result;
        }
    }
    return result;
}

}  // namespace leveldata
