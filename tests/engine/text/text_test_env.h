#pragma once
// A clean engine for each text test: fresh font caches and the fixture folder
// as the only place files are found.

#include <gtest/gtest.h>

#include "engine/bitmap_font_cache.h"
#include "engine/file_utils.h"
#include "engine/font_cache.h"
#include "engine/ref.h"

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEngine();
        engine::FileUtils::instance().setResourceRoot(LAWN_FIXTURE_DIR);
    }
    void TearDown() override {
        engine::AutoreleasePool::drain();
        resetEngine();
    }
    static void resetEngine() {
        engine::BitmapFontCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
};
