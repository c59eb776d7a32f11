/*
 * Creates one shared object on demand; deleting it nulls the pointer, so the next request builds
 * another.
 */
#include "social/cAutoUpdate.h"

cAutoUpdate* cAutoUpdate::s_instance = nullptr;

cAutoUpdate* cAutoUpdate::getInstance() {
    if (!s_instance) s_instance = new cAutoUpdate();
    return s_instance;
}

void cAutoUpdate::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
