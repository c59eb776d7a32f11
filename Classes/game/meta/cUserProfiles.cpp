/*
 * Creates the single profile on first use; after destroyInstance the next getInstance builds a
 * fresh one.
 */
#include "game/meta/cUserProfiles.h"

cUserProfiles* cUserProfiles::s_instance = nullptr;

cUserProfiles* cUserProfiles::getInstance() {
    if (!s_instance) s_instance = new cUserProfiles();
    return s_instance;
}

void cUserProfiles::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
