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
#include "scene_test.h"

class UiTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils::instance().setResourceRoot(std::string(LAWN_FIXTURE_DIR) + "/ui");
        runScene();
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

  private:
    // The fixtures name images that do not exist; their lines would only be noise.
    engine::LogCapture quiet_;
};
