/*
 * Builds the scene through createWithInit, whose init step resets the save flags.
 */
#include "core/cGame.h"

#include "core/SaveStore.h"
#include "core/createWithInit.h"

cGame* cGame::create() {
    return createWithInit<cGame>();
}

bool cGame::init() {
    RMS_resetRMSBoolArray();
    return true;
}
