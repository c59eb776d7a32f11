#pragma once
// The plants' constant balance tables. The buyable kinds, types 0..6, index
// the seven-entry tables; type 7, the light plant an item places, has no row
// in them: read a table through the checked accessors below wherever the type
// could be 7 (or anything else), and they answer the light plant's own values.

constexpr int NUM_PLANT_TYPES = 7;  // the buyable kinds, 0..6

enum PlantType {
    PLANT_SUN_FLOWER = 0,
    PLANT_GUN = 1,
    PLANT_WALL = 2,
    PLANT_FROZEN_GUN = 3,
    PLANT_TOMATO = 4,
    PLANT_CARROT = 5,
    PLANT_COIN_FLOWER = 6,
    PLANT_LIGHT = 7,  // placed by the LIGHT item; in no seven-entry table
};

// The analytics label of planting, boosting and upgrading.
constexpr const char* PLANT_NAME[NUM_PLANT_TYPES] = {"SUN",    "GUN",    "WALL",   "FROZEN GUN",
                                                     "TOMATO", "CACTUS", "HOA_MAI"};
// Starting health.
constexpr int HEALTH_PLANT[NUM_PLANT_TYPES] = {300, 300, 3600, 300, 300, 300, 300};
// The sun cost of planting.
constexpr int MONEY_COST_PLANT[NUM_PLANT_TYPES] = {50, 100, 50, 135, 150, 155, 50};
// The card cool-down in frames after planting.
constexpr int BUY_COUNTDOWN_PLANT[NUM_PLANT_TYPES] = {450, 450, 1800, 450, 4800, 900, 450};
// The coin price of an upgrade.
constexpr int PRICE_LEVEL_UP[NUM_PLANT_TYPES] = {50, 150, 100, 135, 300, 100, 50};
// The loadout offers plant t once LEVEL_UNLOCK_PLANT[t] < m_levelSave.
constexpr int LEVEL_UNLOCK_PLANT[NUM_PLANT_TYPES] = {1, 0, 3, 6, 5, 9, 1};

// The light plant's starting health. It stands only while its strike plays,
// but zombies may bite it meanwhile, so it has health of its own: as much as
// the other small plants.
constexpr int HEALTH_PLANT_LIGHT = 300;

// The wall's boost shield, and what its upgrade adds to its health.
constexpr int WALL_SHIELD_HEALTH = 3600;
constexpr int WALL_UPGRADE_HEALTH = 600;

// Indexed by shooter, not by plant type:
// the shot timer's threshold: [0] gun, and every plant's starting shot timer; [1] frozen gun; [2] carrot at
// level 1.
constexpr int TIME_SHOOT_DELAY[3] = {108, 108, 108};
// Suns or shots of one boost: [0] sun flower, [1] gun, [2] upgraded carrot.
constexpr int NUMBER_BOOSTING[3] = {16, 60, 20};
// Frames between the boost's suns or shots, same indexing; [0] is also the coin flower's.
constexpr int FRAME_DELAY_BOOSTING[3] = {20, 3, 3};

// A buyable kind, 0..6.
constexpr bool isBuyablePlantType(int type) {
    return type >= 0 && type < NUM_PLANT_TYPES;
}
// The starting health of a plant type 0..7; 0, with a log line, for another.
int plantHealthOf(int type);
// The analytics name of a plant type 0..6; "" for the light plant and, with a
// log line, for another.
const char* plantNameOf(int type);
// The coin price of upgrading a plant type 0..6; -1 for the light plant and,
// with a log line, for another.
int priceLevelUpOf(int type);
