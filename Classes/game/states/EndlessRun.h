#pragma once
// The endless run as the save keeps it: the level to play next
// (m_levelEndlessSave, section 2), the board of that level's start
// (EndlessBoard.h) and the continue deadline. Each operation here writes all
// of its keys within the call, so the store's one commit at the end of the
// frame carries them together: a kill leaves the run as it was before the
// call or as the call left it, never a level number beside another level's
// board.

#include <cstdint>

struct EndlessBoard;

// The next entry into an endless level starts a fresh run: the main menu
// sets it for a new run, the entry wipes the board and clears it. Not saved.
extern bool m_isResetEndless;

// The end of a level that the run goes on from: `nextLevel` becomes the level
// to play next (when it lies ahead of the saved one) and `board` is stored
// as that level's start.
void saveEndlessLevelEnd(int nextLevel, const EndlessBoard& board);

// A run that ends (lost, retried, restarted): the board is wiped and the next
// run starts at endless level 1. The continue deadline is left as it is.
void wipeEndlessRun();

// "Reset data": every key of the endless run back to a first start (level 1,
// the empty board, no continue deadline, no reset pending).
void resetEndlessRun();

// The deadline a run left now leaves for a free continue: now plus a second
// for every 2 coins of the level's continue price, at most the
// continue dialog's window (4 minutes).
int64_t endlessContinueDeadline(int64_t nowMs, int coinToContinue);
