#pragma once
// A classic, endless or puzzle level to enter at start-up instead of the main
// menu: the desktop host's way to reach a level before the menus exist. The
// logo state takes it when it would open the main menu.

constexpr int START_LEVEL_FIRST = 1;
constexpr int START_LEVEL_LAST = 30;  // the authored levels
// Endless levels go on as far as a save may hold; past the sheet's own, they replay.
constexpr int START_ENDLESS_LEVEL_LAST = 1000000;

// Asks for classic level `level` after the logo; false (nothing asked) for a
// level outside START_LEVEL_FIRST..START_LEVEL_LAST.
bool setStartLevel(int level);
// Asks for endless level `level` after the logo; false (nothing asked) for a
// level outside START_LEVEL_FIRST..START_ENDLESS_LEVEL_LAST. The last one
// asked for, classic or endless (or a puzzle), is entered.
bool setStartEndlessLevel(int level);
// When a level was asked for, it is entered through the loading state, and
// true; false, doing nothing, when none was asked for. A level is entered once.
//   - classic: it becomes m_level, and a save that has not reached it plays
//     it as one that has (m_levelSave is raised for the run, not saved);
//   - endless: it becomes the endless level to play next. A saved run at
//     that level goes on from its board; a run saved at another level is
//     given up for a fresh one at it, saved at once.
bool enterStartLevel();

constexpr int START_PUZZLE_FIRST = 1;
constexpr int START_PUZZLE_LAST = 30;  // the puzzle level files
// Asks for puzzle level `puzzle` (1-based, as the level selection numbers
// them) after the logo, in place of any classic level asked for; false
// (nothing asked) outside START_PUZZLE_FIRST..START_PUZZLE_LAST. The puzzle
// is entered through the loading state, as its level selection enters it.
bool setStartPuzzle(int puzzle);
