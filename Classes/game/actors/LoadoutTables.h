#pragma once
// What the player may take into a level, and what an item is worth: the
// plant and item unlock levels, and the item tables by stock index.
//
// Two numberings of items meet here. The card item (0..6: LIGHT, CAR, GLOBAL,
// HAMMER, BOOST, WATER, TANGLE RING) is what the loadout, the item cards and
// item use speak of. The stock index (0..7) is the index of m_items_number and
// of the tables below; it is the card item for 0..3 and one more from 4 on,
// because stock index 4 is the puzzle's brain item, which has no card.

#include "core/SaveStore.h"
#include "game/actors/PlantTables.h"  // NUM_PLANT_TYPES, LEVEL_UNLOCK_PLANT: the plants a loadout may hold

constexpr int NUM_CARD_ITEMS = 7;                   // card items 0..6
constexpr int PLANT_TYPE_GIFT = PLANT_COIN_FLOWER;  // taken only while m_number_hoaMai >= 1
// By stock index: an item is offered (and sold) once m_levelSave is above its entry.
extern const int LEVEL_UNLOCK_ITEM[NUM_ITEMS];
// By stock index: coins per item, items per pack, and the analytics name.
extern const int PRICE_ITEM[NUM_ITEMS];
extern const int ITEM_IN_PACK[NUM_ITEMS];
extern const char* const ITEM_NAME[NUM_ITEMS];

// The stock index of a card item; -1 for a number outside 0..6.
int itemStockIndex(int cardItem);
// Plant type 0..6 is unlocked at the reached level; false outside 0..6.
bool isPlantUnlocked(int type);
// Card item 0..6 is unlocked at the reached level; false outside 0..6.
bool isCardItemUnlocked(int cardItem);
