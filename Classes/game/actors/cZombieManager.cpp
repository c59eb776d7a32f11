#include "game/actors/cZombieManager.h"

#include "game/actors/ActorFactories.h"

cZombieManager* cZombieManager::s_instance = nullptr;

cZombieManager* cZombieManager::GetInstance() {
    if (!s_instance) s_instance = new cZombieManager();
    return s_instance;
}

void cZombieManager::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void cZombieManager::PreloadZombie() {
    struct Batch {
        int type;
        int count;
    };
    for (Batch b : {Batch{0, 9}, Batch{1, 3}, Batch{2, 2}}) {
        for (int i = 0; i < b.count; ++i) {
            if (cZombie* zombie = createZombie(b.type, false)) m_zombies.push_back(zombie);
        }
    }
}
