#pragma once
// The scaffolding every scene-level test shares: fresh engine registries, a
// fresh director with a running scene (entered on the first tick), input and
// tick helpers, and a check that every object the test made is gone at the end.
//
// Subclasses configure resources in SetUp between SceneTest::SetUp() and
// runScene(), and call SceneTest::TearDown() last.

#include <gtest/gtest.h>

#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_font_cache.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/teardown.h"
#include "engine/texture_cache.h"

// Destroys the process-wide caches and readers, so no test sees another's files.
inline void resetEngineRegistries() {
    engine::ArmatureDataManager::destroyInstance();
    engine::BitmapFontCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::destroyInstance();
}

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEngineRegistries();
        liveAtStart_ = engine::Ref::liveObjects();
    }

    void TearDown() override {
        engine::Director::reset();
        engine::destroyEngineReaders();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects leaked";
        resetEngineRegistries();
    }

    void runScene() {
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        tick();  // the scene enters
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
    // Began at `from`, `steps` moves to `to`, ended there (unless `end` is false).
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5, bool end = true) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        if (end) touch(engine::TouchPhase::Ended, to);
    }

    engine::Scene* scene = nullptr;

  private:
    std::size_t liveAtStart_ = 0;
};
