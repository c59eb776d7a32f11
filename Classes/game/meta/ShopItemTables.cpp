#include "game/meta/ShopItemTables.h"

const char* const SHOP_ITEM_NAME_ID_LIST[NUM_ITEMS] = {
    "TXT_NEW_ITEM_NAME_LIGHT",  "TXT_NEW_ITEM_NAME_CAR",      "TXT_NEW_ITEM_NAME_GLOBAL",
    "TXT_NEW_ITEM_NAME_HAMMER", "TXT_NEW_ITEM_MINIGAME_NAME", "TXT_NEW_ITEM_NAME_BOOST",
    "TXT_NEW_ITEM_NAME_WATER",  "TXT_NEW_ITEM_NAME_RING"};
const char* const SHOP_ITEM_DESCRIPTION_ID_LIST[NUM_ITEMS] = {
    "TXT_NEW_ITEM_DES_LIGHT", "TXT_NEW_ITEM_DES_CAR",   "TXT_NEW_ITEM_DES_GLOBAL", "TXT_NEW_ITEM_DES_HAMMER",
    "TXT_NEW_ITEM_MINIGAME",  "TXT_NEW_ITEM_DES_BOOST", "TXT_NEW_ITEM_DES_WATER",  "TXT_NEW_ITEM_DES_RING"};
const char* const SHOP_ITEM_ICON_PATH_LIST[NUM_ITEMS] = {"Big_item9.png",  "Big_item7.png",  "Big_item10.png",
                                                         "Big_item8.png",  "Big_item11.png", "Big_item12.png",
                                                         "Big_item14.png", "Big_item15.png"};
const char* const ITEM_NAME_BUY[NUM_ITEMS] = {"LIGHT", "CAR",   "GLOBAL", "HAMMER",
                                              "BRAIN", "BOOST", "WATER",  "TANGLE RING"};

int shopPackPrice(int item) {
    if (item < 0 || item >= NUM_ITEMS) return 0;
    return PRICE_ITEM[item] * ITEM_IN_PACK[item];
}

bool isShopItemLocked(int item) {
    if (item < 0 || item >= NUM_ITEMS) return true;
    if (item == SHOP_ITEM_BRAIN) return false;
    return LEVEL_UNLOCK_ITEM[item] >= m_levelSave;
}
