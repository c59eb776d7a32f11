#include "game/states/StateLoadingGameplay.h"

#include "core/GameStates.h"

namespace {
constexpr int kLevelTargetFrames = 300;
constexpr int kOtherTargetFrames = 180;

bool isLevelTarget(int state) {
    return state == STATE_GAME_PLAY || state == STATE_ENDLESS || state == STATE_MINIGAME_ZOMBIE;
}
}  // namespace

void StateLoadingGameplay::onEnter() {
    engine::Layer::onEnter();
    m_frameCounter = 0;
    enableFrameUpdate();
}

void StateLoadingGameplay::frameUpdate(float) {
    const int c = m_frameCounter;
    if (c == (isLevelTarget(m_loadingTo) ? kLevelTargetFrames : kOtherTargetFrames)) setGameState(m_loadingTo);
    ++m_frameCounter;
}
