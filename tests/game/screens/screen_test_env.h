#pragma once
// A running scene with tests/fixtures/screens as the resource root (its layouts,
// digit font and text table), fresh text-table and language state, touch and
// tick helpers, and a check that every object a test made is gone at the end.

#include <gtest/gtest.h>

#include <string>

#include "core/cUtils.h"
#include "engine/bitmap_font_cache.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "scene_test.h"

class ScreenTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        resetTextTable();
        engine::FileUtils::instance().setResourceRoot(std::string(LAWN_FIXTURE_DIR) + "/screens");
        if (runScene_) runScene();
    }

    void TearDown() override {
        SceneTest::TearDown();
        resetTextTable();
    }

    static void resetTextTable() {
        cUtils::clearUtilsData();
        cUtils::m_iLanguage = 0;
    }

    // Set before SetUp to start without a running scene.
    bool runScene_ = true;
    engine::LogCapture logs;
};
