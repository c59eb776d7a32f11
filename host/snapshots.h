#pragma once
// The pictures a run was asked for: the last frame (--snapshot FILE) and
// every K-th frame into a folder (--snapshot-every K DIR), named after the
// frame's number so they sort in order. A headless run draws nothing else:
// the game draws a frame when it is written (lawn_api's writeFramePng).

#include <cstdint>
#include <string>

#include "game_library.h"
#include "options.h"

class Snapshots {
  public:
    Snapshots(const GameLibrary& game, const Options& opt);

    // Before the first frame: makes the folder and checks that every picture
    // asked for can be written there; false with one line in `error` when not.
    bool prepare(std::string& error);
    // After each frame: writes it when its number is a multiple of K.
    void afterFrame();
    // After the last frame: writes it to the --snapshot file. False when any
    // picture of the run failed.
    bool finish();

    // "frame_000060.png"
    static std::string frameFileName(uint64_t frame);

  private:
    const GameLibrary& game_;
    std::string lastFile_;
    int64_t every_ = 0;
    std::string dir_;
    uint64_t lastWritten_ = 0;
    long written_ = 0;
    bool everyFailed_ = false;
    bool ok_ = true;
};
