/*
 * Keeps one shared dialog that stores a handler and shows nothing; after destroyInstance() the
 * next getInstance() makes a fresh one, without the earlier handler.
 */
#include "game/states/cDialogTutorialEndless.h"

engine::RefPtr<cDialogTutorialEndless> cDialogTutorialEndless::s_instance;

cDialogTutorialEndless* cDialogTutorialEndless::getInstance() {
    if (!s_instance) s_instance = createWithInit<cDialogTutorialEndless>();
    // A plain pointer: do not keep it past destroyInstance().
    return s_instance.get();
}

void cDialogTutorialEndless::destroyInstance() {
    s_instance.reset();
}

bool cDialogTutorialEndless::init() {
    return cState::init(nullptr);
}

void cDialogTutorialEndless::show(engine::Node*, int, Handle handler) {
    m_handle = std::move(handler);
}

void cDialogTutorialEndless::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (isStartedRelease(sender, type)) answer(0);
}
