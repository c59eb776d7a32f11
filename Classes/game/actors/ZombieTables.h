#pragma once
// The zombies' constant balance tables, indexed by zombie type 0..7.

constexpr int NUM_ZOMBIE_TYPES = 8;

// The coin a money-carrying zombie leaves; an endless level's continue price
// is its sum over the level's zombies.
constexpr int COIN_FROM_ZOMBIE[NUM_ZOMBIE_TYPES] = {1, 3, 5, 7, 15, 3, 3, 3};

// The damage of an explosion, by its strength: 0 the tomato bomb's, 1 the upgraded one's.
constexpr int DAME_BOOM[2] = {1800, 3500};
