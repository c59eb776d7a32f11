/*
 * Turns type numbers into plant and zombie objects by switching to the create() of the matching
 * class. Planted plants and pictures share one switch and differ only in the PlantUse passed on,
 * while puzzle plants have their own numbering. The three createZombie() overloads check whatever
 * lane and column they are given, then forward their arguments to one template. An unknown type is
 * logged and gives null, so callers must test the result.
 */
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
#include "game/actors/cZombieBalloon.h"
#include "game/actors/cZombieBungee.h"
#include "game/actors/cZombieBungeeZombie.h"
#include "game/actors/cZombieCuongThi.h"
#include "game/actors/cZombieHelmet1.h"
#include "game/actors/cZombieHelmet2.h"
#include "game/actors/cZombieNormal.h"
#include "game/actors/cZombieTombStone.h"

namespace {

constexpr const char* kTag = "ActorFactories";
// Used only for the range in the error text, so it has to follow the cases of
// createMinigamePlant().
constexpr int kPuzzlePlantSets = 5;

// The zombie of that type, made by its kind's create(args...).
template <class... Args>
cZombie* makeZombie(int type, Args... args) {
    // Each createZombie() overload instantiates this with its own argument list, so a class listed
    // here needs create() for (flag), (lane, flag) and (lane, col, flag).
    switch (type) {
        case ZOMBIE_NORMAL:
            return cZombieNormal::create(args...);
        case ZOMBIE_BUCKET:
            return cZombieHelmet1::create(args...);
        case ZOMBIE_POT:
            return cZombieHelmet2::create(args...);
        case ZOMBIE_TOMBSTONE:
            return cZombieTombStone::create(args...);
        case ZOMBIE_HOPPING:
            return cZombieCuongThi::create(args...);
        case ZOMBIE_BALLOON:
            return cZombieBalloon::create(args...);
        case ZOMBIE_BUNGEE:
            return cZombieBungee::create(args...);
        case ZOMBIE_BUNGEE_DROPPER:
            return cZombieBungeeZombie::create(args...);
        default:
            // The upper bound comes from NUM_ZOMBIE_TYPES, but the cases decide what can be built;
            // a new type needs a case as well.
            engine::Log::error(kTag, "no zombie of type %d (types are 0..%d)", type, NUM_ZOMBIE_TYPES - 1);
            return nullptr;
    }
}

bool acceptsLane(int type, int lane) {
    if (isLaneOnBoard(lane)) return true;
    engine::Log::error(kTag, "no zombie of type %d on lane %d, off the board", type, lane);
    return false;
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
            // The message takes PLANT_LIGHT as the highest type, so a plant numbered above it
            // needs a new bound here besides its case.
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
    // Sharing makePlant() keeps the picture's class the same as that of the planted one for every
    // type.
    return makePlant(type, row, col, PlantUse::Picture);
}

cPlant* createMinigamePlant(int type, int row, int col) {
    // These are set numbers, not PLANT_ types: 4 is the puzzle bomb here but the tomato in
    // createGPPlant().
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

cZombie* createZombie(int type, bool flag) {
    return makeZombie(type, flag);
}

cZombie* createZombie(int type, int lane, bool flag) {
    // The lane is tested before the type, so a call with both wrong logs only the lane.
    return acceptsLane(type, lane) ? makeZombie(type, lane, flag) : nullptr;
}

cZombie* createZombie(int type, int lane, int col, bool flag) {
    if (!acceptsLane(type, lane)) return nullptr;
    // Reached only with a valid lane, so a cell that is off the board both ways logs one line, not
    // two.
    if (!isColumnOnBoard(col)) {
        engine::Log::error(kTag, "no zombie of type %d on column %d, off the board", type, col);
        return nullptr;
    }
    return makeZombie(type, lane, col, flag);
}
