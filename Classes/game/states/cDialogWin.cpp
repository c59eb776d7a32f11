#include "game/states/cDialogWin.h"

#include "core/createWithInit.h"

cDialogWin* cDialogWin::create() {
    return createWithInit<cDialogWin>();
}

void cDialogWin::show(engine::Node* parent) {
    if (parent) parent->addChild(this);
}

void cDialogWin::updateInfo(int coins, int bonus) {
    m_coins = coins;
    m_bonus = bonus;
}
