#include "game/states/StartScreen.h"

namespace {
StartScreenEntry s_startScreen = nullptr;
}  // namespace

void setStartScreen(StartScreenEntry enter) {
    s_startScreen = enter;
}

bool enterStartScreen() {
    if (!s_startScreen) return false;
    StartScreenEntry enter = s_startScreen;
    s_startScreen = nullptr;
    enter();
    return true;
}
