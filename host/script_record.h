#pragma once
// Writes the input fed to the game as a script (--record), so a run played by
// hand in the window replays headless, frame for frame.

#include <cstdint>
#include <cstdio>
#include <string>

#include "script.h"

class ScriptRecorder {
  public:
    ScriptRecorder() = default;
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Creates the file (before the first frame, so a bad path is refused at
    // start) and writes its heading, which gives `replay`, the command that
    // replays it; false with `error` when it cannot.
    bool open(const std::string& path, const std::string& replay, std::string& error);
    void record(const ScriptEvent& event);
    // Closes the recording with its end line, the last frame run. False with
    // `error` when any of it could not be written.
    bool finish(uint64_t framesRun, std::string& error);

  private:
    std::string path_;
    FILE* file_ = nullptr;
};
