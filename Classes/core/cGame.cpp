#include "core/cGame.h"

#include <new>

#include "core/SaveStore.h"

cGame* cGame::create() {
    auto* scene = new (std::nothrow) cGame();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool cGame::init() {
    RMS_resetRMSBoolArray();
    return true;
}
