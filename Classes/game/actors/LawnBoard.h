#pragma once
// The lawn every level is played on: 5 lanes of 9 columns in the 800 x 480
// design space (x to the right, y up; lane 0 is the top lane, column 0 the
// leftmost). This header is the one statement of its size, its geometry and
// its drawing order, and it holds the per-cell and per-lane arrays through
// which plants, bullets, zombies, grave stones, craters, cars and the level
// states meet without holding references to each other.
//
// Cell (row, col) has the index row * NUM_COLUMNS + col in every cell array.
// The arrays refuse a cell or lane off the board with a log line and never
// write outside themselves. A moving actor whose column is off the board (a
// zombie still walking in from the right, or one between x 140 and 158) is
// not bad input: it asks isCellOnBoard first and marks, reads and bites
// nothing.

#include "core/BoardSize.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {
class Node;
}
class cRowBatchNode;

// --- size: NUM_LANES, NUM_COLUMNS, NUM_CELLS ----------------------------------------------

// --- geometry --------------------------------------------------------------------------
// Cell centres: column c at x = CELL_X0 + CELL_WIDTH * c, lane r at
// y = CELL_Y0 - LANE_HEIGHT * r; so lane 0 is at y 387, lane 4 at 63, column 0
// at x 223 and column 8 at 743.
constexpr float CELL_WIDTH = 65.f;
constexpr float LANE_HEIGHT = 81.f;
constexpr float CELL_X0 = 223.f;
constexpr float CELL_Y0 = 387.f;
// The touch grid is offset from the centres: touch column c spans x from
// TOUCH_LEFT + 65c to TOUCH_LEFT + 65(c + 1), touch lane r spans y from
// TOUCH_TOP - 81(r + 1) up to TOUCH_TOP - 81r.
constexpr float TOUCH_LEFT = 190.f;
constexpr float TOUCH_TOP = 420.f;

// --- x thresholds ------------------------------------------------------------------------
constexpr float LOST_X = 140.f;          // a classic or endless zombie left of it ends the level
constexpr float PUZZLE_BRAIN_X = 200.f;  // a puzzle zombie left of it reaches its lane's big brain
constexpr float BULLET_GONE_X = 820.f;   // a bullet right of it is removed
constexpr float HIT_WINDOW = 30.f;       // how far behind a target a flying bullet hits it

// --- drawing order --------------------------------------------------------------------------
// Lane r's node goes on the game layer at Z_LANE_NODE + r, so a lower lane
// draws over the lanes above it. Inside a lane node, higher draws later:
constexpr int Z_LANE_NODE = 901;
constexpr int Z_GRAVE_STONE = 801;
constexpr int Z_BUNGEE_ZOMBIE = 899;
constexpr int Z_PLANT = 900;
constexpr int Z_NUCLEAR_HOLE = 900;
constexpr int Z_ZOMBIE = 901;
constexpr int Z_BULLET = 902;
constexpr int Z_TANGLE_LINE = 902;
constexpr int Z_CAR = 9998;
// On the level's scene root and its sun layer:
constexpr int Z_COIN = 99998;
constexpr int Z_RAW_ITEM = 100000;
constexpr int Z_SUN = 100000;

// --- conversions -------------------------------------------------------------------------------
constexpr bool isLaneOnBoard(int lane) {
    return lane >= 0 && lane < NUM_LANES;
}
constexpr bool isColumnOnBoard(int col) {
    return col >= 0 && col < NUM_COLUMNS;
}
constexpr bool isCellOnBoard(int row, int col) {
    return isLaneOnBoard(row) && isColumnOnBoard(col);
}
// The column of a moving actor at x: (x - CELL_X0) / CELL_WIDTH truncated
// toward zero. The truncation makes column 0 cover every x from just above 158
// to just below 288, twice the width of the others; x 158 or less gives a
// negative column, x 808 or more column 9 or more.
constexpr int columnAtX(float x) {
    return static_cast<int>((x - CELL_X0) / CELL_WIDTH);
}
// The centre of the cell at column cell.x, lane cell.y, in floating point.
engine::Vec2 cellCentre(engine::Vec2 cell);
// The cell under a touch point as (column, lane), or (-1, -1) off the board.
engine::Vec2 cellAtTouch(engine::Vec2 point);
// A flying bullet at bulletX is over a target at targetX: targetX - 30 <
// bulletX < targetX, both bounds excluded.
constexpr bool isInHitWindow(float bulletX, float targetX) {
    return targetX - HIT_WINDOW < bulletX && bulletX < targetX;
}
// A classic or endless zombie at x has crossed the lawn: the level is lost.
constexpr bool hasCrossedLawn(float zombieX) {
    return zombieX < LOST_X;
}
// A puzzle zombie at x has reached its lane's big brain.
constexpr bool hasReachedBigBrain(float zombieX) {
    return zombieX < PUZZLE_BRAIN_X;
}
// A bullet at x has left the lawn and is removed.
constexpr bool isBulletPastLawn(float bulletX) {
    return bulletX > BULLET_GONE_X;
}

// --- checked arrays ------------------------------------------------------------------------------
namespace lawn_detail {
// One log line for an access off the board.
void reportOffBoard(const char* array, const char* what, int row, int col);
void reportOffCells(const char* array, const char* what, int cell);
void reportOffLanes(const char* array, const char* what, int lane);
}  // namespace lawn_detail

