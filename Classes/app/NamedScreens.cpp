#include "app/NamedScreens.h"

#include "core/GameStates.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/menus/StateMainMenu.h"

namespace {

// The main menu's play button.
void enterClassicLevelSelection() {
    m_game_speed = 1;
    m_gameMode = GAME_MODE_CLASSIC;
    setGameState(STATE_LEVEL_SELECT);
}

// The main menu's puzzle button. The menu keeps the puzzle closed below level
// 6; here the page opens whatever the save, and its locked buttons say why
// they are locked.
void enterPuzzleLevelSelection() {
    m_gameMode = GAME_MODE_PUZZLE;
    setGameState(STATE_LEVEL_SELECT);
}

// The home menu's play button.
void enterMainMenu() {
    m_game_speed = 1;
    setGameState(STATE_MAIN_MENU);
}

// The main menu's back button.
void enterHomeMenu() {
    setGameState(STATE_INIT_MAIN_MENU);
}

// The main menu with its settings button pressed.
void enterSettings() {
    StateMainMenu::openSettingsAtNextEntry();
    setGameState(STATE_MAIN_MENU);
}

// The lose dialog's leaderboard choice, which goes through the loading state.
void enterHighScores() {
    setGameStateWithLoading(STATE_HIGH_SCORE);
}

// One row per screen; the names are what `--screen` takes.
constexpr NamedScreen kNamedScreens[] = {
    {"levels", enterClassicLevelSelection},
    {"levels-puzzle", enterPuzzleLevelSelection},
    {"mainmenu", enterMainMenu},
    {"home", enterHomeMenu},
    {"settings", enterSettings},
    {"highscore", enterHighScores},
};

}  // namespace

const NamedScreen* findNamedScreen(const std::string& name) {
    for (const NamedScreen& screen : kNamedScreens)
        if (name == screen.name) return &screen;
    return nullptr;
}

const std::string& namedScreenList() {
    static const std::string list = [] {
        std::string names;
        for (const NamedScreen& screen : kNamedScreens) {
            if (!names.empty()) names += ' ';
            names += screen.name;
        }
        return names;
    }();
    return list;
}
