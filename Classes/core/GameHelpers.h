#pragma once
// The global game helpers the core keeps: the coin change with its counter
// (CoinChange.h), the skeletal animation table (AnimationTable.h), a random
// element of a list and the menus' background. The helpers of the level live
// beside it: the level end in game/states/LevelEnd.h, the level-play globals
// in game/actors/GamePlayGlobals.h, the actor factories and the board point
// of a cell in game/actors/ActorFactories.h.

#include <vector>

#include "core/AnimationTable.h"
#include "core/CoinChange.h"

// A uniformly drawn element; -1 for an empty list.
int getRandomFromListIndex(const std::vector<int>& list);
// The edition switch: true in this edition and never written.
inline constexpr bool m_isGlobal = true;
// The file of the menus' background.
const char* getBackgroundID();

// Puts the globals of the coin change, the save store and the puzzle records
// back to their start values (tests). The level-play globals have their own
// reset, resetGamePlayGlobals.
void resetGameHelperGlobals();
