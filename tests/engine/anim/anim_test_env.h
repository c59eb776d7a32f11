#pragma once
// A running scene, the anim fixture folder as the resource root, fresh
// registries per test, and a recorder for an armature's events. At the end
// every object the test made must be gone (bones, mounts, displays included).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "scene_test.h"

class AnimTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useFixtures();
        runScene();
    }

    // The fixture folder as the resource root, and the sheets' textures, made
    // here: the fixtures hold no binary images.
    static void useFixtures() {
        engine::FileUtils::instance().setResourceRoot(std::string(LAWN_FIXTURE_DIR) + "/anim");
        for (const char* texture : {"publish/walker0.png", "publish/orbit_sheet.png"})
            engine::TextureCache::instance().add(
                texture, std::make_shared<engine::Image>(128, 128, std::vector<uint8_t>(128 * 128 * 4, 255)));
    }

    // The fixture walker, registered and added to the scene.
    engine::Armature* walker() {
        EXPECT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile("publish/walker.ExportJson"));
        engine::Armature* a = engine::Armature::create("walker");
        if (a) scene->addChild(a);
        return a;
    }
};

// Everything an armature reports, in order: "start walk", "loop walk",
// "complete die", "startMove@4" (event name @ origin frame).
struct EventLog {
    struct FrameEvent {
        std::string bone, name;
        int origin, current;
    };

    void attach(engine::Armature* a) {
        a->animation().setMovementListener(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
                const char* what = type == engine::MovementEventType::Start      ? "start "
                                   : type == engine::MovementEventType::Complete ? "complete "
                                                                                 : "loop ";
                lines.push_back(what + movement);
            });
        a->animation().setFrameEventListener(
            [this](engine::Bone* bone, const std::string& name, int origin, int current) {
                lines.push_back(name + "@" + std::to_string(origin));
                frames.push_back(FrameEvent{bone ? bone->name() : "", name, origin, current});
            });
    }

    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;
    std::vector<FrameEvent> frames;
};