// One value per cell, every entry T() at start.
template <class T>
class CellArray {
  public:
    constexpr explicit CellArray(const char* name) : name_(name) {}
    CellArray(const CellArray&) = delete;
    CellArray& operator=(const CellArray&) = delete;

    // T() for a cell off the board.
    T get(int row, int col) const { return onBoard(row, col, "read") ? cells_[index(row, col)] : T(); }
    // False, writing nothing, for a cell off the board.
    bool set(int row, int col, T value) {
        if (!onBoard(row, col, "write")) return false;
        cells_[index(row, col)] = value;
        return true;
    }
    // By cell index row * NUM_COLUMNS + col.
    T getAt(int cell) const { return indexOnBoard(cell, "read") ? cells_[cell] : T(); }
    bool setAt(int cell, T value) {
        if (!indexOnBoard(cell, "write")) return false;
        cells_[cell] = value;
        return true;
    }
    void clear() {
        for (T& c : cells_) c = T();
    }
    const char* name() const { return name_; }

  protected:
    static constexpr int index(int row, int col) { return row * NUM_COLUMNS + col; }
    bool onBoard(int row, int col, const char* what) const {
        if (isCellOnBoard(row, col)) return true;
        lawn_detail::reportOffBoard(name_, what, row, col);
        return false;
    }
    bool indexOnBoard(int cell, const char* what) const {
        if (cell >= 0 && cell < NUM_CELLS) return true;
        lawn_detail::reportOffCells(name_, what, cell);
        return false;
    }
    T& cell(int row, int col) { return cells_[index(row, col)]; }

  private:
    const char* name_;
    T cells_[NUM_CELLS] = {};
};

// A damage inbox per cell. Writers only add (several zombies may bite one
// plant in a frame, so the entry holds the frame's sum); the shovel alone
// overwrites, with SHOVEL_DAMAGE. The plant on the cell is the one consumer:
// its update takes the entry, which sets it back to 0.
class DamageInbox : public CellArray<int> {
  public:
    static constexpr int SHOVEL_DAMAGE = 99999;  // removes the plant at once

    using CellArray<int>::CellArray;
    bool add(int row, int col, int amount) {
        if (!onBoard(row, col, "add to")) return false;
        cell(row, col) += amount;
        return true;
    }
    // The entry, then 0 in its place; 0 for a cell off the board.
    int take(int row, int col) {
        if (!onBoard(row, col, "take from")) return 0;
        const int value = cell(row, col);
        cell(row, col) = 0;
        return value;
    }
};

// One int per lane, 0 at start; the big brains' damage inbox.
class LaneInbox {
  public:
    constexpr explicit LaneInbox(const char* name) : name_(name) {}
    LaneInbox(const LaneInbox&) = delete;
    LaneInbox& operator=(const LaneInbox&) = delete;

    int get(int lane) const { return onBoard(lane, "read") ? lanes_[lane] : 0; }
    bool add(int lane, int amount) {
        if (!onBoard(lane, "add to")) return false;
        lanes_[lane] += amount;
        return true;
    }
    int take(int lane) {
        if (!onBoard(lane, "take from")) return 0;
        const int value = lanes_[lane];
        lanes_[lane] = 0;
        return value;
    }
    void clear() {
        for (int& l : lanes_) l = 0;
    }

  private:
    bool onBoard(int lane, const char* what) const {
        if (isLaneOnBoard(lane)) return true;
        lawn_detail::reportOffLanes(name_, what, lane);
        return false;
    }
    const char* name_;
    int lanes_[NUM_LANES] = {};
};

// --- the board's globals ------------------------------------------------------------------------------
// Per cell:
extern CellArray<bool> m_slot_plant;       // a plant stands on the cell (the light plant too)
extern CellArray<bool> m_slot_nuclear;     // a crater lies on the cell
extern CellArray<bool> m_slot_tangle;      // the cell's plant wears a tangle-ring line
extern CellArray<bool> m_enemy_in_lane;    // an enemy is in the cell this frame
extern CellArray<bool> m_balloon_in_lane;  // a flying enemy is over the cell this frame
extern DamageInbox m_lost_health_plant;    // damage for the cell's plant
// Per lane:
extern LaneInbox m_lost_health_brain;  // damage for the puzzle's big brain of the lane
// The lanes' car flags: the classic game's set, m_slot_have_car, is saved
// progress (core/SaveStore.h), the endless run keeps its own,
// m_slot_have_car_endless (game/actors/GamePlayGlobals.h); reach them through
// getSlotCar/setSlotCar, which pick the set of the running state.
// The lanes' parent nodes while a level runs (see createLaneNodes).
extern engine::RefPtr<cRowBatchNode> m_row_batchNode[NUM_LANES];

// The level's per-frame clearing of both lane-flag arrays, before the zombies
// and grave stones mark them again.
void clearLaneFlags();
// The board part of a level's set-up: every cell array back to false or 0.
// The big brains' inbox and the car flags are left alone.
void resetBoardCells();

// Makes the five lane nodes and adds lane r's to gameNode at Z_LANE_NODE + r.
// Nodes left from a level before are released first.
void createLaneNodes(engine::Node* gameNode);
// Takes the lane nodes off their parent (with clean-up) and lets them go.
void releaseLaneNodes();
// Lane `lane`'s node; null while there are none, and null with a log line for
// a lane off the board.
cRowBatchNode* laneNode(int lane);

// Every global of this header back to its start value (tests).
void resetLawnBoard();
