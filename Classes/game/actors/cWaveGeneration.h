#pragma once
#include <deque>

#include "game/actors/ZombieTables.h"

// Which zombies of a replayed level (a classic level above 30, an endless
// level above 6) spawn upgraded: five more for every level past the last
// authored one, spread over the level's zombies type by type, at zombie level
// 2 first and then, once every type is upgraded, at level 3.
class cWaveGeneration {
  public:
    // Zero counts, empty lists.
    void reset();
    // n more zombies of the type in the level.
    void increaseNumberZombie(int type, int n);
    // Picks the upgraded ordinals for level `level` replayed past `base`.
    void generateRandomZombieUp(int level, int base);
    // The upgrade of the type's next spawned zombie: 3, 2, or -1 for none.
    int getLevelZombie(int type);

    int m_numberZombie[NUM_ZOMBIE_TYPES] = {};
    int m_spawnCount[NUM_ZOMBIE_TYPES] = {};
    // By type, the ordinals that spawn at zombie level 2 or 3, rising.
    std::deque<int> m_upgradeLevel2[NUM_ZOMBIE_TYPES];
    std::deque<int> m_upgradeLevel3[NUM_ZOMBIE_TYPES];
};
