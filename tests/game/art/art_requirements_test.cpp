// The generated skeletons hold what the actors rely on: movements at fixed
// indices with the right loop setting, the names whose completion the code
// waits for, the frame events it counts on, and the bones (with their number
// of displays) it changes. A looping death would leave a zombie on the lawn
// for good; a walk without "startMove" would freeze it; a tomato whose
// standing movement completes would vanish before its blast.

#include <set>

#include "art_test_env.h"
#include "engine/anim/skeleton_data.h"

using namespace art_test;

namespace {

// One demand on one movement of a skeleton. A null or Loop::Any field is left unchecked, so a row
// states only what matters for that movement.
struct MoveRule {
    const char* anim;
    // Position in the skeleton's movement list, from 0. A value of -1 means the movement is found
    // by name instead, and then name must not be null.
    int index;
    Loop loop;
    const char* name;    // required movement name, or null
    // Split at commas only, so a space after a comma would become part of the event name.
    const char* events;  // events the movement must send, comma separated, or null
    // Lower bound for the movement's duration. To reach frame 80, counted from 0, a movement needs
    // 81 frames, which is why the hopper's rows say 81 and 93 for frames 80 and 92.
    int minFrames;
};

// Rows find movements by position, so inserting or reordering movements in a skeleton shifts what
// later rows test. The first row, for example, reads: movement 0 of animZombie loops, may have any
// name, sends both startMove and endMove, and lasts at least 30 frames.
const MoveRule kMoves[] = {
    // The common zombie: walks, eats, dies, is run over, burns; the flag and tombstone looks.
    {"animZombie", 0, Loop::Yes, nullptr, "startMove,endMove", 30},
    {"animZombie", 1, Loop::No, nullptr, nullptr, 1},
    {"animZombie", 2, Loop::Yes, nullptr, "startEating", 1},
    {"animZombie", 3, Loop::Yes, nullptr, nullptr, 30},
    {"animZombie", 4, Loop::Yes, nullptr, "startMove,endMove", 30},
    {"animZombie", 5, Loop::Yes, nullptr, "startMove,endMove", 30},  // the walk goes on after the stone drops
    {"animZombie", 6, Loop::Yes, nullptr, "startEating", 1},
    {"animZombie", 7, Loop::Yes, nullptr, "startMove,endMove", 30},
    {"animZombie", 8, Loop::No, nullptr, nullptr, 1},
    {"animZombie", 9, Loop::No, nullptr, nullptr, 1},
    {"animZombie", 10, Loop::No, nullptr, nullptr, 1},
    {"animZombie", 11, Loop::Yes, nullptr, nullptr, 30},
    {"animZombie", 12, Loop::Yes, nullptr, "startEating", 1},
    {"animZombie", 13, Loop::No, nullptr, nullptr, 1},
    {"animZombie", 14, Loop::No, nullptr, nullptr, 1},
    // The hopper: its walk reaches frame 80, its hop frame 92.
    {"animZombie2", 0, Loop::Yes, nullptr, "startMove,endMove", 81},
    {"animZombie2", 1, Loop::No, nullptr, nullptr, 1},
    {"animZombie2", 2, Loop::Yes, nullptr, nullptr, 30},
    {"animZombie2", 3, Loop::Yes, nullptr, "startMove,endMove", 93},
    {"animZombie2", 4, Loop::No, nullptr, nullptr, 1},
    {"animZombie2", 5, Loop::No, nullptr, nullptr, 1},
    // The balloon zombie.
    {"animZombie_Balloon", 0, Loop::Yes, nullptr, "startMove,endMove", 30},
    {"animZombie_Balloon", 1, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Balloon", 2, Loop::Yes, nullptr, "startEating", 1},
    {"animZombie_Balloon", 3, Loop::Yes, nullptr, nullptr, 30},
    {"animZombie_Balloon", 4, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Balloon", 5, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Balloon", 6, Loop::Yes, nullptr, "startMove,endMove", 30},
    {"animZombie_Balloon", 7, Loop::No, "Animation_Balloon_Droped", nullptr, 1},
    {"animZombie_Balloon", 8, Loop::No, "Animation_Balloon_Stuned", nullptr, 1},
    {"animZombie_Balloon", 9, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Balloon", 10, Loop::No, nullptr, nullptr, 1},
    // The bungees.
    {"animZombie_Bungee", 0, Loop::No, "Animation1_drop_down", nullptr, 1},
    {"animZombie_Bungee", 1, Loop::No, "Animation1_catch", nullptr, 1},
    {"animZombie_Bungee", 2, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Bungee", 3, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Bungee", 4, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Bungee", 5, Loop::No, "Animation1_dropdown_zombie", nullptr, 1},
    {"animZombie_Bungee", 6, Loop::No, nullptr, nullptr, 1},
    {"animZombie_Bungee", 7, Loop::No, "Animation1_get_tangle_line", nullptr, 1},
    {"animZombie_Bungee", 8, Loop::No, "Animation1_get_tangle_line_dead", nullptr, 1},
    // Plants and bullets: plant_art_test.cpp.
    // Screens (the lawn's objects: lawn_art_test.cpp).
    {"animBrainTransformCoin", 1, Loop::Any, nullptr, nullptr, 1},
    {"anim_loading_bar", 0, Loop::Yes, nullptr, nullptr, 1},
    {"anim_loading_bar", 1, Loop::Yes, nullptr, nullptr, 1},
    {"animBrain", -1, Loop::Any, "Animation1_Brain_special", nullptr, 1},
    {"animBrain", -1, Loop::Any, "Animation1_Brain_normal", nullptr, 1},
    {"animBrain", -1, Loop::Any, "empty", nullptr, 1},
};

// Demands that a bone of this exact name exists in the skeleton and has enough displays to choose
// from.
struct BoneRule {
    const char* anim;
    const char* bone;
    // Lower bound, so extra displays are allowed. With 0 the row only asks that the bone exists,
    // as for "body" of animZombie_Bungee.
    int minDisplays;
};

// Bone names are matched as written, including case: animStone has "shield" while
// animStone_upgrade has "Shield". Where displays get removed, the minimum leaves one over: "eyes"
// of animZombie needs 4, so taking away 0 to 2 still leaves the last.
const BoneRule kBones[] = {
    {"animZombie", "Hat", 6},
    {"animZombie", "Body", 7},
    {"animZombie", "Uper_arm_left", 5},
    {"animZombie", "Uper_arm_right", 5},
    {"animZombie", "Uper_leg_left", 5},
    {"animZombie", "Uper_leg_right", 5},
    {"animZombie", "Coast", 3},
    {"animZombie", "Foot_left", 2},
    {"animZombie", "Foot_right", 2},
    {"animZombie", "Tombstone", 3},
    {"animZombie", "eyes", 4},  // level 2 removes 0..2
    {"animZombie", "Head", 1},
    {"animZombie", "Mouth", 1},
    {"animZombie", "mash", 1},
    {"animZombie", "Hand_left", 1},
    {"animZombie2", "head", 2},  // level 2 removes 0
    {"animZombie_Balloon", "eyes", 5},
    {"animZombie_Balloon", "Hat", 1},
    {"animZombie_Balloon", "Head", 1},
    {"animZombie_Balloon", "Mouth", 1},
    {"animZombie_Balloon", "mash", 1},
    {"animZombie_Balloon", "Hand_left", 1},
    {"animZombie_Bungee", "body", 0},
    {"animFlower", "head_light", 1},
    {"animCannon", "cannon", 1},
    {"animStone", "shield", 3},
    {"animFlowerSlow", "cannon", 1},
    {"animCarrot", "cannon", 1},
    {"animHoaMai", "Face_light", 1},
    {"animCannon_upgrade1", "cannon", 1},
    {"animCannon_upgrade1", "cannon_sub", 1},
    {"animStone_upgrade", "Shield", 3},
    {"animFlower_upgraded", "Head_light", 1},
    {"animFlower_upgraded", "Head_light1", 1},
    {"animCannon_upgrade2", "Cannon1", 1},
    {"animCannon_upgrade2", "Cannon2", 1},
    {"animCannon_upgrade2", "Cannon3", 1},
    {"animCarrot_upgrade", "rocket3", 1},
    {"animUpgrade_effect", "Layer9", 2},
    {"animUpgrade_effect", "Level_up_EN", 2},
};

// Frames the game takes from the sprite-frame cache once the sheet is loaded.
struct FrameRule {
    // Path of the sheet relative to res/, as addFramesFromFile takes it.
    const char* sheet;
    // Full frame name as the sheet declares it, including any folder part; the cache is asked for
    // this name without the sheet.
    const char* frame;
};

// A frame listed here must stay in its sheet under the same name even if no bone shows it, because
// it is looked up by that name.
const FrameRule kFrames[] = {
    {"publish/animZombie0.plist", "zombie/Zombie0/zombie0_lefthand.png"},
    {"publish/animZombie0.plist", "zombie/Zombie0/zombie0_lefthand_flag.png"},
    {"publish/animZombie0.plist", "zombie/Zombie0/zombie0_bucket_1.png"},
    {"publish/animZombie0.plist", "zombie/Zombie0/zombie0_pot_2.png"},
    {"publish/animBullet_carrot0.plist", "flower/Carrot/Carrot_bullet.png"},
    {"publish/animLaboratory_brain_item0.plist", "Laboratory_itmes/Eyes/Eyes.png"},
    {"publish/animLaboratory_brain_item0.plist", "Laboratory_itmes/Brain/Brain.png"},
    {"publish/animLaboratory_brain_item0.plist", "Laboratory_itmes/Heart/Heart.png"},
    {"publish/uiLeaderboard0.plist", "Leaderboard_panel.png"},
    {"publish/uiLeaderboard0.plist", "Btn_gray.png"},
    {"publish/uiLeaderboard0.plist", "Btn_gopy.png"},
    {"publish/uiLeaderboard0.plist", "btn_back.png"},
};

// Each entry serves as both file name and armature name, since loadArmature builds
// publish/<name>.ExportJson from it and then asks the manager for an armature called the same.
// "animBrain" is not in this table; its movements are covered by kMoves.
const char* const kAnimList[] = {"animZombie",
                                 "animZombie2",
                                 "animFlower",
                                 "animCannon",
                                 "animStone",
                                 "animFlowerSlow",
                                 "animPlantBoom",
                                 "animCarrot",
                                 "animHoaMai",
                                 "animFlowerLight",
                                 "animGraveStone",
                                 "animHammer",
                                 "animBrainTransformCoin",
                                 "animBullet",
                                 "animBulletSlow",
                                 "animCar",
                                 "animCarTransformCoin",
                                 "anim_loading_bar",
                                 "animPower_up",
                                 "animSun",
                                 "animWallLight",
                                 "animLightning_effect",
                                 "animGround",
                                 "animZombie_Balloon",
                                 "animZombie_Bungee",
                                 "animCannon_upgrade1",
                                 "animStone_upgrade",
                                 "animFlower_upgraded",
                                 "animZombie_Bungee_target",
                                 "animLaboratory_brain_item",
                                 "animCannon_upgrade2",
                                 "animPlantBoom_upgrade",
                                 "animZombie_Bungee_touch_to_Delete",
                                 "animUpgrade_effect",
                                 "animBlood_effect",
                                 "animBomb_Upgrade_effect",
                                 "animCombine_Item_effect",
                                 "animNuclear_Hole",
                                 "animBullet_carrot",
                                 "animBuy_item_highlight",
                                 "animBullet_upgrade",
                                 "animTangle_line",
                                 "animBullet_carrot_boost",
                                 "animBullet_carrot_boost_explose",
                                 "animZombie_Smell_effect",
                                 "animBullet_carrot_upgrade",
                                 "animCarrot_upgrade"};

// Returns the frame of the first event with this name, or -1 when the movement has none. Callers
// therefore test for >= 0 to demand an event and for -1 to forbid it. A second event of the same
// name does not show in the result, so tests that care about repeats count the events themselves.
int eventFrame(const engine::MovementData& m, const std::string& name) {
    for (const auto& e : m.events)
        if (e.name == name) return e.frame;
    return -1;
}

}  // namespace

// The runtime is a member of the base fixture and so is built anew for each test. No test may
// count on a skeleton or sheet loaded by another; each loads what it looks at.
class ArtRequirements : public ArtTest {
  protected:
    // Returns null when the file does not load, so callers assert on the result before using it.
    // The rule tables name the same animation in many rows, so this is called again and again for
    // one file and relies on a repeated load succeeding.
    std::shared_ptr<const engine::ArmatureData> load(const std::string& anim) { return loadArmature(anim); }
};

TEST_F(ArtRequirements, EveryAnimationOfTheTableHasItsFiles) {
    // Pins the length of the table, so that an entry dropped from it by mistake fails here instead
    // of just going untested.
    ASSERT_EQ(std::size(kAnimList), 47u);
    // EXPECT rather than ASSERT, so one run reports all the animations that fail to load.
    for (const char* anim : kAnimList) EXPECT_TRUE(load(anim)) << anim << "\n" << errorLines();
}

TEST_F(ArtRequirements, MovementsHaveTheirIndexLoopNameAndEvents) {
    for (const MoveRule& r : kMoves) {
        // The name is tested before use because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(r.anim) + " movement " + std::to_string(r.index) + (r.name ? " " : "") +
                     (r.name ? r.name : ""));
        auto data = load(r.anim);
        ASSERT_TRUE(data) << errorLines();
        // An index of 0 or more is used as it stands; only the animBrain rows, with -1, go through
        // the lookup by name.
        const int index = r.index >= 0 ? r.index : data->movementIndex(r.name);
        ASSERT_GE(index, 0) << "no movement of that name";
        // Together with the check above this keeps the index within the list before it is used. It
        // also fails when a skeleton has lost movements at its end: animZombie needs at least 15
        // for index 14.
        ASSERT_LT(index, static_cast<int>(data->movements.size())) << "too few movements";
        const engine::MovementData& m = data->movements[index];
        if (r.loop != Loop::Any) {
            // Loop::No demands that the loop flag is off: the right side is then false, and m.loop
            // has to match it.
            EXPECT_EQ(m.loop, r.loop == Loop::Yes);
        }
        if (r.name) {
            // Matters for rows that give both an index and a name, such as animZombie_Balloon 7:
            // the right name at another position fails. For rows found by name it holds by itself.
            EXPECT_EQ(m.name, r.name);
        }
        EXPECT_GE(m.duration, r.minFrames);
        if (r.events) {
            std::stringstream list(r.events);
            // "startMove,endMove" is read as two names, and each must occur at least once. Their
            // order and number are checked in a later test.
            for (std::string e; std::getline(list, e, ',');)
                EXPECT_GE(eventFrame(m, e), 0) << "no event " << e;
        }
    }
}

TEST_F(ArtRequirements, UpgradedCarrotSendsNoShootEvent) {
    // Its "shoot" handler would play the idle and cut every fire step short.
    auto data = load("animCarrot_upgrade");
    ASSERT_TRUE(data);
    // Looks through all movements, not only the firing ones, since an event in any of them would
    // reach the handler.
    for (const auto& m : data->movements) EXPECT_EQ(eventFrame(m, "shoot"), -1) << m.name;
}

TEST_F(ArtRequirements, WalksStepBetweenTheirEventsAndEatingBitesOncePerCycle) {
    // Zombies advance only between "startMove" and "endMove", once each per cycle.
    const std::pair<const char*, int> walks[] = {
        {"animZombie", 0},  {"animZombie", 4},  {"animZombie", 5},         {"animZombie", 7},
        {"animZombie2", 0}, {"animZombie2", 3}, {"animZombie_Balloon", 0}, {"animZombie_Balloon", 6}};
    for (const auto& [anim, index] : walks) {
        SCOPED_TRACE(std::string(anim) + " " + std::to_string(index));
        auto data = load(anim);
        // Tests the pointer first, so the size is read only from loaded data.
        ASSERT_TRUE(data && index < static_cast<int>(data->movements.size()));
        const auto& m = data->movements[index];
        // A missing startMove gives -1 and would pass this comparison alone; the counts below rule
        // that out.
        EXPECT_LT(eventFrame(m, "startMove"), eventFrame(m, "endMove"));
        // A multiset keeps repeated names, so a second startMove in the cycle is counted, which
        // eventFrame would not reveal.
        std::multiset<std::string> names;
        for (const auto& e : m.events) names.insert(e.name);
        EXPECT_EQ(names.count("startMove"), 1u);
        EXPECT_EQ(names.count("endMove"), 1u);
    }
    // The hopper starts its hop on frame 80 of the walk, which must be a stepping frame, and
    // lands before frame 92 of the hop.
    auto hopper = load("animZombie2");
    ASSERT_TRUE(hopper);
    // With the next line this asks for startMove <= 80 < endMove. An endMove on frame 80 itself
    // fails, because the step would already be over when the hop begins.
    EXPECT_LE(eventFrame(hopper->movements[0], "startMove"), 80);
    EXPECT_GT(eventFrame(hopper->movements[0], "endMove"), 80);
    // Movement 3 is the hop. Its endMove may fall on frame 92 at the latest.
    EXPECT_LE(eventFrame(hopper->movements[3], "endMove"), 92);
    for (const auto& [anim, index] : {std::pair<const char*, int>{"animZombie", 2},
                                      {"animZombie", 6},
                                      {"animZombie", 12},
                                      {"animZombie_Balloon", 2}}) {
        auto data = load(anim);
        ASSERT_TRUE(data);
        std::size_t bites = 0;
        // The comparison adds 1 for each startEating event and 0 for others. More than one per
        // cycle would mean more than one bite each time the movement loops.
        for (const auto& e : data->movements[index].events) bites += e.name == "startEating";
        EXPECT_EQ(bites, 1u) << anim << " " << index;
    }
}

TEST_F(ArtRequirements, BonesTheCodeChangesHaveTheirDisplays) {
    for (const BoneRule& r : kBones) {
        SCOPED_TRACE(std::string(r.anim) + " bone " + r.bone);
        auto data = load(r.anim);
        ASSERT_TRUE(data) << errorLines();
        const int b = data->boneIndex(r.bone);
        // boneIndex gives a negative number for an unknown name, which must not be used as an
        // index on the next line.
        ASSERT_GE(b, 0) << "no such bone";
        // The size is cast to int because minDisplays is signed, which avoids a mixed comparison.
        EXPECT_GE(static_cast<int>(data->bones[b].displays.size()), r.minDisplays);
    }
    // Displays the code chooses are never switched by a movement.
    auto zombie = load("animZombie");
    ASSERT_TRUE(zombie);
    for (const char* bone : {"Hat", "Body", "Tombstone", "eyes", "Hand_left", "Uper_arm_left", "Coast"}) {
        const int b = zombie->boneIndex(bone);
        for (const auto& m : zombie->movements) {
            const auto* t = m.timelineFor(b);
            // A bone without a timeline in this movement has no keys, so nothing there can switch
            // its display.
            if (!t) continue;
            for (const auto& k : t->frames) {
                // Each key must carry the "keep" value. A key with a display number of its own
                // would replace the chosen one whenever the movement passed it, for instance
                // bringing back a hat that had been changed.
                EXPECT_EQ(k.display, engine::KeyFrame::kKeepDisplay) << bone << " in " << m.name;
            }
        }
    }
    // A plain zombie shows neither a helmet nor a tombstone until the code asks.
    EXPECT_EQ(zombie->bones[zombie->boneIndex("Hat")].display, -1);
    // display is the index of the one shown at the start, and -1 picks none. The bone still has
    // its displays, at least three for "Tombstone" by the table above, ready to be selected by
    // index.
    EXPECT_EQ(zombie->bones[zombie->boneIndex("Tombstone")].display, -1);
}

TEST_F(ArtRequirements, FramesTheCodeAsksForAreInTheirSheets) {
    for (const FrameRule& r : kFrames) {
        SCOPED_TRACE(std::string(r.sheet) + " " + r.frame);
        // The sheet is loaded by its own path, with no skeleton involved, so these frames must be
        // reachable from the .plist alone. Several rows name the same sheet, so loading it again
        // has to succeed too.
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addFramesFromFile(r.sheet)) << errorLines();
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(r.frame));
    }
}
