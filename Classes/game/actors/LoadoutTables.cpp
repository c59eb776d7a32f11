#include "game/actors/LoadoutTables.h"

const int LEVEL_UNLOCK_ITEM[NUM_ITEMS] = {10, 2, 7, 15, 0, 0, 0, 14};
const int PRICE_ITEM[NUM_ITEMS] = {325, 1000, 700, 200, 400, 500, 500, 150};
const int ITEM_IN_PACK[NUM_ITEMS] = {3, 5, 1, 5, 1, 2, 1, 5};
const char* const ITEM_NAME[NUM_ITEMS] = {"LIGHT", "CAR",   "GLOBAL", "HAMMER",
                                          "BRAIN", "BOOST", "WATER",  "TANGLE RING"};

namespace {
// Card items from here on keep their stock one entry further on.
constexpr int kFirstShiftedCardItem = 4;
}  // namespace

int itemStockIndex(int cardItem) {
    if (cardItem < 0 || cardItem >= NUM_CARD_ITEMS) return -1;
    return cardItem >= kFirstShiftedCardItem ? cardItem + 1 : cardItem;
}

bool isPlantUnlocked(int type) {
    return type >= 0 && type < NUM_PLANT_TYPES && LEVEL_UNLOCK_PLANT[type] < m_levelSave;
}

bool isCardItemUnlocked(int cardItem) {
    const int stock = itemStockIndex(cardItem);
    return stock >= 0 && LEVEL_UNLOCK_ITEM[stock] < m_levelSave;
}
