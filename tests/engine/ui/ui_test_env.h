#pragma once
// A running scene with the UI fixture folder as the resource root, helpers to
// touch and tick, and a check that every object a test made is gone at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRegistries();
        liveAtStart_ = engine::Ref::liveObjects();
        engine::FileUtils::instance().setResourceRoot(std::string(LAWN_FIXTURE_DIR) + "/ui");
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        tick();  // the scene enters
    }

    void TearDown() override {
        engine::Director::reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects leaked";
        resetRegistries();
    }

    static void resetRegistries() {
        engine::SpriteFrameCache::destroyInstance();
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
    // Began at `from`, `steps` moves to `to`, ended there.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5, bool end = true) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        if (end) touch(engine::TouchPhase::Ended, to);
    }

    // A layout from the fixtures' publish folder, added to the scene.
    engine::LoadedLayout show(const std::string& file, int z = 0) {
        engine::LoadedLayout l = engine::LayoutReader::load("publish/" + file);
        EXPECT_TRUE(l) << file;
        if (l) scene->addChild(l.root(), z);
        return l;
    }

    // Records the touch events a widget's callback receives.
    struct TouchLog {
        std::vector<std::pair<std::string, engine::TouchEventType>> events;
        engine::Widget::TouchCallback callback() {
            return [this](engine::Widget* w, engine::TouchEventType t) { events.emplace_back(w->name(), t); };
        }
        std::vector<engine::TouchEventType> typesFor(const std::string& name) const {
            std::vector<engine::TouchEventType> out;
            for (const auto& e : events)
                if (e.first == name) out.push_back(e.second);
            return out;
        }
    };

    engine::Scene* scene = nullptr;

  private:
    // The fixtures name images that do not exist; their lines would only be noise.
    engine::LogCapture quiet_;
    std::size_t liveAtStart_ = 0;
};
