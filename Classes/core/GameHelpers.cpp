#include "core/GameHelpers.h"

bool m_isGameEnd = false;
bool m_isIGM = false;

void resetGameHelperGlobals() {
    m_isGameEnd = false;
    m_isIGM = false;
}
