#include "game/states/GamePlayGlobals.h"

bool m_isOpenRating = false;
bool m_isOpenLike = false;

void resetGamePlayGlobals() {
    m_isOpenRating = false;
    m_isOpenLike = false;
}
