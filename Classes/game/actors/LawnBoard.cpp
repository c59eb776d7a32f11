#include "game/actors/LawnBoard.h"

#include <cmath>

#include "engine/log.h"
#include "game/actors/cRowBatchNode.h"

namespace {
constexpr const char* kTag = "LawnBoard";
}

// The name given to each array is what its refusal log lines print, so it should match the
// variable.
CellArray<bool> m_slot_plant("m_slot_plant");
CellArray<bool> m_slot_nuclear("m_slot_nuclear");
CellArray<bool> m_slot_tangle("m_slot_tangle");
CellArray<bool> m_enemy_in_lane("m_enemy_in_lane");
CellArray<bool> m_balloon_in_lane("m_balloon_in_lane");
DamageInbox m_lost_health_plant("m_lost_health_plant");
LaneInbox m_lost_health_brain("m_lost_health_brain");
engine::RefPtr<cRowBatchNode> m_row_batchNode[NUM_LANES];

namespace lawn_detail {

void reportOffBoard(const char* array, const char* what, int row, int col) {
    engine::Log::error(kTag, "%s: refused to %s cell (row %d, column %d), off the %dx%d board", array, what,
                       row, col, NUM_LANES, NUM_COLUMNS);
}

void reportOffCells(const char* array, const char* what, int cell) {
    engine::Log::error(kTag, "%s: refused to %s cell %d, outside 0..%d", array, what, cell, NUM_CELLS - 1);
}

void reportOffLanes(const char* array, const char* what, int lane) {
    engine::Log::error(kTag, "%s: refused to %s lane %d, outside 0..%d", array, what, lane, NUM_LANES - 1);
}

}  // namespace lawn_detail

engine::Vec2 cellCentre(engine::Vec2 cell) {
    // y grows upwards while lanes count downwards, hence the minus: column 2, lane 3 lies at (353,
    // 144).
    return engine::Vec2(CELL_X0 + CELL_WIDTH * cell.x, CELL_Y0 - LANE_HEIGHT * cell.y);
}

engine::Vec2 cellAtTouch(engine::Vec2 point) {
    // Only finite points of the design area are mapped: a point from far off
    // the screen (a script's -1e10) has offsets no int holds.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.x < 0.f || point.y < 0.f ||
        point.x > DESIGN_WIDTH || point.y > DESIGN_HEIGHT)
        return engine::Vec2(-1, -1);
    // Each offset is truncated toward zero first, so x 189.5 still lies in column 0.
    const int dx = static_cast<int>(point.x - TOUCH_LEFT);
    const int dy = static_cast<int>(TOUCH_TOP - point.y);
    const int cellWidth = static_cast<int>(CELL_WIDTH);
    const int laneHeight = static_cast<int>(LANE_HEIGHT);
    if (dx < 0 || dy < 0 || dx / cellWidth >= NUM_COLUMNS || dy / laneHeight >= NUM_LANES)
        return engine::Vec2(-1, -1);
    return engine::Vec2(static_cast<float>(dx / cellWidth), static_cast<float>(dy / laneHeight));
}

void clearLaneFlags() {
    // Both arrays are emptied together, since a mark left in either would show shooters an enemy
    // from an earlier frame.
    m_enemy_in_lane.clear();
    m_balloon_in_lane.clear();
}

void resetBoardCells() {
    m_slot_plant.clear();
    m_slot_nuclear.clear();
    m_slot_tangle.clear();
    m_lost_health_plant.clear();
    clearLaneFlags();
}

void createLaneNodes(engine::Node* gameNode) {
    releaseLaneNodes();
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        m_row_batchNode[lane] = cRowBatchNode::create();
        // Without a game node the lanes are still made but have no parent; bullets of types 0 to 4
        // can attach to them, a homing carrot cannot.
        if (gameNode) gameNode->addChild(m_row_batchNode[lane].get(), Z_LANE_NODE + lane);
    }
}

void releaseLaneNodes() {
    for (engine::RefPtr<cRowBatchNode>& node : m_row_batchNode) {
        // The node leaves its parent while the array still holds a reference, and that reference
        // is dropped afterwards. Empty entries are skipped, so releasing twice does no harm.
        if (node && node->parent()) node->removeFromParent();
        node.reset();
    }
}

cRowBatchNode* laneNode(int lane) {
    if (!isLaneOnBoard(lane)) {
        lawn_detail::reportOffLanes("m_row_batchNode", "reach", lane);
        return nullptr;
    }
    return m_row_batchNode[lane].get();
}

void resetLawnBoard() {
    resetBoardCells();
    // The brains' inbox is cleared here because resetBoardCells leaves it alone.
    m_lost_health_brain.clear();
    releaseLaneNodes();
}
