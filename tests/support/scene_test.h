#pragma once
// The scaffolding every scene-level test shares: a fresh engine per test, a
// running scene (entered on the first tick), input and tick helpers, and a
// check that every object the test made is gone once the engine has stopped.
//
// Subclasses configure resources in SetUp between SceneTest::SetUp() and
// runScene(), and call SceneTest::TearDown() last.

#include <gtest/gtest.h>

#include <memory>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "touches.h"

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { liveAtStart_ = engine::Ref::liveObjects(); }

    void TearDown() override {
        runtime_.reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects leaked";
    }

    void runScene() {
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        tick();  // the scene enters
    }

    engine::Runtime& runtime() { return *runtime_; }
    // Stops this engine and starts a fresh one, as the next run of the app
    // would: the scene and every resource go with the old one.
    void restartEngine() {
        stopEngine();
        runtime_ = std::make_unique<engine::Runtime>();
    }
    // Stops this engine, for a test of what happens between two runs; start
    // the next one with restartEngine() before the test ends.
    void stopEngine() {
        scene = nullptr;
        runtime_.reset();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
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
    std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
    std::size_t liveAtStart_ = 0;
};
