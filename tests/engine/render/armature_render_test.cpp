// Skeletal animations in the frame: each bone's display where the playing
// movement puts it at the current frame.

#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "render_test_env.h"

using namespace rendertest;
using engine::Vec2;

namespace {

// An arm: a red body with a green hand 30 units to its right, turned a quarter
// clockwise over the movement "raise", and a blue badge drawn behind the body.
const char* kArmJson = R"({
  "version": 1,
  "armatures": [{
    "name": "arm",
    "bones": [
      {"name": "body", "displays": [{"image": "body.png"}]},
      {"name": "hand", "parent": "body", "x": 30, "displays": [{"image": "hand.png"}]},
      {"name": "badge", "parent": "body", "z": -1, "displays": [{"image": "badge.png", "x": 6}]}
    ],
    "movements": [{
      "name": "raise", "duration": 10,
      "timelines": [{"bone": "body", "frames": [{"frame": 0}, {"frame": 9, "rotation": 90}]},
                    {"bone": "hand", "frames": [{"frame": 0}, {"frame": 9, "opacity": 0}]}]
    }]
  }]
})";

}  // namespace

TEST_F(RenderTest, ArmaturesDrawEachBonesDisplayWithTheBonesTransformAtTheCurrentFrame) {
    addImage("body.png", solidImage(20, 20, engine::Color4(255, 0, 0, 255)));
    addImage("hand.png", solidImage(10, 10, engine::Color4(0, 255, 0, 255)));
    addImage("badge.png", solidImage(20, 20, engine::Color4(0, 0, 255, 255)));
    const std::string json = kArmJson;
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureData("publish/arm.ExportJson", json.data(),
                                                                        json.size()));
    engine::Armature* arm = engine::Armature::create("arm");
    ASSERT_NE(arm, nullptr);
    arm->setPosition(400, 240);
    scene->addChild(arm);
    arm->animation().play("raise");
    tick();  // shows frame 0

    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 400, 240), kRed);
    EXPECT_EQ(designPixel(frame, 430, 240), kGreen) << "the hand to the right of the body";
    EXPECT_EQ(designPixel(frame, 413, 240), kBlue) << "the badge peeks out behind the body";
    EXPECT_EQ(designPixel(frame, 408, 240), kRed) << "but goes behind it";

    tick(20);  // the last frame, held
    frame = render();
    EXPECT_EQ(designPixel(frame, 400, 240), kRed);
    EXPECT_EQ(designPixel(frame, 430, 240), kBlack) << "the hand has turned away";
    // Turned a quarter clockwise about the body, and faded out by its key frames.
    EXPECT_EQ(designPixel(frame, 400, 210), kBlack);
    EXPECT_EQ(designPixel(frame, 400, 227), kBlue);

    // The armature's own opacity reaches every bone.
    arm->animation().play("raise");
    tick();
    arm->setOpacity(128);
    frame = render();
    EXPECT_TRUE(near(designPixel(frame, 393, 240), Rgb{128, 0, 0}, 2)) << designPixel(frame, 393, 240);
    // The half-faded badge shows through the half-faded body.
    EXPECT_TRUE(near(designPixel(frame, 400, 240), Rgb{128, 0, 64}, 2)) << designPixel(frame, 400, 240);
    EXPECT_TRUE(near(designPixel(frame, 430, 240), Rgb{0, 128, 0}, 2)) << designPixel(frame, 430, 240);
}
