#include "game/states/GamePlayGlobals.h"

bool m_isOpenRating = false;
bool m_isOpenLike = false;

int m_game_speed = 1;
int m_scoreSun = 0;
bool m_isSubmitScore = false;
engine::Node* _nodeGP = nullptr;

void resetGamePlayGlobals() {
    m_isOpenRating = false;
    m_isOpenLike = false;
    m_game_speed = 1;
    m_scoreSun = 0;
    m_isSubmitScore = false;
    _nodeGP = nullptr;
}
