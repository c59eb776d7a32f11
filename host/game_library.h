#pragma once
// The game's shared library, loaded at run time the way the phone loads it.
// load() resolves its one function for hosts, lawn_get_api, and takes the
// table of entry points of the version this host was built for, which the
// host then calls as members (game.start(&config), game.frame(), ...).

#include <string>

#include "lawn_api.h"

struct GameLibrary : lawn_api {
    GameLibrary() : lawn_api{} {}
    GameLibrary(const GameLibrary&) = delete;
    GameLibrary& operator=(const GameLibrary&) = delete;

    // Loads the library at `path`. On failure (no such library, not a game
    // library, or one that does not speak this host's version) fills `error`
    // with one line and returns false.
    bool load(const std::string& path, std::string& error);
    void unload();

    void* handle = nullptr;
};
