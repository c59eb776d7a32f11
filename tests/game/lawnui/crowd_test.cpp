// The zombie preview crowd: how many of each kind stand in it for a level's
// schedule (scripted random draws), where they stand, how each kind looks,
// their drawing order, and the crowd's life on and off the scene.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cDemoZombie.h"
#include "lawn_fakes.h"

namespace {

using Rows = std::array<int, NUM_ZOMBIE_TYPES>;

// The looks a crowd member can have; the two bungee kinds look alike.
enum Look { NORMAL, BUCKET, POT, TOMBSTONE, HOPPER, BALLOON, BUNGEE, LOOK_COUNT };
using LookCounts = std::array<int, LOOK_COUNT>;

// Returns -2 for a bone that is missing, which differs from the -1 a bone reports when it shows no
// display. A misspelt bone name therefore fails a check that expects -1.
int displayOf(engine::Armature* zombie, const char* bone) {
    engine::Bone* b = zombie->bone(bone);
    return b ? b->displayIndex() : -2;
}

// The skeleton's name is tested first, because movement and display numbers mean something only
// within one skeleton. The tombstone zombie is told by its movement before the hats are looked at:
// its Hat is at -1, so it would otherwise pass for a normal one.
Look lookOf(engine::Armature* zombie) {
    const std::string& name = zombie->armatureName();
    if (name == "animZombie2") return HOPPER;
    if (name == "animZombie_Balloon") return BALLOON;
    if (name == "animZombie_Bungee") return BUNGEE;
    if (zombie->animation().currentMovementIndex() == 11) return TOMBSTONE;
    if (displayOf(zombie, "Hat") == 2) return BUCKET;
    if (displayOf(zombie, "Hat") == 5) return POT;
    return NORMAL;
}

class Crowd : public LawnTest {
  protected:
    // A crowd for these schedule rows, with these draws, put on the level
    // as the level puts it.
    cDemoZombie* enter(const Rows& rows, std::vector<double> draws, double after = 0.5) {
        for (int t = 0; t < NUM_ZOMBIE_TYPES; ++t) m_number_enemy[t] = rows[static_cast<std::size_t>(t)];
        random = &script(std::move(draws), after);
        auto* crowd = engine::makeAutoreleased<cDemoZombie>();
        level->addChild(crowd, 10000);
        return crowd;
    }
    static LookCounts looks(const cDemoZombie* crowd) {
        // The braces set every count to zero, so looks that do not occur compare equal to the
        // zeros in the tables.
        LookCounts counts{};
        for (std::size_t i = 0; i < crowd->crowd().size(); ++i) ++counts[lookOf(crowd->crowd().at(i))];
        return counts;
    }
    // The script enter() installed last, kept so that a test can ask how many draws were taken;
    // null until then.
    ScriptedRandom* random = nullptr;
};

// --- composition ------------------------------------------------------------------------

struct CompositionCase {
    const char* why;
    // How many rows of the level's schedule each zombie type has; only their proportions matter
    // for the shares.
    Rows rows;
    // Gives a size of 6, 7 or 8: a draw of 0.0 gives 6, 0.5 gives 7 and 0.99 gives 8.
    double sizeDraw;  // the first draw sets the crowd's size
    LookCounts expected;
};

void PrintTo(const CompositionCase& c, std::ostream* out) {
    *out << c.why;
}

class CrowdComposition : public Crowd, public ::testing::WithParamInterface<CompositionCase> {};

// A kind gets the size times its rows divided by all rows, rounded up, so the crowd can grow
// beyond the drawn size. With rows 2 and 1 and a size of 7 the shares are 4.67 and 2.33, which
// become 5 and 3, eight zombies in all. Rounding up is also what gives 1 row in 11 a zombie: 6 /
// 11 becomes 1.
TEST_P(CrowdComposition, HoldsEachKindInItsShareOfTheRowsRoundedUp) {
    const CompositionCase& c = GetParam();
    cDemoZombie* crowd = enter(c.rows, {c.sizeDraw});
    EXPECT_EQ(looks(crowd), c.expected);
    EXPECT_EQ(crowd->childCount(), crowd->crowd().size()) << "every member stands on the crowd node";
    EXPECT_EQ(logs.errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CrowdComposition,
    ::testing::Values(
        CompositionCase{"one kind, the smallest crowd", {4, 0, 0, 0, 0, 0, 0, 0}, 0.0, {6, 0, 0, 0, 0, 0, 0}},
        CompositionCase{"one kind, a middle draw", {1, 0, 0, 0, 0, 0, 0, 0}, 0.5, {7, 0, 0, 0, 0, 0, 0}},
        CompositionCase{"one kind, the largest crowd", {1, 0, 0, 0, 0, 0, 0, 0}, 0.99, {8, 0, 0, 0, 0, 0, 0}},
        CompositionCase{
            "a whole-number split is exact", {0, 2, 2, 0, 0, 0, 0, 0}, 0.0, {0, 3, 3, 0, 0, 0, 0}},
        CompositionCase{"split shares both round up", {2, 1, 0, 0, 0, 0, 0, 0}, 0.5, {5, 3, 0, 0, 0, 0, 0}},
        CompositionCase{"a rare kind is still seen", {10, 0, 0, 0, 0, 0, 0, 1}, 0.0, {6, 0, 0, 0, 0, 0, 1}},
        CompositionCase{"every kind once", {1, 1, 1, 1, 1, 1, 1, 1}, 0.0, {1, 1, 1, 1, 1, 1, 2}},
        CompositionCase{"only the sky kinds", {0, 0, 0, 0, 0, 3, 1, 2}, 0.5, {0, 0, 0, 0, 0, 4, 5}},
        CompositionCase{
            "the tombstone and the hopper", {0, 0, 0, 5, 3, 0, 0, 0}, 0.99, {0, 0, 0, 5, 3, 0, 0}}));

// With no rows at all there is no total to divide by, so the crowd has to stay empty before any
// share is worked out.
TEST_F(Crowd, ALevelWithoutRowsShowsNoCrowdAndDrawsNothing) {
    cDemoZombie* crowd = enter({0, 0, 0, 0, 0, 0, 0, 0}, {});
    EXPECT_TRUE(crowd->crowd().empty());
    EXPECT_EQ(crowd->childCount(), 0u);
    EXPECT_EQ(random->taken(), 0) << "no size is drawn for a crowd that is not there";
    EXPECT_EQ(logs.errors(), 0u);
}

// --- placement ----------------------------------------------------------------------------

struct PlacementCase {
    const char* why;
    Rows rows;
    // The first draw is for the size; every later one, for place and starting frame alike, gets
    // the second value.
    double sizeDraw, otherDraws;
    std::vector<engine::Vec2> at;  // in the order they were placed
    int frame;                     // where each one's movement starts
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.why;
}

class CrowdPlacement : public Crowd, public ::testing::WithParamInterface<PlacementCase> {};

// Columns start at x -50, 0 and 50. On the ground y is 40 times the row less 20, but not under 10:
// row 3 gives 100 and row 9 gives 340. A draw adds up to 30 to x and to y, and the sum is cut to a
// whole number towards zero, so at 0.999 the first column comes to -20 (from -20.03) and the
// second to 29.
TEST_P(CrowdPlacement, StandsInThreeStaggeredColumnsRisingRowByRow) {
    const PlacementCase& c = GetParam();
    cDemoZombie* crowd = enter(c.rows, {c.sizeDraw}, c.otherDraws);
    // Stops the test on a wrong size, since the loop reads both lists by the same index.
    ASSERT_EQ(crowd->crowd().size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i) {
        SCOPED_TRACE("zombie " + std::to_string(i));
        engine::Armature* zombie = crowd->crowd().at(i);
        EXPECT_EQ(zombie->position(), c.at[i]);
        EXPECT_EQ(zombie->animation().currentFrameIndex(), c.frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, CrowdPlacement,
    ::testing::Values(
        // Rows climb by 3 (y 10, 100, 220, 340), then start again by 2.
        PlacementCase{"every draw at its lowest",
                      {1, 0, 0, 0, 0, 0, 0, 0},
                      0.99,
                      0.0,
                      {{-50, 10}, {0, 100}, {50, 220}, {-50, 340}, {0, 10}, {50, 60}, {-50, 140}, {0, 220}},
                      0},
        PlacementCase{"every draw at its highest pushes each one up to 29 pixels",
                      {1, 0, 0, 0, 0, 0, 0, 0},
                      0.0,
                      0.999,
                      {{-20, 10}, {29, 129}, {79, 249}, {-20, 369}, {29, 10}, {79, 89}},
                      29},
        // The third balloon would stand at row 6; past row 7 they all stand over the crowd.
        PlacementCase{"balloons stop climbing and float at 260 to 289",
                      {0, 0, 0, 0, 0, 2, 0, 0},
                      0.0,
                      0.999,
                      {{-20, 10}, {29, 129}, {79, 289}, {-20, 289}, {29, 289}, {79, 289}},
                      29},
        // A bungee's skeleton hangs from the knot of its cord, 330 above the
        // hands and 32 to their right.
        PlacementCase{"the bungees carry on the balloons' columns and rows",
                      {0, 0, 0, 0, 0, 1, 0, 1},
                      0.0,
                      0.0,
                      {{-50, 10}, {0, 100}, {50, 260}, {-18, 590}, {32, 590}, {82, 590}},
                      0},
        PlacementCase{"columns and rows run on from one kind to the next",
                      {1, 1, 0, 0, 0, 0, 0, 0},
                      0.0,
                      0.0,
                      {{-50, 10}, {0, 100}, {50, 220}, {-50, 340}, {0, 10}, {50, 60}},
                      0}));

// A size of 6 with rows 3 and 1 gives shares of 4.5 and 1.5, so five normal zombies and two
// bungees stand here. The z order falls as y rises: a zombie at y 10 gets 99989 and one at y 340
// gets 99659, behind it. The bungees' fixed 999998 lies above all of these.
TEST_F(Crowd, LowerZombiesStandInFrontAndTheBungeesInFrontOfAll) {
    cDemoZombie* crowd = enter({3, 0, 0, 0, 0, 0, 1, 0}, {0.0}, 0.0);
    ASSERT_EQ(crowd->crowd().size(), 7u);
    for (std::size_t i = 0; i < crowd->crowd().size(); ++i) {
        engine::Armature* zombie = crowd->crowd().at(i);
        SCOPED_TRACE("zombie " + std::to_string(i));
        if (lookOf(zombie) == BUNGEE)
            EXPECT_EQ(zombie->zOrder(), 999998);
        else
            EXPECT_EQ(zombie->zOrder(), 99999 - static_cast<int>(zombie->positionY()));
    }
    // Drawn back to front: the ground zombies from the highest down, then the bungees.
    bool bungeeDrawn = false;
    // Starts higher than any zombie can stand, so the first one passes the comparison.
    float lastY = 1e9f;
    // Goes through the node's children, which are in drawing order, whereas crowd() keeps the
    // order in which the zombies were placed.
    for (engine::Node* node : crowd->children()) {
        // The cast relies on the crowd node holding nothing but its zombies' skeletons.
        if (lookOf(static_cast<engine::Armature*>(node)) == BUNGEE) {
            bungeeDrawn = true;
            continue;
        }
        EXPECT_FALSE(bungeeDrawn) << "a ground zombie is drawn over a bungee";
        EXPECT_LE(node->positionY(), lastY);
        lastY = node->positionY();
    }
    // Makes sure a bungee was met at all; without one the check for ground zombies drawn over it
    // would pass on nothing.
    EXPECT_TRUE(bungeeDrawn);
}

// --- looks ----------------------------------------------------------------------------------

struct Skin {
    const char* bone;
    int display;
};
struct LookCase {
    int type;
    const char* skeleton;
    int movement;
    // May be empty; then only the skeleton and the movement are checked for that type.
    std::vector<Skin> skins;
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << "type " << c.type;
}

class CrowdLooks : public Crowd, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CrowdLooks, EachKindStandsAsItWalksIn) {
    const LookCase& c = GetParam();
    // All rows start at zero and one type gets a single row, so all six zombies are of that kind
    // and looking at the first is enough.
    Rows rows{};
    rows[static_cast<std::size_t>(c.type)] = 1;
    cDemoZombie* crowd = enter(rows, {0.0});
    ASSERT_EQ(crowd->crowd().size(), 6u);
    engine::Armature* zombie = crowd->crowd().at(0);
    EXPECT_EQ(zombie->armatureName(), c.skeleton);
    EXPECT_EQ(zombie->animation().currentMovementIndex(), c.movement);
    EXPECT_TRUE(zombie->animation().isPlaying());
    for (const Skin& s : c.skins) EXPECT_EQ(displayOf(zombie, s.bone), s.display) << s.bone;
    if (c.type == 2) {
        // Stops here if the bone is missing, before the next line reads through the pointer.
        ASSERT_NE(zombie->bone("mash"), nullptr);
        EXPECT_EQ(zombie->bone("mash")->opacity(), 0) << "the pot zombie's mask is hidden";
    }
    EXPECT_EQ(logs.errors(), 0u);
}

// Types 0 to 3 share one skeleton and are told apart by the displays on their bones, type 3 also
// by its movement 11. Types 6 and 7 have the same values, which is why lookOf counts them as one
// look.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CrowdLooks,
    ::testing::Values(LookCase{0, "animZombie", 3, {{"Hat", -1}, {"Body", 0}, {"Tombstone", -1}}},
                      LookCase{1,
                               "animZombie",
                               3,
                               {{"Hat", 2},
                                {"Body", 1},
                                {"Uper_arm_left", 1},
                                {"Uper_arm_right", 1},
                                {"Uper_leg_left", 1},
                                {"Uper_leg_right", 1},
                                {"Coast", 1}}},
                      LookCase{2,
                               "animZombie",
                               3,
                               {{"Hat", 5},
                                {"Body", 4},
                                {"Uper_arm_left", 2},
                                {"Uper_arm_right", 2},
                                {"Uper_leg_left", 2},
                                {"Uper_leg_right", 2},
                                {"Coast", 2},
                                {"Foot_left", 1},
                                {"Foot_right", 1}}},
                      LookCase{3, "animZombie", 11, {{"Tombstone", 0}, {"Hat", -1}}},
                      LookCase{4, "animZombie2", 2, {}},
                      // It floats over the crowd: by its balloon.
                      LookCase{5, "animZombie_Balloon", 3, {{"balloon", 0}}},
                      LookCase{6, "animZombie_Bungee", 0, {}}, LookCase{7, "animZombie_Bungee", 0, {}}));

// --- life on the scene -------------------------------------------------------------------

TEST_F(Crowd, IsTakenDownWhenItLeavesTheSceneAndBuiltAfreshWhenItEntersAgain) {
    cDemoZombie* crowd = enter({1, 0, 0, 0, 0, 0, 0, 0}, {0.0});
    ASSERT_EQ(crowd->crowd().size(), 6u);
    // Holds a reference of its own, because removeFromParent drops the level's and the crowd could
    // otherwise be freed before it is looked at and added again.
    engine::RefPtr<cDemoZombie> kept(crowd);
    crowd->removeFromParent();  // the fight starts
    EXPECT_TRUE(crowd->crowd().empty());
    EXPECT_EQ(crowd->childCount(), 0u);

    // Has to come before addChild, as the new size is drawn on entering: 0.99 gives 8. The
    // schedule rows set by enter() are still in force.
    script({0.99});
    level->addChild(crowd, 10000);
    EXPECT_EQ(crowd->crowd().size(), 8u) << "a new size is drawn";
    tick(30);
    EXPECT_TRUE(crowd->crowd().at(0)->animation().isPlaying()) << "it stands playing its idle";
}

TEST_F(Crowd, TheCrowdTheLoadingStateMadeGoesWithTheLevel) {
    // Without a row the crowd would be empty, and the test would end at the assertion below.
    m_number_enemy[0] = 2;
    // The global keeps a reference besides the level's, so the crowd can be freed only after both
    // are gone.
    m_demo_zombie = engine::makeAutoreleased<cDemoZombie>();
    level->addChild(m_demo_zombie.get(), 10000);
    ASSERT_FALSE(m_demo_zombie->crowd().empty());
    releaseLevelPreloads();
    EXPECT_FALSE(m_demo_zombie);
    tick();  // the crowd and its skeletons are freed; the leak check at the end holds it
}

}  // namespace
