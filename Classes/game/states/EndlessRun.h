#pragma once
// The endless run's switches that the menus set before entering it.

// The next entry into the endless level wipes the saved board first.
extern bool m_isResetEndless;

// "Reset data": every key of the endless run back to a first start (level 1,
// the empty board, no continue deadline, no reset pending), saved at once.
void resetEndlessRun();
