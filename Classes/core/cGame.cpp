#include "core/cGame.h"

#include "core/createWithInit.h"

#include "core/SaveStore.h"

cGame* cGame::create() { return createWithInit<cGame>(); }

bool cGame::init() {
    RMS_resetRMSBoolArray();
    return true;
}
