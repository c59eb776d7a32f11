#include "app/DesktopShortcuts.h"

#include "app/NamedScreens.h"
#include "engine/log.h"
#include "game/states/StartLevel.h"
#include "game/states/StartScreen.h"
#include "platform/GameConfig.h"

namespace {

int enterClassicLevel(int level) {
    return setStartLevel(level) ? 0 : 1;
}

int enterEndlessLevel(int level) {
    return setStartEndlessLevel(level) ? 0 : 1;
}

int enterPuzzleLevel(int level) {
    return setStartPuzzle(level) ? 0 : 1;
}

int enterScreen(const char* name) {
    const NamedScreen* screen = name ? findNamedScreen(name) : nullptr;
    if (!screen) {
        // The host tells the person, with the names; this is for the debug log.
        engine::Log::debug("NamedScreens", "no screen named \"%s\" (screens: %s)", name ? name : "",
                           namedScreenList().c_str());
        return 1;
    }
    setStartScreen(screen->enter);
    return 0;
}

const char* screenNames() {
    return namedScreenList().c_str();
}

const char* gameTitle() {
    return GAME_TITLE;
}

constexpr lawn_desktop_shortcuts kShortcuts = {LAWN_DESKTOP_SHORTCUTS_VERSION,
                                               enterClassicLevel,
                                               enterEndlessLevel,
                                               enterPuzzleLevel,
                                               enterScreen,
                                               screenNames,
                                               gameTitle};

}  // namespace

extern "C" const lawn_desktop_shortcuts* lawn_desktop_shortcuts_v1(void) {
    return &kShortcuts;
}
