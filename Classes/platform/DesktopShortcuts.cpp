#include "platform/DesktopShortcuts.h"

#include "game/states/StartLevel.h"
#include "platform/GameConfig.h"

namespace {

int enterClassicLevel(int level) {
    return setStartLevel(level) ? 0 : 1;
}

const char* gameTitle() {
    return GAME_TITLE;
}

constexpr lawn_desktop_shortcuts kShortcuts = {LAWN_DESKTOP_SHORTCUTS_VERSION, enterClassicLevel, gameTitle};

}  // namespace

extern "C" const lawn_desktop_shortcuts* lawn_desktop_shortcuts_v1(void) {
    return &kShortcuts;
}
