#pragma once
// What the item shop shows and sells, by stock index (the index of
// m_items_number). The prices, pack sizes and unlock levels are the level's
// own tables (LoadoutTables.h); these are the shop's texts and pictures.

#include "game/actors/LoadoutTables.h"

extern const char* const SHOP_ITEM_NAME_ID_LIST[NUM_ITEMS];
extern const char* const SHOP_ITEM_DESCRIPTION_ID_LIST[NUM_ITEMS];
extern const char* const SHOP_ITEM_ICON_PATH_LIST[NUM_ITEMS];
// The analytics label of a purchase.
extern const char* const ITEM_NAME_BUY[NUM_ITEMS];

// The stock index of the puzzle's brain item, which is never locked.
constexpr int SHOP_ITEM_BRAIN = 4;

// Coins one pack of the item costs: its unit price times its pack size.
int shopPackPrice(int item);
// The item is not sold yet: the reached level has not passed its unlock
// level. The brain item is always sold; an index outside 0..7 is locked.
bool isShopItemLocked(int item);
