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
#include "engine/teardown.h"
#include "engine/texture_cache.h"

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRegistries();
        liveAtStart_ = engine::Ref::liveObjects();
        engine::FileUtils::instance().setResourceRoot(std::string(LAWN_FIXTURE_DIR) + "/screens");
        if (runScene_) {
            scene = engine::Scene::create();
            engine::Director::instance().runWithScene(scene);
            tick();  // the scene enters
        }
    }

    void TearDown() override {
        engine::Director::reset();
        engine::destroyEngineReaders();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects leaked";
        resetRegistries();
    }

    static void resetRegistries() {
        cUtils::clearUtilsData();
        cUtils::m_iLanguage = 0;
        engine::BitmapFontCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 0) {
        engine::Director::instance().eventDispatcher().dispatchTouch(phase, id, p);
    }
    static void tap(engine::Vec2 p, int id = 0) {
        touch(engine::TouchPhase::Began, p, id);
        touch(engine::TouchPhase::Ended, p, id);
    }

    // Set before SetUp to start without a running scene.
    bool runScene_ = true;
    engine::Scene* scene = nullptr;
    engine::LogCapture logs;

  private:
    std::size_t liveAtStart_ = 0;
};
