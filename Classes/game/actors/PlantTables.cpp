/*
 * Answers balance lookups for plant types that may lie outside the seven-entry tables: the range
 * test comes before the index, so an odd type gets a fallback value and not a read past the array.
 */
#include "game/actors/PlantTables.h"

#include "engine/log.h"

namespace {
constexpr const char* kTag = "PlantTables";
}

int plantHealthOf(int type) {
    if (isBuyablePlantType(type)) return HEALTH_PLANT[type];
    if (type == PLANT_LIGHT) return HEALTH_PLANT_LIGHT;
    // Type 8, for example, fails both tests above and ends here.
    engine::Log::error(kTag, "no plant of type %d: health 0", type);
    return 0;
}

const char* plantNameOf(int type) {
    if (isBuyablePlantType(type)) return PLANT_NAME[type];
    if (type != PLANT_LIGHT) engine::Log::error(kTag, "no plant of type %d: no name", type);
    return "";
}

int priceLevelUpOf(int type) {
    if (isBuyablePlantType(type)) return PRICE_LEVEL_UP[type];
    if (type != PLANT_LIGHT) engine::Log::error(kTag, "no plant of type %d: no upgrade price", type);
    return -1;
}
