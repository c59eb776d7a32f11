/*
 * Answers what lies ahead in a lane by walking this frame's flags rightwards, so the flags must be
 * marked before a shooter asks.
 */
#include "game/actors/LaneScan.h"

#include "game/actors/LawnBoard.h"

namespace {
int firstColumn(int fromCol) {
    return fromCol < 0 ? 0 : fromCol;
}
}  // namespace

bool isEnemyAhead(int row, int fromCol) {
    // Tested once here, since get would otherwise log a refusal for each column of a bad lane.
    if (!isLaneOnBoard(row)) return false;
    for (int col = firstColumn(fromCol); col < NUM_COLUMNS; ++col)
        if (m_enemy_in_lane.get(row, col)) return true;
    return false;
}

LaneMark firstMarkAhead(int row, int fromCol) {
    LaneMark mark;
    if (!isLaneOnBoard(row)) return mark;
    for (int col = firstColumn(fromCol); col < NUM_COLUMNS; ++col) {
        if (m_balloon_in_lane.get(row, col)) return {col, true};
        if (m_enemy_in_lane.get(row, col)) return {col, false};
    }
    return mark;
}
