/*
 * Creates the single mailbox on first use and deletes it on request.
 */
#include "game/meta/cMailBox.h"

cMailBox* cMailBox::s_instance = nullptr;

cMailBox* cMailBox::getInstance() {
    if (!s_instance) s_instance = new cMailBox();
    return s_instance;
}

void cMailBox::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
