#pragma once
// The size of the lawn every level is played on, stated once: the save store,
// the puzzle records and the lawn board (game/actors/LawnBoard.h, with the
// board's geometry) all count lanes and columns by these.

constexpr int NUM_LANES = 5;
constexpr int NUM_COLUMNS = 9;
constexpr int NUM_CELLS = NUM_LANES * NUM_COLUMNS;

// The design space every screen is laid out in, whatever the display's size.
constexpr float DESIGN_WIDTH = 800.f;
constexpr float DESIGN_HEIGHT = 480.f;
