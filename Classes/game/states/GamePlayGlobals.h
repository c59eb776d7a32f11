#pragma once
// Level-play globals read outside the level states.

extern bool m_isOpenRating;  // the player left a level for the rating page
extern bool m_isOpenLike;    // the player left a level for the fan page

void resetGamePlayGlobals();
