#pragma once
// Globals and helpers shared by the level states, the actors and the menus.

extern bool m_isGameEnd;  // the current level has ended
extern bool m_isIGM;      // the level is paused (pause menu or shop open)

void resetGameHelperGlobals();
