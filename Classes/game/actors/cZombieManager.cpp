/*
 * Keeps the puzzle's zombies in one list and hands them out by type. GetZombie marks a zombie as
 * used and CreateZombie makes one without adding it to the list, so both callers here add it
 * themselves. The list holds a reference to each zombie until RemoveAllZombie clears it.
 */
#include "game/actors/cZombieManager.h"

#include "engine/log.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombie.h"

cZombieManager* cZombieManager::s_instance = nullptr;

cZombieManager* cZombieManager::GetInstance() {
    if (!s_instance) s_instance = new cZombieManager();
    return s_instance;
}

void cZombieManager::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Adds 9 + 3 + 2 = 14 zombies at each call, without looking at what the pool already holds.
void cZombieManager::PreloadZombie() {
    struct Batch {
        int type;
        int count;
    };
    for (Batch b : {Batch{ZOMBIE_NORMAL, 9}, Batch{ZOMBIE_BUCKET, 3}, Batch{ZOMBIE_POT, 2}}) {
        for (int i = 0; i < b.count; ++i) {
            if (cZombie* zombie = CreateZombie(b.type, 0, 0, false)) m_zombies.emplace_back(zombie);
        }
    }
}

cZombie* cZombieManager::CreateZombie(int type, int lane, int col, bool isFlag) {
    if (!isZombieType(type)) {
        engine::Log::error("cZombieManager", "no zombie of type %d for the pool (types are 0..%d)", type,
                           NUM_ZOMBIE_TYPES - 1);
        return nullptr;
    }
    // Types 0 to 4 go to the factory with their lane and column; for types 5 to 7 both arguments
    // are dropped.
    cZombie* zombie =
        type <= ZOMBIE_HOPPING ? createZombie(type, lane, col, isFlag) : createZombie(type, isFlag);
    if (zombie) zombie->m_isInGame = false;
    return zombie;
}

cZombie* cZombieManager::GetZombie(int type) {
    // Searches in the order of joining, so the earliest free zombie of the type is reused first.
    for (const engine::RefPtr<cZombie>& zombie : m_zombies) {
        if (zombie->m_type == type && !zombie->IsUsed()) {
            zombie->SetUsed(true);
            return zombie.get();
        }
    }
    // Lane 0 and column 0 only fill the arguments; the puzzle places the zombie afterwards.
    cZombie* zombie = CreateZombie(type, 0, 0, false);
    if (!zombie) return nullptr;
    zombie->SetUsed(true);
    m_zombies.emplace_back(zombie);
    return zombie;
}

void cZombieManager::RemoveAllZombie() {
    for (const engine::RefPtr<cZombie>& zombie : m_zombies) {
        // Leaving its parent runs the exit; the exit of one already off the lawn does nothing more.
        if (zombie->parent())
            zombie->removeFromParent();
        else
            zombie->onExit();
    }
    // Cleared last, so the pool's references keep the zombies alive while they leave their
    // parents.
    m_zombies.clear();
}

cZombie* cZombieManager::at(int i) const {
    // An index below 0 or past the end gives null.
    return i >= 0 && i < poolSize() ? m_zombies[static_cast<std::size_t>(i)].get() : nullptr;
}
