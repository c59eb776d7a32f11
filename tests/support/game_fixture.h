#pragma once
// Starts the game in-process the way the host's start does: a fresh engine on
// a temporary writable directory and the built assets, then the game's own
// application and its launch hook. The engine stops when the test ends.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "temp_dir.h"

class GameTest : public ::testing::Test {
  protected:
    GameTest();
    void SetUp() override;
    void TearDown() override;

    // Creates the application and runs its launch hook on a frame of this size.
    void launch(engine::Size frame = engine::Size(800, 480));
    // Frames, as the host runs them.
    void tick(int n = 1);
    // Frames until `done` holds (checked before each frame); how many ran, or
    // -1 (with a failure) when it did not hold within `most`.
    int tickUntil(const std::function<bool()>& done, int most);
    // Stops the run as the host's stop does; no engine runs until restart().
    void finish();
    // Stops the run and starts a fresh engine on the same folders, not launched
    // yet: the next start of the app.
    void restart();
    engine::Runtime& runtime() { return *runtime_; }

    TempDir data;
    engine::LogCapture logs;
    // Outlives the engine, so probes that log when it stops may still write to it.
    std::vector<std::string> log;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};
