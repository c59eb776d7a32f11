#pragma once
// The coin balance changes with their counter animation. The balance itself,
// m_currentCoin, is the save store's (SaveStore.h).

namespace engine {
class Node;
}

extern int m_iOldCoin;     // the balance before the last changeCurrentCoin
extern int m_iChangeCoin;  // the delta of the last changeCurrentCoin

// Remembers the old balance and the change, adds delta (held within the int
// range) and saves the coins. flag has no effect.
void changeCurrentCoin(int delta, bool flag);
void changeCurrentCoin(int delta);
// Counts label's number from the old balance to the new one.
void showAnimChangingCoin(engine::Node* label, double seconds);
