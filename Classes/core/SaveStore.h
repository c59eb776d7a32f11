#pragma once
// The player's progress and settings: plain globals that the game reads and
// writes directly, copied to and from the engine's key/value store by
// numbered sections. RMS_Load reads everything once at start-up; code that
// changes saved progress calls RMS_Save(section) for it at once. Which key
// binds which global, in which section, from which first-run value and
// within which bounds is the key table's (SaveKeys.h, SaveStore.cpp).

#include <cstdint>
#include <string>

#include "core/BoardSize.h"

enum RMS_SECTION {
    RMS_LANGUAGE = 0,           // "language"
    RMS_LEVEL = 1,              // "level", "levelLoop", "levelDropItem"
    RMS_ENDLESS = 2,            // "levelEndlessSave", "lastTimeEndless", "savedTimeEndless"
    RMS_COIN = 3,               // "highscore"
    RMS_USER = 4,               // "userName", "userRank"
    RMS_VOLUME = 5,             // "soundVolumn", "musicVolumn"
    RMS_FLAGS = 6,              // "BoolArray"
    RMS_ITEMS = 7,              // "itemNumber0".."itemNumber7", "numberHoaMai"
    RMS_CAR_SLOTS = 9,          // "slot_car0".."slot_car4"
    RMS_BRAIN_COLLECT = 10,     // "brain_collect"
    RMS_RAW_ITEMS = 11,         // "rawItemNumber0".."rawItemNumber2"
    RMS_EAT_RAW_ITEM = 12,      // "EatRawItem"
    RMS_COIN_TO_CONTINUE = 13,  // "coinToContinue"
    RMS_LEVEL_COUNT = 16,       // "levelCount"
    RMS_FIRST_RUN = 17,         // "firstStartGameTime"
    RMS_VIDEO_BONUS = 18,       // "VideoBonus"
    RMS_USER_PLAY_GAME = 19,    // "userPlayGame"
};

// The flag string: RMS_FLAG_COUNT characters '0'/'1' and a terminating zero.
constexpr int RMS_FLAG_COUNT = 37;
enum RMS_FLAG {
    RMS_FLAG_RATED = 1,
    RMS_FLAG_RATING_ASKED = 2,
    RMS_FLAG_LEADERBOARD_RESET = 4,
    RMS_FLAG_RESET_INFO = 5,
    RMS_FLAG_PUZZLE_CLEARED = 6,  // + puzzle level 0..29
    RMS_FLAG_FANPAGE_LIKED = 36,
};

constexpr int NUM_ITEMS = 8;
constexpr int NUM_RAW_ITEMS = 3;
// Item stocks of a new player, by item index.
inline constexpr int NUM_ITEM_DEFAULT[NUM_ITEMS] = {3, 1, 1, 3, 1, 3, 5, 2};

extern char rmsBoolArray[RMS_FLAG_COUNT + 1];

// --- saved globals, by section ------------------------------------------------
extern int m_levelSave;                        // 1: highest classic level reached
extern int m_levelLoop;                        // 1: level offset of the replay loop
extern int m_levelDropItem;                    // 1: first level whose win may drop a new item
extern int m_levelEndlessSave;                 // 2: endless level to play next
extern int64_t m_lastTimeEndless;              // 2: endless continue deadline, ms since the epoch
extern bool m_isSavedTimeEndless;              // 2: a deadline is stored
extern int m_currentCoin;                      // 3: the coin balance
extern int m_soundVolumn;                      // 5: percent 0..100
extern int m_musicVolumn;                      // 5: percent 0..100
extern int m_items_number[NUM_ITEMS];          // 7: item stocks
extern int m_number_hoaMai;                    // 7: gift plants
extern bool m_slot_have_car[NUM_LANES];        // 9: the classic lawn car of each lane
extern int m_raw_items_number[NUM_RAW_ITEMS];  // 11: eye, brain, heart
extern bool m_isEatRawItem;                    // 12: a raw item was ever collected
extern int m_coinToContinue;                   // 13: price of an endless continue
extern int m_iLevelCount;                      // 16: level ends since the last interstitial
extern int64_t m_lFirstRunGameTime;            // 17: first start, s since the epoch
extern int m_iVideoBonus;                      // 18
extern int m_userPlayGame;                     // 19: entries into the main menu
extern std::string m_phoneName;                // loaded only

// Writes the keys of one section; other numbers write nothing.
void RMS_Save(int section);
// The bulk save: sections 0, 1, 3 to 7 (7 without "numberHoaMai") and 9 to 13.
void RMS_Save();
// Reads every key, with the first-run values for missing ones, then hands the
// volumes to the sound manager and reads the last five keys. Stored values of
// the wrong shape or out of range are brought within bounds, with a log line.
void RMS_Load();
// Clears the flags, goes back to level 1, brings back every car and raises the
// item stocks to their defaults; coins and the rest are kept.
void RMS_Reset();

bool RMS_getBoolValue(int i);
// Does not save; callers save section 6 when the change must last.
bool RMS_setBoolValue(int i, bool v);
void RMS_resetRMSBoolArray();

// Sets one entry of the puzzle's brain record and, when it changed, saves
// section 10 at once (the coins it stands for are saved at once too).
void RMS_setBrainCollected(int lane, int level, bool collected);

// Both arguments are ignored: writes the coin balance, as section 3 does.
void saveHighScore(int, int);
// The cup count: levels won plus puzzle levels cleared. The argument is ignored.
int getHighScore(int = 0);
void RMS_saveLatestServerVersion();
void RMS_loadLatestServerVersion();

// Puts every saved global back to its first-run value (tests).
void resetSaveStoreGlobals();
