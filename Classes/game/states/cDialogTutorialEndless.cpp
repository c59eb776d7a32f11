#include "game/states/cDialogTutorialEndless.h"

cDialogTutorialEndless* cDialogTutorialEndless::s_instance = nullptr;

cDialogTutorialEndless* cDialogTutorialEndless::getInstance() {
    if (!s_instance) s_instance = new cDialogTutorialEndless();
    return s_instance;
}

void cDialogTutorialEndless::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
