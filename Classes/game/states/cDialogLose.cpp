#include "game/states/cDialogLose.h"

#include <new>

#include "core/SaveStore.h"

cDialogLose* cDialogLose::create() {
    auto* dialog = new (std::nothrow) cDialogLose();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void cDialogLose::show(engine::Node* parent, int coins) {
    m_coins = coins;
    RMS_Save();
    if (parent) parent->addChild(this);
}
