#include "game/actors/ActorFactories.h"

#include "engine/log.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"

namespace {

constexpr const char* kTag = "ActorFactories";
constexpr int kPlantTypes = 8;
constexpr int kPuzzlePlantTypes = 5;

// Until the actor classes exist, every factory call ends here.
template <class T>
T* notBuiltYet(const char* factory, int type, int limit) {
    if (type < 0 || type >= limit)
        engine::Log::debug(kTag, "%s: type %d is outside 0..%d", factory, type, limit - 1);
    else
        engine::Log::debug(kTag, "%s: type %d has no class yet; nothing made", factory, type);
    return nullptr;
}

}  // namespace

engine::Vec2 convertIndexToPos(engine::Vec2 cell) {
    return cellCentre(cell);
}

cPlant* createGPPlant(int type, int row, int col) {
    return notBuiltYet<cPlant>("createGPPlant", type, kPlantTypes);
}

cPlant* createMinigamePlant(int type, int row, int col) {
    return notBuiltYet<cPlant>("createMinigamePlant", type, kPuzzlePlantTypes);
}

cZombie* createZombie(int type, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}

cZombie* createZombie(int type, int lane, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}

cZombie* createZombie(int type, int lane, int col, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}
