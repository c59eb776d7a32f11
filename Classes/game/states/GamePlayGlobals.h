#pragma once
// Level-play globals read outside the level states.

namespace engine {
class Node;
}

extern bool m_isOpenRating;  // the player left a level for the rating page
extern bool m_isOpenLike;    // the player left a level for the fan page

// --- what the lawn's actors read and write ---------------------------------------
extern int m_game_speed;      // 1 normal, 2 fast: the factor of every tick counter
extern int m_scoreSun;        // the suns in hand
extern bool m_isSubmitScore;  // the level score changed since it was last posted
// The root node of the level's scene while a level runs (the level owns it);
// coins and raw items lie on it. Null outside a level.
extern engine::Node* _nodeGP;

void resetGamePlayGlobals();
