/*
 * Four parallel tables share one index, the new-item id. Winning level 9 finds id 7, which leads
 * to Big_item13.png and the two CARROT text keys. A row inserted, moved or removed in one table
 * must be changed in the other three, or a level shows another item's picture or text.
 */
#include "game/states/NewItemTable.h"

const int LEVEL_HAS_NEW_ITEM_LIST[NEW_ITEM_COUNT] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 14, 15, 0, 0};

// The numbers in the picture names do not follow the id, so they cannot be computed from it.
const char* const NEW_ITEM_FILE_NAME_LIST[NEW_ITEM_COUNT] = {
    "Big_item1.png", "Big_item7.png",  "Big_item5.png",  "Big_item2.png", "Big_item4.png",
    "Big_item3.png", "Big_item10.png", "Big_item13.png", "Big_item9.png", "Big_item15.png",
    "Big_item8.png", "Big_item12.png", "Big_item16.png",
};

const char* const NEW_ITEM_TEXT_LIST[NEW_ITEM_COUNT] = {
    "TXT_NEW_ITEM_NAME_1",      "TXT_NEW_ITEM_NAME_CAR",    "TXT_NEW_ITEM_NAME_3",
    "TXT_NEW_ITEM_NAME_4",      "TXT_NEW_ITEM_NAME_5",      "TXT_NEW_ITEM_NAME_6",
    "TXT_NEW_ITEM_NAME_GLOBAL", "TXT_NEW_ITEM_NAME_CARROT", "TXT_NEW_ITEM_NAME_LIGHT",
    "TXT_NEW_ITEM_NAME_RING",   "TXT_NEW_ITEM_NAME_HAMMER", "TXT_NEW_ITEM_NAME_BOOST",
    "TXT_PLANT_NAME_MAI",
};

const char* const NEW_ITEM_DESC_LIST[NEW_ITEM_COUNT] = {
    "TXT_NEW_ITEM_DES_1",     "TXT_NEW_ITEM_DES_CAR",  "TXT_NEW_ITEM_DES_3",      "TXT_NEW_ITEM_DES_4",
    "TXT_NEW_ITEM_DES_5",     "TXT_NEW_ITEM_DES_6",    "TXT_NEW_ITEM_DES_GLOBAL", "TXT_NEW_ITEM_DES_CARROT",
    "TXT_NEW_ITEM_DES_LIGHT", "TXT_NEW_ITEM_DES_RING", "TXT_NEW_ITEM_DES_HAMMER", "TXT_NEW_ITEM_DES_BOOST",
    "TXT_PLANT_DESC_MAI",
};
