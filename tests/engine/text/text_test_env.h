#pragma once
// A fresh engine for each text test, with the fixture folder as the only place
// files are found.

#include <gtest/gtest.h>

#include "engine/bitmap_font_cache.h"
#include "engine/file_utils.h"
#include "engine/font_cache.h"
#include "engine/ref.h"
#include "engine/runtime.h"

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::FileUtils::instance().setResourceRoot(LAWN_FIXTURE_DIR); }

    engine::Runtime runtime;
};
