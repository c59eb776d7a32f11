#include "game/states/StateGamePlay.h"

#include "game/actors/LawnGlobals.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"

StateGamePlay* StateGamePlay::s_instance = nullptr;

StateGamePlay::~StateGamePlay() {
    if (m_dialogWin) m_dialogWin->release();
    if (m_dialogLose) m_dialogLose->release();
    // Never left pointing at a level that is gone.
    if (s_instance == this) s_instance = nullptr;
}

void StateGamePlay::onEnter() {
    engine::Layer::onEnter();
    s_instance = this;
    if (!m_dialogWin && (m_dialogWin = cDialogWin::create())) m_dialogWin->retain();
    if (!m_dialogLose && (m_dialogLose = cDialogLose::create())) m_dialogLose->retain();
}

void StateGamePlay::onExit() {
    engine::Layer::onExit();
    // The sun layer and the preview crowd were made for this level by the loading state.
    releaseLevelPreloads();
}
