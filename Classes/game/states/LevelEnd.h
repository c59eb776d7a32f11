#pragma once
// The end of a level and the offers that follow it: the interstitial, the win
// and the loss with their dialogs, and the level lists that decide the rating
// and fan-page offers (the new item a level brings is NewItemTable.h's).

#include "game/states/NewItemTable.h"

constexpr int LEVEL_LIST_SIZE = 13;
constexpr int LEVEL_SHOW_RATING_COUNT = 4;
extern const int LEVEL_SHOW_RATING_LIST[LEVEL_LIST_SIZE];
extern const int LEVEL_SHOW_LIKE_LIST[LEVEL_LIST_SIZE];

// Counts the level end and asks the host for an interstitial.
void showFullAds();
// 1 lost, 2 won, anything else: the level is not ended (the loading state's
// exit). A level that has already ended ignores a second 1 or 2.
void setEndGame(int result);
// The new-item id the newest level brings, else -1.
int findNewItemID(int level);
bool isRatingAvailable(int level);
bool isFanpageAvailable(int level);
