#include "game/states/cDialogEquip.h"

cDialogEquip* cDialogEquip::s_instance = nullptr;

cDialogEquip* cDialogEquip::getInstance() {
    if (!s_instance) s_instance = new cDialogEquip();
    return s_instance;
}

void cDialogEquip::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
