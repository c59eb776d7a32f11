#pragma once
// Starts the game in-process the way the host does (creation entry, launch),
// with a fresh writable directory, and tears everything down after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "temp_dir.h"

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the application and runs its launch hook on a frame of this size.
    void launch(engine::Size frame = engine::Size(800, 480));
    void tick(int n = 1);
    void finish();

    TempDir data;
    engine::LogCapture logs;
    bool launched = false;
    // Outlives TearDown, so probes that log on exit may still write to it.
    std::vector<std::string> log;
};
