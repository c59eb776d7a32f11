// The generated effects the zombies play, and the parts of their skeletons
// the zombie code takes apart, hold what that code relies on (the zombies'
// own movements, by index and name, are art_requirements_test.cpp's). A
// looping hammer splash would stay on the zombie; a tangle line without its
// struggle movement would leave the caught bungee's plant standing still; a
// bone the code detaches that hangs from no parent would not come off.

#include <ostream>

#include "art_test_env.h"
#include "engine/anim/skeleton_data.h"

using namespace art_test;

namespace {

struct EffectMove {
    const char* anim;
    int index;
    Loop loop;
    const char* role;
};
void PrintTo(const EffectMove& m, std::ostream* out) {
    *out << m.anim << " " << m.index << " (" << m.role << ")";
}

const EffectMove kEffects[] = {
    {"animZombie_Bungee_target", 0, Loop::Yes, "the cell a bungee has chosen, until it drops"},
    {"animZombie_Bungee_touch_to_Delete", 0, Loop::Yes, "over the plant a bungee hangs at: tap it away"},
    {"animBlood_effect", 0, Loop::No, "the hammer's strike, shown once"},
    {"animZombie_Smell_effect", 0, Loop::Yes, "the stink of a level-3 zombie, for its whole life"},
    {"animTangle_line", 1, Loop::No, "the tangle line catching a bungee"},
};

class ZombieEffectArt : public ArtTest, public ::testing::WithParamInterface<EffectMove> {};

TEST_P(ZombieEffectArt, PlaysAtItsIndexWithItsLoop) {
    const EffectMove& m = GetParam();
    auto data = loadArmature(m.anim);
    ASSERT_TRUE(data) << errorLines();
    ASSERT_LT(m.index, static_cast<int>(data->movements.size()));
    const engine::MovementData& movement = data->movements[static_cast<std::size_t>(m.index)];
    EXPECT_EQ(movement.loop, m.loop == Loop::Yes);
    EXPECT_GE(movement.duration, 2);
}

INSTANTIATE_TEST_SUITE_P(Effects, ZombieEffectArt, ::testing::ValuesIn(kEffects));

struct HangingBone {
    const char* anim;
    const char* bone;
    const char* why;
};

class ZombieBoneArt : public ArtTest {};

TEST_F(ZombieBoneArt, TheBonesTheCodeTakesOffHangFromAParentBone) {
    const HangingBone bones[] = {
        {"animZombie", "eyes", "a dropped head leaves its eyes behind"},
        {"animZombie", "Tombstone", "a lost tombstone slides off the body"},
        {"animZombie", "Hat", "a knocked-off helmet"},
        {"animZombie_Balloon", "eyes", "a landed balloon zombie's dropped head"},
    };
    for (const HangingBone& b : bones) {
        SCOPED_TRACE(std::string(b.anim) + " " + b.bone + ": " + b.why);
        auto data = loadArmature(b.anim);
        ASSERT_TRUE(data) << errorLines();
        const int index = data->boneIndex(b.bone);
        ASSERT_GE(index, 0);
        EXPECT_GE(data->bones[static_cast<std::size_t>(index)].parent, 0);
    }
}

TEST_F(ZombieBoneArt, TheEatingCyclesLastASecondAtTheNormalSpeed) {
    // One bite a cycle: a 300-health plant falls on the third bite, three seconds on.
    for (const auto& [anim, index] : {std::pair<const char*, int>{"animZombie", 2},
                                      {"animZombie", 6},
                                      {"animZombie", 12},
                                      {"animZombie_Balloon", 2}}) {
        auto data = loadArmature(anim);
        ASSERT_TRUE(data) << errorLines();
        ASSERT_LT(index, static_cast<int>(data->movements.size())) << anim;
        const engine::MovementData& m = data->movements[static_cast<std::size_t>(index)];
        EXPECT_EQ(m.duration, 60) << anim << " " << index;
        EXPECT_FLOAT_EQ(m.speed, 1.f) << anim << " " << index;
    }
}

}  // namespace
