#pragma once
#include <vector>

// One plant the puzzle level places: puzzle plant type 0..4 on a board cell.
struct CellInfo {
    int m_type = 0;
    int m_row = 0;
    int m_col = 0;
};

// The puzzle level being played, as read from "levels/level%d.xml".
struct LevelInfo {
    static constexpr int ZOMBIE_BUTTONS = 6;

    int m_line = 0;    // first column where zombies may be dropped
    int m_random = 0;  // placement mode 0..2
    int m_rows = 0;    // rows of the random block (modes 1 and 2)
    int m_cols = 0;    // columns of the random block (modes 1 and 2)
    bool m_zombieEnabled[ZOMBIE_BUTTONS] = {};
    std::vector<CellInfo> m_cells;
};
