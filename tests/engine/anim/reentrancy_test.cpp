// Event callbacks do what game code does: play other movements, remove or
// destroy the armature that is dispatching, touch other armatures and bones.
// None of it may crash (this suite runs under AddressSanitizer) or deliver
// events of a movement that was replaced.

#include "anim_test_env.h"

using engine::Armature;
using engine::MovementEventType;

TEST_F(AnimTest, ACallbackMayRemoveAndDestroyItsOwnArmature) {
    Armature* a = walker();
    int events = 0;
    a->animation().setSpeedScale(45.f);  // several events in each tick
    a->animation().setFrameEventListener([&](engine::Bone*, const std::string&, int, int) {
        ++events;
        a->removeFromParent();  // the scene held the only reference
    });
    a->animation().play("walk");
    tick(2);
    EXPECT_EQ(events, 1) << "events of a removed armature kept coming in the same tick";
    EXPECT_EQ(scene->childCount(), 0u);
    tick(10);  // destroyed by now; nothing refers to it
    EXPECT_EQ(events, 1);
}

TEST_F(AnimTest, AMovementCallbackMayRemoveItsArmatureOnCompletion) {
    Armature* a = walker();
    bool completed = false;
    a->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string& name) {
        if (type != MovementEventType::Complete) return;
        completed = true;
        EXPECT_EQ(name, "hop");
        self->animation().setMovementListener(nullptr);  // replacing the running listener is fine too
        self->removeFromParent();
    });
    a->animation().play("hop");
    tick(20);
    EXPECT_TRUE(completed);
}

TEST_F(AnimTest, PlayingAnotherMovementFromACallbackDropsTheOldMovementsRemainingEvents) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().setFrameEventListener([&](engine::Bone*, const std::string& name, int origin, int) {
        log.lines.push_back(name + "@" + std::to_string(origin));
        if (name == "startMove") a->animation().play("hop");
    });
    a->animation().play("walk");
    tick();
    a->animation().setSpeedScale(20.f);  // 0 -> 20 crosses startMove and endMove
    tick();
    EXPECT_EQ(a->animation().currentMovementName(), "hop");
    tick();  // hop starts: its start event and its frame-0 event
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start walk", "startMove@4", "start hop", "takeOff@0"}));
}

TEST_F(AnimTest, CompletionMayChainIntoTheNextMovement) {
    Armature* a = walker();
    EventLog log;
    log.attach(a);
    a->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string& name) {
        log.lines.push_back((type == MovementEventType::Start      ? "start "
                             : type == MovementEventType::Complete ? "complete "
                                                                   : "loop ") +
                            name);
        if (type == MovementEventType::Complete && name == "hop") self->animation().play("walk");
    });
    a->animation().play("hop");
    tick(60);
    ASSERT_GE(log.lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 6),
              (std::vector<std::string>{"start hop", "takeOff@0", "land@11", "complete hop", "start walk",
                                        "startMove@4"}));
    EXPECT_TRUE(a->animation().isPlaying());
}

// Two armatures step in the order they joined; the first one's callback
// removes the second, which must then not step (nor crash) in that frame.
TEST_F(AnimTest, ACallbackMayRemoveAnArmatureStillWaitingForItsStep) {
    Armature* first = walker();
    Armature* second = walker();
    int secondEvents = 0;
    second->animation().setMovementListener(
        [&](Armature*, MovementEventType, const std::string&) { ++secondEvents; });
    first->animation().setMovementListener([&](Armature*, MovementEventType, const std::string&) {
        if (second) second->removeFromParent();
        second = nullptr;
    });
    first->animation().play("walk");
    second->animation().play("walk");
    tick(3);
    EXPECT_EQ(secondEvents, 0);
}

TEST_F(AnimTest, ACallbackMayCreateArmaturesAndBones) {
    Armature* a = walker();
    Armature* spawned = nullptr;
    a->animation().setFrameEventListener([&](engine::Bone* bone, const std::string& name, int, int) {
        if (name != "startMove" || spawned) return;
        spawned = Armature::create("walker");
        scene->addChild(spawned);
        spawned->animation().play("walk");
        auto* extra = engine::Bone::create("extra");
        extra->addDisplay(engine::Node::create());
        extra->changeDisplay(0);
        EXPECT_TRUE(a->addBone(extra, bone));
    });
    a->animation().play("walk");
    tick(5);  // frame 4 is reached on the fifth step
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(a->bone("extra"), nullptr);
    // The new armature joined during the step: it starts on the next frame.
    tick(1 + 3);
    EXPECT_EQ(spawned->animation().currentFrameIndex(), 3);
}

TEST_F(AnimTest, ACallbackMayRemoveTheBoneThatCarriesTheEvent) {
    Armature* a = walker();
    std::vector<std::string> seen;
    a->animation().setFrameEventListener([&](engine::Bone* bone, const std::string& name, int, int) {
        seen.push_back(name + (bone ? "" : " (no bone)"));
        if (bone) a->removeBone(bone);  // the body: every other bone hangs from it
    });
    a->animation().play("walk");
    a->animation().setSpeedScale(20.f);
    tick(3);
    EXPECT_TRUE(a->bones().empty());
    // Events still come, without their bone.
    EXPECT_EQ(seen, (std::vector<std::string>{"startMove", "endMove (no bone)", "startMove (no bone)"}));
}

// An armature shown by a bone of another: its own callback removes the outer
// armature (and with it itself) from the scene.
TEST_F(AnimTest, ANestedArmaturesCallbackMayRemoveTheArmatureThatCarriesIt) {
    Armature* outer = walker();
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile("publish/orbit.ExportJson"));
    Armature* inner = Armature::create("orbit");
    auto* carrier = engine::Bone::create("carrier");
    carrier->changeDisplay(carrier->addDisplay(inner));
    ASSERT_TRUE(outer->addBone(carrier, "head"));
    int ticks = 0;
    inner->animation().setFrameEventListener([&](engine::Bone*, const std::string&, int, int) {
        ++ticks;
        outer->removeFromParent();
    });
    inner->animation().play("spin");
    outer->animation().play("walk");
    tick(20);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene->childCount(), 0u);
}
