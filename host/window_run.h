#pragma once
// Playing in a desktop window: SDL2 video, the mouse as one finger, Escape as
// the back key, minimising as going to the background. Frames run at 60 a
// second in fixed 1/60 s ticks paced by real time (the game itself only ever
// sees the fixed ticks).

#include <string>

#include "game_library.h"
#include "options.h"
#include "script_feed.h"
#include "sim/java_side.h"
#include "snapshots.h"

// Starts SDL's video; false, with the reason, when there is no display.
bool openVideo(std::string& error);
void closeVideo();

// Opens the window, titled `title`, on the started game and plays until it is closed (or
// --frames have run). The mouse, Escape and minimising reach the game through
// `input`, beside any script it plays. Returns the process's exit code.
// The simulated Java side answers after each frame.
int runWindow(const GameLibrary& game, const std::string& title, const Options& opt, Snapshots& snapshots,
              ScriptFeed& input, JavaSide& javaSide);
