#include "game/actors/ActorFactories.h"

#include "engine/log.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cPlantBomb.h"
#include "game/actors/cPlantBombMinigame.h"
#include "game/actors/cPlantCactus.h"
#include "game/actors/cPlantCannon.h"
#include "game/actors/cPlantFlower.h"
#include "game/actors/cPlantFlowerBrain.h"
#include "game/actors/cPlantLight.h"
#include "game/actors/cPlantMai.h"
#include "game/actors/cPlantSlow.h"
#include "game/actors/cPlantStone.h"

namespace {

constexpr const char* kTag = "ActorFactories";
constexpr int kPuzzlePlantSets = 5;

// Until the zombie classes exist, every zombie factory call ends here.
cZombie* zombieNotBuiltYet(int type) {
    if (type < 0 || type >= NUM_ZOMBIE_TYPES)
        engine::Log::debug(kTag, "createZombie: type %d is outside 0..%d", type, NUM_ZOMBIE_TYPES - 1);
    else
        engine::Log::debug(kTag, "createZombie: type %d has no class yet; nothing made", type);
    return nullptr;
}

cPlant* makePlant(int type, int row, int col, PlantUse use) {
    switch (type) {
        case PLANT_SUN_FLOWER:
            return cPlantFlower::create(row, col, use);
        case PLANT_GUN:
            return cPlantCannon::create(row, col, use);
        case PLANT_WALL:
            return cPlantStone::create(row, col, use);
        case PLANT_FROZEN_GUN:
            return cPlantSlow::create(row, col, use);
        case PLANT_TOMATO:
            return cPlantBomb::create(row, col, use);
        case PLANT_CARROT:
            return cPlantCactus::create(row, col, use);
        case PLANT_COIN_FLOWER:
            return cPlantMai::create(row, col, use);
        case PLANT_LIGHT:
            return cPlantLight::create(row, col, use);
        default:
            engine::Log::error(kTag, "no plant of type %d (types are 0..%d)", type, PLANT_LIGHT);
            return nullptr;
    }
}

}  // namespace

engine::Vec2 convertIndexToPos(engine::Vec2 cell) {
    return cellCentre(cell);
}

cPlant* createGPPlant(int type, int row, int col) {
    return makePlant(type, row, col, PlantUse::Planted);
}

cPlant* createPlantPicture(int type, int row, int col) {
    return makePlant(type, row, col, PlantUse::Picture);
}

cPlant* createMinigamePlant(int type, int row, int col) {
    switch (type) {
        case 0:
            return cPlantFlowerBrain::create(row, col);
        case 1:
            return cPlantCannon::create(row, col);
        case 2:
            return cPlantStone::create(row, col);
        case 3:
            return cPlantSlow::create(row, col);
        case 4:
            return cPlantBombMinigame::create(row, col);
        default:
            engine::Log::error(kTag, "no puzzle plant of set %d (sets are 0..%d)", type,
                               kPuzzlePlantSets - 1);
            return nullptr;
    }
}

cZombie* createZombie(int type, bool) {
    return zombieNotBuiltYet(type);
}

cZombie* createZombie(int type, int, bool) {
    return zombieNotBuiltYet(type);
}

cZombie* createZombie(int type, int, int, bool) {
    return zombieNotBuiltYet(type);
}
