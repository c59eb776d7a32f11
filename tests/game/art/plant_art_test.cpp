// The generated skeletons of the plants, their effects and the bullets hold
// what their code plays: each movement at the index the code asks for, with
// the name its completion is known by, the loop setting it relies on and the
// frame events it waits for. A looping blast would never remove a tomato; an
// idle that ends would freeze a plant; a shot movement without "shoot" would
// leave a carrot shooter shooting for ever; a looping impact would never give
// a bullet back to the pool.

#include <ostream>
#include <sstream>

#include "art_test_env.h"
#include "engine/anim/skeleton_data.h"

using namespace art_test;

namespace {

struct PlantMove {
    const char* anim;
    int index;
    const char* name;  // the name the code knows its completion by, or null
    Loop loop;
    const char* events;  // frame events it must send, comma separated, in this order; or null
    const char* role;
};
void PrintTo(const PlantMove& m, std::ostream* out) {
    *out << m.anim << " " << m.index << " (" << m.role << ")";
}

const PlantMove kPlantMoves[] = {
    // Bodies: movement 0 is the idle every new body plays.
    {"animFlower", 0, nullptr, Loop::Yes, nullptr, "the sun flower's idle"},
    {"animCannon", 0, nullptr, Loop::Yes, nullptr, "the gun's idle"},
    {"animFlowerSlow", 0, nullptr, Loop::Yes, nullptr, "the frozen gun's idle"},
    {"animHoaMai", 0, nullptr, Loop::Yes, nullptr, "the coin flower's idle"},
    {"animCarrot", 0, nullptr, Loop::Yes, nullptr, "the carrot shooter's idle"},
    {"animStone", 0, nullptr, Loop::Yes, nullptr, "the whole wall"},
    {"animStone", 1, nullptr, Loop::Any, nullptr, "the cracked wall"},
    {"animStone", 2, nullptr, Loop::Any, nullptr, "the broken wall"},
    {"animFlowerLight", 0, nullptr, Loop::Any, nullptr, "the light plant's first pose, replaced at once"},
    {"animFlowerLight", 1, nullptr, Loop::No, nullptr, "the light plant's strike, whose end removes it"},
    {"animPlantBoom", 0, nullptr, Loop::Yes, nullptr, "a tomato standing; a blast starts from it too"},
    {"animPlantBoom", 1, nullptr, Loop::No, "boom", "the blast: the damage on boom, the removal at its end"},
    {"animPlantBoom", 2, nullptr, Loop::Yes, nullptr,
     "a tomato or puzzle bomb standing: must never complete"},
    // Upgraded bodies.
    {"animFlower_upgraded", 0, nullptr, Loop::Yes, nullptr, "the upgraded sun flower's idle"},
    {"animCannon_upgrade1", 0, nullptr, Loop::Yes, nullptr, "the upgraded gun's idle"},
    {"animCannon_upgrade2", 0, nullptr, Loop::Yes, nullptr, "the upgraded frozen gun's idle"},
    {"animStone_upgrade", 0, nullptr, Loop::Yes, nullptr, "the whole upgraded wall"},
    {"animStone_upgrade", 1, nullptr, Loop::Any, nullptr, "the cracked upgraded wall"},
    {"animStone_upgrade", 2, nullptr, Loop::Any, nullptr, "the broken upgraded wall"},
    {"animPlantBoom_upgrade", 0, nullptr, Loop::Yes, nullptr, "an upgraded tomato standing"},
    {"animPlantBoom_upgrade", 1, nullptr, Loop::No, "boom", "the upgraded blast"},
    {"animCarrot_upgrade", 0, nullptr, Loop::Yes, nullptr, "the upgraded carrot shooter's idle"},
    // The carrot shooter's shots follow its movements.
    {"animCarrot", 1, nullptr, Loop::No, "shoot", "a level-1 shot: the carrot leaves on shoot"},
    {"animCarrot", 2, "Animation1_upgrade", Loop::No, nullptr, "the boost attack's start"},
    {"animCarrot", 4, "Animation1_upgrade_Fire", Loop::No, "shoot1,shoot2,shoot3,shoot4",
     "the boost attack: a missile on each event, the end of the boost at its end"},
    {"animCarrot_upgrade", 1, "Animation1_fire", Loop::No, nullptr, "the first fire step"},
    {"animCarrot_upgrade", 2, nullptr, Loop::Any, nullptr, "after a cycle of four"},
    {"animCarrot_upgrade", 4, "Animation1_fire1", Loop::No, nullptr, "the second fire step"},
    {"animCarrot_upgrade", 5, "Animation1_fire2", Loop::No, nullptr, "the third fire step"},
    {"animCarrot_upgrade", 6, "Animation1_fire3", Loop::No, nullptr,
     "the last fire step, which ends the cycle"},
    // Effects.
    {"animPower_up", 0, "Animation_Idle", Loop::Yes, nullptr,
     "a boost under way; a wall's ends after a loop"},
    {"animPower_up", 1, "Animation_begin", Loop::No, nullptr, "a boost's start, then the idle"},
    {"animPower_up", 2, "Animation_end", Loop::No, nullptr, "a boost's end, then hidden"},
    {"animUpgrade_effect", 0, nullptr, Loop::Any, nullptr, "the upgrade effect's back copy"},
    {"animUpgrade_effect", 1, "Animation1_front", Loop::No, nullptr,
     "the front copy, whose end takes both away"},
    {"animTangle_line", 0, nullptr, Loop::Yes, nullptr, "a tangle-ring line worn"},
    // Bullets: flights loop; impacts end, so the pool takes the bullet back.
    {"animBullet", 0, nullptr, Loop::Yes, nullptr, "a pea flying"},
    {"animBullet", 1, nullptr, Loop::No, nullptr, "a pea's impact"},
    {"animBulletSlow", 0, nullptr, Loop::Yes, nullptr, "a slowing ball flying"},
    {"animBulletSlow", 1, nullptr, Loop::No, nullptr, "a slowing ball's impact"},
    {"animBullet_upgrade", 0, nullptr, Loop::Yes, nullptr, "a fire pea flying"},
    {"animBullet_upgrade", 1, nullptr, Loop::No, nullptr, "a fire pea's impact"},
    {"animBullet_carrot", 0, nullptr, Loop::No, nullptr, "a carrot's impact"},
    {"animBullet_carrot", 1, nullptr, Loop::Yes, nullptr, "a carrot flying"},
    {"animBullet_carrot_upgrade", 0, nullptr, Loop::Yes, nullptr, "a homing carrot flying"},
    {"animBullet_carrot_upgrade", 1, nullptr, Loop::No, nullptr, "a homing carrot's impact"},
    {"animBullet_carrot_boost", 0, nullptr, Loop::Any, nullptr, "a missile rising"},
    {"animBullet_carrot_boost", 1, nullptr, Loop::Any, nullptr, "a missile falling"},
    {"animBullet_carrot_boost_explose", 0, nullptr, Loop::Any, nullptr, "the landing mark"},
    {"animBullet_carrot_boost_explose", 1, "Animation1_explose", Loop::No, nullptr,
     "the explosion, whose end gives the missile back"},
};

class PlantArt : public ArtTest, public ::testing::WithParamInterface<PlantMove> {};

TEST_P(PlantArt, MovementHasItsIndexNameLoopAndEvents) {
    const PlantMove& m = GetParam();
    auto data = loadArmature(m.anim);
    ASSERT_TRUE(data) << errorLines();
    ASSERT_LT(m.index, static_cast<int>(data->movements.size())) << "too few movements";
    const engine::MovementData& movement = data->movements[static_cast<std::size_t>(m.index)];
    if (m.name) {
        EXPECT_EQ(movement.name, m.name);
    }
    if (m.loop != Loop::Any) {
        EXPECT_EQ(movement.loop, m.loop == Loop::Yes);
    }
    EXPECT_GE(movement.duration, 2);
    if (!m.events) return;
    // Each event in its order, on a frame the movement reaches before it ends.
    std::stringstream list(m.events);
    int previous = -1;
    for (std::string name; std::getline(list, name, ',');) {
        int frame = -1;
        for (const auto& e : movement.events)
            if (e.name == name) frame = e.frame;
        EXPECT_GT(frame, previous) << name << " missing or out of order";
        EXPECT_LT(frame, movement.duration) << name << " after the end";
        previous = frame;
    }
}

INSTANTIATE_TEST_SUITE_P(PlantsAndBullets, PlantArt, ::testing::ValuesIn(kPlantMoves));

}  // namespace
