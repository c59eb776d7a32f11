#pragma once
#include <vector>

#include "engine/ref.h"

class cZombie;

// The zombie puzzle's pool of zombies, reused from one drop to the next. A
// pooled zombie is free or in use; the puzzle takes one with GetZombie, makes
// it whole on its lane with ResetLane, and gives it back (SetUsed(false)) when
// it is removed. Every zombie of the pool is a puzzle zombie (m_isInGame false).
class cZombieManager {
  public:
    static cZombieManager* GetInstance();
    // Deletes the pool, if any; its zombies are let go of.
    static void DestroyInstance();

    // 9 zombies of type 0, then 3 of type 1 and 2 of type 2.
    void PreloadZombie();
    // A puzzle zombie of type 0..7 from the zombie factory: types 0..4 on the
    // cell, the others on a lane drawn by the wave schedule. Null, with a log
    // line, for another type.
    cZombie* CreateZombie(int type, int lane, int col, bool isFlag);
    // The first free zombie of the type, now in use; a new one joins the pool
    // when all are taken. Null only for a type outside 0..7.
    cZombie* GetZombie(int type);
    // Runs every pooled zombie's exit (those on the lawn leave it), then empties the pool.
    void RemoveAllZombie();

    int poolSize() const { return static_cast<int>(m_zombies.size()); }
    cZombie* at(int i) const;

  private:
    cZombieManager() = default;
    static cZombieManager* s_instance;
    std::vector<engine::RefPtr<cZombie>> m_zombies;
};
