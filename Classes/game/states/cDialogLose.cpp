#include "game/states/cDialogLose.h"

#include "core/SaveStore.h"
#include "core/createWithInit.h"

cDialogLose* cDialogLose::create() {
    return createWithInit<cDialogLose>();
}

void cDialogLose::show(engine::Node* parent, int coins) {
    m_coins = coins;
    RMS_Save();
    if (parent) parent->addChild(this);
}
