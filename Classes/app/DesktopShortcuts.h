#pragma once
/* Shortcuts the game offers a desktop host (lawn_api's gameInterface), for
 * reaching a screen before the menus that lead to it exist. Main thread,
 * after lawn_start and before the first frame. */

#ifdef __cplusplus
extern "C" {
#endif

#define LAWN_DESKTOP_SHORTCUTS_NAME "desktop_shortcuts"
enum { LAWN_DESKTOP_SHORTCUTS_VERSION = 2 };

typedef struct lawn_desktop_shortcuts {
    int version; /* LAWN_DESKTOP_SHORTCUTS_VERSION */
    /* After the logo, classic level `level` (1 to 30) instead of the main
     * menu, through the loading state. 0 when asked; 1 (with an error line)
     * for a level outside 1 to 30. */
    int (*enterClassicLevel)(int level);
    /* After the logo, endless level `level` (1 or more) instead of the main
     * menu, through the loading state: a run saved at that level goes on
     * from its board, one saved at another level is given up for a fresh
     * run at it. 0 when asked; 1 (with an error line) for a level below 1
     * or beyond what a save holds. */
    int (*enterEndlessLevel)(int level);
    /* After the logo, puzzle level `level` (1 to 30, as the level selection
     * numbers them) instead of the main menu, through the loading state. 0
     * when asked; 1 (with an error line) for a level outside 1 to 30. */
    int (*enterPuzzleLevel)(int level);
    /* After the logo, the screen of that name (NamedScreens.h) instead of the
     * main menu, entered the way a touch would enter it. 0 when asked; 1
     * for a name no screen has (nothing asked; the caller says so). */
    int (*enterScreen)(const char* name);
    /* Every name enterScreen takes, separated by spaces. */
    const char* (*screenNames)(void);
    /* The game's title, for the window that stands for the phone's app
     * (the launcher shows it; the view keeps its own title). */
    const char* (*gameTitle)(void);
} lawn_desktop_shortcuts;

const lawn_desktop_shortcuts* lawn_desktop_shortcuts_v1(void);

#ifdef __cplusplus
}
#endif
