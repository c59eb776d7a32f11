#pragma once
// Level-play globals read outside the level states, with their accessors.

#include "core/SaveStore.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "game/actors/LevelTimeline.h"

namespace engine {
class Node;
}

extern int m_level;             // the classic level being played
extern int m_state_endgame;     // last setEndGame value: 1 lost, 2 won
extern bool m_isGameEnd;        // the current level has ended
extern bool m_isIGM;            // the level is paused (pause menu or shop open)
extern int m_typeItemSelected;  // the selected item card, -1 for none
extern int m_numberCarStand;    // lane cars still standing
extern int m_moreCoin;          // coins still lying on the lawn at a win
extern bool m_slot_have_car_endless[NUM_LANES];
extern int m_index_choose_plant[6];  // loadout choices, -1 empty; not saved
extern int m_index_choose_item[5];
extern bool m_isOpenRating;    // the player left a level for the rating page
extern bool m_isOpenLike;      // the player left a level for the fan page
extern int m_itemShowConfirm;  // the item (stock index) the item confirm dialog shows; nothing writes it

void setGamePause(bool paused);
// An item card is selected.
bool isBuyItemState();
// The lane's car flag: the endless set while state 9 runs, else the classic
// one (m_slot_have_car, saved). Neither saves.
void setSlotCar(int lane, bool present);
bool getSlotCar(int lane);

// --- what the lawn's actors read and write ---------------------------------------
extern int m_game_speed;      // 1 normal, 2 fast: the factor of every tick counter
extern int m_scoreSun;        // the suns in hand
extern bool m_isSubmitScore;  // the level score changed since it was last posted
// The root node of the level's scene while a level runs (the level owns it);
// coins and raw items lie on it. Null outside a level.
extern engine::Node* _nodeGP;

// --- the battle's selections, counters and looks (set up at a level's entry) ----------
// Card slots of the loadout: the selected one and the one the last release
// confirmed, -1 for none (the item card's selection is m_typeItemSelected).
extern int m_typePlantSelected;
extern int m_typePlantSelectedPress;
extern int m_typeItemSelectedPress;
extern bool m_isUsingBombUp;     // the next tomato bomb is built upgraded
extern bool m_isTouchBeginSun;   // the touch under way began on a sun
extern bool m_isDeletePlant;     // the shovel is armed
extern bool m_isInShop;          // the shop is open over the level
extern bool m_isShowingBtnItem;  // the item card panel is open
extern int m_frameAutoSun;       // ticks toward the next sky sun
extern int m_scoreInScrease;     // the suns shown, climbing toward m_scoreSun
// Ticks left before a card may be used again, by card slot (plants use six, items five).
constexpr int CARD_COUNTDOWN_SLOTS = 7;
extern int m_time_buy_plant_countdown[CARD_COUNTDOWN_SLOTS];
extern int m_time_buy_item_countdown[CARD_COUNTDOWN_SLOTS];
// The flag wave's warning, on the level's game node; the wave schedule shows it.
extern engine::RefPtr<engine::Sprite> sprTextWarning;
// Timelines of the battle layout the level looks up at its entry.
extern LevelTimeline m_gp_showBarTime;
extern LevelTimeline m_gp_deletePlant;        // the look of the fast speed
extern LevelTimeline m_gp_deletePlantNormal;  // the look of the normal speed
extern LevelTimeline m_gp_showReady;
// Timelines of the tutorial panel.
extern LevelTimeline m_gp_showTutorial;
extern LevelTimeline m_gp_showTutorialArrow;
extern LevelTimeline m_gp_showTutorialArrow2;
extern LevelTimeline m_gp_closeTutorial;
extern LevelTimeline m_gp_showTutorialTextIn;
extern LevelTimeline m_gp_showTutorialTextOut;
// Lets go of the timelines above (a level's exit).
void forgetLevelTimelines();

// Puts every global above, and the lawn board's, back to its start value (tests).
void resetGamePlayGlobals();
