#include "game/states/cDialogWin.h"

#include <new>

cDialogWin* cDialogWin::create() {
    auto* dialog = new (std::nothrow) cDialogWin();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void cDialogWin::show(engine::Node* parent) {
    if (parent) parent->addChild(this);
}

void cDialogWin::updateInfo(int coins, int bonus) {
    m_coins = coins;
    m_bonus = bonus;
}
