#pragma once
// Globals and helpers shared by the level states, the actors and the menus:
// coin changes, the end of a level, the offers after a level, board geometry,
// the actor factories, the lane cars and the skeletal animation names.

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "game/actors/LawnBoard.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine
class cPlant;
class cZombie;

// --- globals -------------------------------------------------------------------
extern int m_iOldCoin;          // the balance before the last changeCurrentCoin
extern int m_iChangeCoin;       // the delta of the last changeCurrentCoin
extern int m_state_endgame;     // last setEndGame value: 1 lost, 2 won
extern bool m_isGameEnd;        // the current level has ended
extern bool m_isIGM;            // the level is paused (pause menu or shop open)
extern int m_typeItemSelected;  // the selected item card, -1 for none
extern int m_numberCarStand;    // lane cars still standing
extern int m_moreCoin;          // coins still lying on the lawn at a win
// The lanes' car flags, m_slot_have_car and m_slot_have_car_endless: LawnBoard.h.
extern int m_level;                  // the classic level being played
extern int m_index_choose_plant[6];  // loadout choices, -1 empty; not saved
extern int m_index_choose_item[5];

// --- tables ----------------------------------------------------------------------
constexpr int LEVEL_LIST_SIZE = 13;
constexpr int LEVEL_SHOW_RATING_COUNT = 4;
extern const int LEVEL_HAS_NEW_ITEM_LIST[LEVEL_LIST_SIZE];
extern const int LEVEL_SHOW_RATING_LIST[LEVEL_LIST_SIZE];
extern const int LEVEL_SHOW_LIKE_LIST[LEVEL_LIST_SIZE];

constexpr int ANIM_COUNT = 47;
extern const char* const ANIM_LIST[ANIM_COUNT];

// --- coins ---------------------------------------------------------------------
// Remembers the old balance and the change, adds delta and saves the coins.
void changeCurrentCoin(int delta, bool flag);
void changeCurrentCoin(int delta);
// Counts label's number from the old balance to the new one.
void showAnimChangingCoin(engine::Node* label, double seconds);

// --- level end, pause, offers ------------------------------------------------------
// Counts the level end and asks the host for an interstitial.
void showFullAds();
// 1 lost, 2 won, anything else: the level is not ended (the loading state's
// exit). A level that has already ended ignores a second 1 or 2.
void setEndGame(int result);
void setGamePause(bool paused);
// The new-item id the newest level brings, else -1.
int findNewItemID(int level);
bool isRatingAvailable(int level);
bool isFanpageAvailable(int level);
bool isBuyItemState();

// --- board and actors ----------------------------------------------------------------
// Cell (x column, y row) to its screen point (the board's cellCentre).
engine::Vec2 convertIndexToPos(engine::Vec2 cell);
// The actor factories choose the class for a type number; null for a type
// outside their table. The plant and zombie classes are not built yet, so
// until they are, every factory logs one line and returns null.
cPlant* createGPPlant(int type, int row, int col);
cPlant* createMinigamePlant(int type, int row, int col);
cZombie* createZombie(int type, bool flag);
cZombie* createZombie(int type, int lane, bool flag);
cZombie* createZombie(int type, int lane, int col, bool flag);
// The lane's car flag: the endless set while state 9 runs, else the classic one.
void setSlotCar(int lane, bool present);
bool getSlotCar(int lane);
// A uniformly drawn element; -1 for an empty list.
int getRandomFromListIndex(const std::vector<int>& list);
const char* getBackgroundID();

// --- animation names and files --------------------------------------------------------
// "" for an id outside 0..46.
std::string getAnim(int id);
std::string getExportFromAnim(int id);  // "publish/<name>.ExportJson"
std::string getPlistFromAnim(int id);   // "publish/<name>0.plist"
std::string getImageFromAnim(int id);   // "publish/<name>0.png"
std::string getPVRFromAnim(int id);     // "publish/<name>0.pvr.ccz"
void setScaleAnim(engine::Armature* anim);
void cacheAllArmature();
void removeAllArmature();
void removeTextureArmature(int id);

std::string utf8_encode(const std::wstring& text);

// Puts the globals of this file, of the lawn board, of the save store and of
// the puzzle back to their start values (tests).
void resetGameHelperGlobals();
