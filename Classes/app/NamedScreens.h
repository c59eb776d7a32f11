#pragma once
// The screens a desktop host can enter by name after the logo (`lawn --screen
// NAME`), for tests and for people, until the menus lead there. Each is
// entered the way a touch on the menu would enter it. A screen that wants a
// name adds one row to the table in NamedScreens.cpp.

#include <string>

struct NamedScreen {
    const char* name;
    // Runs in place of the logo's switch to the main menu.
    void (*enter)();
};

// The row of that name, or null.
const NamedScreen* findNamedScreen(const std::string& name);
// Every name, in the table's order, separated by single spaces.
const std::string& namedScreenList();
