#pragma once
// The endless run's switches that the menus set before entering it.

// The next entry into the endless level wipes the saved board first.
extern bool m_isResetEndless;

// Forgets the saved endless run whole: the board keys, the endless level
// (back to 1) and the continue deadline, saved at once. A fresh run after it
// finds nothing of the old one.
void resetEndlessRun();
