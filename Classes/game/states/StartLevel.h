#pragma once
// A classic level to enter at start-up instead of the main menu: the desktop
// host's way to reach a level before the menus exist. The logo state takes
// it when it would open the main menu.

constexpr int START_LEVEL_FIRST = 1;
constexpr int START_LEVEL_LAST = 30;  // the authored levels

// Asks for classic level `level` after the logo; false (nothing asked) for a
// level outside START_LEVEL_FIRST..START_LEVEL_LAST.
bool setStartLevel(int level);
// When a level was asked for: it becomes m_level, a save that has not
// reached it plays it as one that has (m_levelSave is raised for the run, not
// saved), the level is entered through the loading state, and true. False,
// doing nothing, when none was asked for. A level is entered once.
bool enterStartLevel();
