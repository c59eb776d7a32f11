#pragma once
// Walks over the lane flags of the current frame (m_enemy_in_lane and
// m_balloon_in_lane), as the shooters and their bullets look ahead. Every walk
// stays on the board: a start left of column 0 starts at column 0, one right
// of column 8 finds nothing, and a lane off the board holds nothing.

// A marked cell: its column (-1 when none was found) and whether the mark was
// a balloon's.
struct LaneMark {
    int col = -1;
    bool balloon = false;
    bool found() const { return col >= 0; }
};

// An enemy in lane `row` from column `fromCol` to the last.
bool isEnemyAhead(int row, int fromCol);
// The first cell of lane `row`, from column `fromCol` on, that holds a
// balloon or an enemy; within a cell the balloon is tested first.
LaneMark firstMarkAhead(int row, int fromCol);
