#pragma once
// The host application's Java side, simulated: the static methods the game
// calls through its Java bridge. Each service registers its methods here.

#include "game_library.h"

class JavaSide {
  public:
    explicit JavaSide(const GameLibrary& game) : game_(game) {}
    // Registers every simulated method with the game's bridge.
    void registerMethods();

  private:
    const GameLibrary& game_;
};
