// The generated art of the lawn's objects holds what their code relies on:
// each movement they play, at its index, with its name and loop setting, and
// the pictures and font they load by name. A looping car-coin movement would
// never complete and the win dialog would wait for ever; a looping hammer
// strike would never end a hammer cycle.

#include "art_test_env.h"
#include "engine/anim/armature.h"
#include "engine/anim/skeleton_data.h"
#include "engine/bitmap_font_cache.h"
#include "engine/image.h"
#include "engine/ref.h"

using namespace art_test;

namespace {

struct LawnMove {
    const char* anim;
    int index;  // as the code plays it
    const char* name;
    Loop loop;
    const char* role;
};

void PrintTo(const LawnMove& m, std::ostream* out) {
    *out << m.anim << " " << m.index << " (" << m.role << ")";
}

const LawnMove kLawnMoves[] = {
    {"animSun", 0, "idle", Loop::Yes, "a sun lying or falling"},
    {"animCarTransformCoin", 0, "transform", Loop::No, "a car turning into coins ends; a coin holds its end"},
    {"animLaboratory_brain_item", 0, "brain", Loop::Yes, "a brain on the lawn"},
    {"animLaboratory_brain_item", 1, "eye", Loop::Yes, "an eye on the lawn"},
    {"animLaboratory_brain_item", 2, "heart", Loop::Yes, "a heart on the lawn"},
    {"animCar", 1, "running", Loop::Yes, "a running car"},
    {"animCar", 2, "arriving", Loop::No, "a car arriving, holding its parked pose"},
    {"animGraveStone", 0, "look0", Loop::No, "a whole grave popping up"},
    {"animGraveStone", 1, "look1", Loop::No, "a cracked grave"},
    {"animGraveStone", 2, "look2", Loop::No, "a broken grave"},
    {"animHammer", 0, "Animation2", Loop::No, "one hammer strike"},
};

class LawnArt : public ArtTest, public ::testing::WithParamInterface<LawnMove> {};

TEST_P(LawnArt, MovementHasItsIndexNameAndLoop) {
    const LawnMove& m = GetParam();
    auto data = loadArmature(m.anim);
    ASSERT_TRUE(data) << errorLines();
    ASSERT_LT(m.index, static_cast<int>(data->movements.size()));
    const engine::MovementData& movement = data->movements[static_cast<std::size_t>(m.index)];
    EXPECT_EQ(movement.name, m.name);
    if (m.loop != Loop::Any) {
        EXPECT_EQ(movement.loop, m.loop == Loop::Yes);
    }
    EXPECT_GE(movement.duration, 2);
    // It shows something the player can see and touch, and plays.
    engine::RefPtr<engine::Armature> armature(engine::Armature::create(m.anim));
    ASSERT_TRUE(armature);
    const engine::Rect box = armature->boundingBox();
    EXPECT_GT(box.size.width, 10.f);
    EXPECT_GT(box.size.height, 10.f);
    EXPECT_TRUE(armature->animation().playByIndex(m.index));
    engine::AutoreleasePool::drain();
}

INSTANTIATE_TEST_SUITE_P(Lawn, LawnArt, ::testing::ValuesIn(kLawnMoves));

class LawnPictures : public ArtTest {};

TEST_F(LawnPictures, TheImagesFramesAndFontTheObjectsLoadByNameExist) {
    for (const char* image :
         {"highlight_yellow.png", "btnAdd.png", "btnAdd_press.png", "Nuclear_hole.png", "Fog_big.png"}) {
        std::string error;
        auto decoded = engine::Image::decodeFile(image, &error);
        EXPECT_TRUE(decoded && !decoded->empty()) << image << ": " << error;
    }
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addFramesFromFile("publish/uiGamePlay0.plist"));
    for (const char* frame : {"Fog_0.png", "Fog_1.png", "Fog_2.png"})
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(frame)) << frame;
    EXPECT_TRUE(engine::BitmapFontCache::instance().font("publish/fonts/victoria_normal.fnt"));
    EXPECT_EQ(logs.errors(), 0u) << errorLines();
}

}  // namespace
