#pragma once
// What a won level brings: the plant or item it introduces, by new-item id.
// The newest level whose number a row carries shows that row's picture and
// texts when it is won (findNewItemID, LevelEnd.h). Rows 11 and 12 carry level
// 0, which no level matches.

constexpr int NEW_ITEM_COUNT = 13;

// The level of each new-item id.
extern const int LEVEL_HAS_NEW_ITEM_LIST[NEW_ITEM_COUNT];
// Its picture, an image file.
extern const char* const NEW_ITEM_FILE_NAME_LIST[NEW_ITEM_COUNT];
// Its name and description, text keys.
extern const char* const NEW_ITEM_TEXT_LIST[NEW_ITEM_COUNT];
extern const char* const NEW_ITEM_DESC_LIST[NEW_ITEM_COUNT];
