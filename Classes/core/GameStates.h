#pragma once
// The numbered game states and switching between them. Every switch builds a
// fresh root scene holding a new layer of the target state; the engine swaps
// scenes at the start of its next frame.

#include <array>
#include <functional>

namespace engine {
class Layer;
}
class cGame;

enum GameStateId {
    STATE_LOGO = 0,
    STATE_INIT_MAIN_MENU = 1,
    STATE_MAIN_MENU = 2,
    STATE_GAME_PLAY = 3,
    STATE_LOADING_GAMEPLAY = 4,
    STATE_HIGH_SCORE = 5,
    STATE_MINIGAME_ZOMBIE = 6,
    STATE_RESULT = 7,
    STATE_LEVEL_SELECT = 8,
    STATE_ENDLESS = 9,
};
constexpr int kGameStateCount = 10;

// The factory of each state number, and the background and foreground
// reactions below, are where the application assembles its states
// (GameStateTable.cpp); the switching here knows no state class.
using StateFactory = std::function<engine::Layer*()>;
extern const std::array<StateFactory, kGameStateCount> createFunctions;

// The class name of each state's layer, for logs and traces.
const char* gameStateClassName(int n);

extern int currentState;
extern engine::Layer* curLayer;  // not owned
extern cGame* s;                 // not owned
extern int m_loadingTo;
extern bool isInterrupt;

// Which levels the level selection lists; the menus set it before opening it.
enum GameMode {
    GAME_MODE_CLASSIC = 0,
    GAME_MODE_PUZZLE = 1,
};
extern int m_gameMode;

// Stores n in currentState and builds the layer of state n (null for n outside 0..9).
engine::Layer* changeGameState(int n);
void setGameState(int n);
void setGameStateWithLoading(int n);
// The background reaction: every sound stops.
void hideNotify();
// The foreground reaction of the running state: its music again, and the
// thank-you messages a level owes.
void showNotify();

// Restores the switching globals to their start-up values (tests).
void resetGameStateGlobals();
