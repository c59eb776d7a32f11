#include "core/GameStates.h"

#include "core/cGame.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"

int currentState = STATE_LOGO;
engine::Layer* curLayer = nullptr;
cGame* s = nullptr;
int m_loadingTo = -1;
bool isInterrupt = false;
int m_gameMode = GAME_MODE_CLASSIC;

namespace {

constexpr const char* kClassNames[kGameStateCount] = {
    "StateLogo",      "StateInitMainMenu",   "StateMainMenu", "StateGamePlay",    "StateLoadingGameplay",
    "StateHighScore", "StateMinigameZombie", "StateResult",   "StateLevelSelect", "StateEndless",
};

}  // namespace

const char* gameStateClassName(int n) {
    return n >= 0 && n < kGameStateCount ? kClassNames[n] : "?";
}

engine::Layer* changeGameState(int n) {
    if (n < 0 || n >= kGameStateCount) return nullptr;
    // Stored before the factory runs, so code executed while the layer is built already reads the
    // new number.
    currentState = n;
    return createFunctions[static_cast<std::size_t>(n)]();
}

void setGameState(int n) {
    // Callers are meant to pass 0..9; refusing anything else keeps a bad
    // number from indexing past the factory table.
    if (n < 0 || n >= kGameStateCount) {
        engine::Log::error("GameState", "setGameState(%d): no such state; ignored", n);
        return;
    }
    // Plain construction: only the launch's root scene runs the initialisation.
    cGame* scene = engine::makeAutoreleased<cGame>();
    s = scene;
    // While the factory runs, s is already the new scene but curLayer still holds the previous
    // layer's pointer.
    curLayer = changeGameState(n);
    engine::Log::debug("GameState", "state %d %s", n, gameStateClassName(n));
    if (curLayer) scene->addChild(curLayer);
    engine::Director::instance().replaceScene(scene);
}

void setGameStateWithLoading(int n) {
    // Set before the switch, because the loading layer is built inside that call.
    m_loadingTo = n;
    setGameState(STATE_LOADING_GAMEPLAY);
}

void resetGameStateGlobals() {
    currentState = STATE_LOGO;
    curLayer = nullptr;
    s = nullptr;
    m_loadingTo = -1;
    isInterrupt = false;
    m_gameMode = GAME_MODE_CLASSIC;
}
