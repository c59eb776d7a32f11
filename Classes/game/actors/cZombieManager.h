#pragma once
#include <vector>

class cZombie;

// The zombie puzzle's pool of zombies, reused from one drop to the next.
class cZombieManager {
  public:
    static cZombieManager* GetInstance();
    static void DestroyInstance();

    // Fills the pool with 9 zombies of type 0, 3 of type 1 and 2 of type 2,
    // as the zombie factory makes them.
    void PreloadZombie();
    int poolSize() const { return static_cast<int>(m_zombies.size()); }

  private:
    cZombieManager() = default;
    static cZombieManager* s_instance;
    // Not retained here: the zombie classes, with the pool's reuse rules, come
    // with the puzzle zombies, and the factory makes none before that.
    std::vector<cZombie*> m_zombies;
};
