#pragma once
// Level-play globals read outside the level states, with their accessors.

#include "core/SaveStore.h"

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

// Puts every global above, and the lawn board's, back to its start value (tests).
void resetGamePlayGlobals();
