#include "game/meta/cLeaderBoardEx.h"

cLeaderBoardEx* cLeaderBoardEx::s_instance = nullptr;

cLeaderBoardEx* cLeaderBoardEx::getInstance() {
    if (!s_instance) s_instance = new cLeaderBoardEx();
    return s_instance;
}

void cLeaderBoardEx::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
