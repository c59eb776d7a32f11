#include "app/DesktopShortcuts.h"

#include "game/states/StartLevel.h"

namespace {

int enterClassicLevel(int level) {
    return setStartLevel(level) ? 0 : 1;
}

constexpr lawn_desktop_shortcuts kShortcuts = {LAWN_DESKTOP_SHORTCUTS_VERSION, enterClassicLevel};

}  // namespace

extern "C" const lawn_desktop_shortcuts* lawn_desktop_shortcuts_v1(void) {
    return &kShortcuts;
}
