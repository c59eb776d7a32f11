#pragma once
// What the battle's cards show and how long they cool down: the plant cards
// by plant type (0 SUN .. 6 HOA_MAI; their costs and cool-downs are the
// plants' own tables, PlantTables.h) and the item cards by card item
// (0 LIGHT, 1 CAR, 2 GLOBAL, 3 HAMMER, 4 BOOST, 5 WATER, 6 TANGLE RING).
// The icons are sprite frames of the battle screen's sheet.

#include "game/actors/LoadoutTables.h"
#include "game/actors/PlantTables.h"

// Ticks an item card waits after its item was used (and at the start of a level).
constexpr int BUY_COUNTDOWN_ITEM[NUM_CARD_ITEMS] = {600, 0, 3600, 60, 120, 120, 60};
constexpr const char* BUY_PLANT_ICON_LIST[NUM_PLANT_TYPES] = {"c0.png",        "c1.png", "c2.png", "c3.png",
                                                              "c4_tomato.png", "c4.png", "c7.png"};
constexpr const char* BUY_ITEM_ICON_LIST[NUM_CARD_ITEMS] = {
    "New_item_flower_light.png", "New_item_car.png",    "New_item_Lightning.png",  "New_item_hammer.png",
    "New_item_powerup.png",      "New_item_Potion.png", "New_item_Tangle_ring.png"};
// The cool-down cover of an item card.
constexpr const char* ITEM_CARD_COVER = "New_item_disable.png";
