#include "game/states/StateGamePlay.h"

#include "game/actors/LawnGlobals.h"

StateGamePlay* StateGamePlay::s_instance = nullptr;

StateGamePlay::~StateGamePlay() {
    // Never left pointing at a level that is gone.
    if (s_instance == this) s_instance = nullptr;
}

void StateGamePlay::onEnter() {
    engine::Layer::onEnter();
    s_instance = this;
    if (!m_dialogWin) m_dialogWin = cDialogWin::create();
    if (!m_dialogLose) m_dialogLose = cDialogLose::create();
}

void StateGamePlay::onExit() {
    engine::Layer::onExit();
    // The sun layer and the preview crowd were made for this level by the loading state.
    releaseLevelPreloads();
}
