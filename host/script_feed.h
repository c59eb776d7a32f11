#pragma once
// Hands input to the game: the script's events at their frames, and the
// window's mouse and keys as they come. Every event goes through feed(), so a
// recording (--record) holds exactly what the game was given, in that order.

#include <cstddef>
#include <cstdint>

#include "game_library.h"
#include "script.h"

class ScriptRecorder;

class ScriptFeed {
  public:
    // `script` may be empty; `recorder` may be null.
    ScriptFeed(const GameLibrary& game, const Script& script, ScriptRecorder* recorder);

    // Before each frame: feeds the script's events due in it.
    void beforeFrame();
    // After each frame.
    void afterFrame();
    // True once a frame run in the foreground ran nothing of the game: the
    // game has ended itself (its exit prompt's answer), and the run is over.
    bool gameEnded() const { return gameEnded_; }
    // Feeds one event now; it is delivered in the next frame, whose number it takes.
    void feed(ScriptEvent event);

    uint64_t framesRun() const { return framesRun_; }
    // The script's events that were never fed (due after the last frame run).
    std::size_t unplayed() const { return script_.events.size() - next_; }

  private:
    // Presses the one widget of the event's name, at its centre; a line on
    // stderr, and nothing pressed, when there is none or more than one.
    void tap(const ScriptEvent& event);

    const GameLibrary& game_;
    const Script& script_;
    ScriptRecorder* recorder_;
    std::size_t next_ = 0;
    uint64_t framesRun_ = 0;
    uint64_t gameFramesBefore_ = 0;  // the game's own count when the frame began
    bool background_ = false;        // the last trip fed was to the background
    bool gameEnded_ = false;
};

// The one line a run whose game has ended itself prints; nothing otherwise.
void reportGameEnd(const ScriptFeed& input);
