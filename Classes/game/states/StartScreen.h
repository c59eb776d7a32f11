#pragma once
// A screen to enter at start-up instead of the main menu, asked for by name
// (the desktop host's `--screen NAME`, app/NamedScreens.h). The logo
// state takes it when it would open the main menu.

using StartScreenEntry = void (*)();

// Asks for `enter` to run once after the logo; a later ask replaces it.
void setStartScreen(StartScreenEntry enter);
// When a screen was asked for: runs its entry, forgets it, and true. False,
// doing nothing, when none was asked for.
bool enterStartScreen();
