#pragma once
// What one row of a level spreadsheet may ask for. The spreadsheets are data
// files, so a row past these bounds is refused when the level loads, with a
// line naming the file and the row, and nothing computed from the rows can
// overflow: the conversion of a start time to ticks, a row's coins and the
// continue price they sum to, an endless level's running start.
//
// The shipped levels stay far inside them (at most 8 zombies a row, 15 s
// between two, a start 4 minutes into a level).

// Zombies one row releases.
constexpr int MAX_WAVE_ZOMBIES = 1000;
// Milliseconds between two releases of a row: an hour.
constexpr int MAX_WAVE_INTERVAL_MS = 60 * 60 * 1000;
// Milliseconds from the start of the level to a row's start (a classic row's
// own cell, an endless row's running start), and an endless row's gap before
// the next row: a day.
constexpr int MAX_WAVE_START_MS = 24 * 60 * 60 * 1000;
