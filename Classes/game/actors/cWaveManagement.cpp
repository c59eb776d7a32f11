#include "game/actors/cWaveManagement.h"

cWaveManagement* cWaveManagement::s_instance = nullptr;

cWaveManagement* cWaveManagement::getInstance() {
    if (!s_instance) s_instance = new cWaveManagement();
    return s_instance;
}

void cWaveManagement::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
