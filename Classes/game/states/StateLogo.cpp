#include "game/states/StateLogo.h"

#include "core/GameStates.h"

namespace {
constexpr int kFramesBeforeMenu = 121;
}

void StateLogo::onEnter() {
    engine::Layer::onEnter();
    m_frameCounter = 0;
    enableFrameUpdate();
}

void StateLogo::frameUpdate(float) {
    ++m_frameCounter;
    if (m_frameCounter >= kFramesBeforeMenu) setGameState(STATE_MAIN_MENU);
}
