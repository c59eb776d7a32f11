// Armatures as nodes: made by name, boxed by their visible displays, anchored
// by their bounds, and independent of the registry once made.
//
// The walker's displays at its setup pose, in its node space (skeleton space
// moved by (30, 0)): body 40x60 at (30, 30), arm 10x30 at (45, 25), head 30x30
// at (30, 75), hat 24x12 at (30, 93). Together: x 10..50, y 0..99.

#include "anim_test_env.h"

using engine::Armature;
using engine::Rect;

namespace {

#define EXPECT_RECT_NEAR(actual, expected)                  \
    do {                                                    \
        Rect a_ = (actual), e_ = (expected);                \
        EXPECT_NEAR(a_.minX(), e_.minX(), 1e-3) << #actual; \
        EXPECT_NEAR(a_.minY(), e_.minY(), 1e-3) << #actual; \
        EXPECT_NEAR(a_.maxX(), e_.maxX(), 1e-3) << #actual; \
        EXPECT_NEAR(a_.maxY(), e_.maxY(), 1e-3) << #actual; \
    } while (0)

}  // namespace

TEST_F(AnimTest, ArmaturesAreMadeByRegisteredName) {
    Armature* a = walker();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->armatureName(), "walker");
    EXPECT_EQ(a->animation().movementCount(), 4);
    EXPECT_EQ(a->contentSize(), engine::Size(60, 110));

    engine::LogCapture logs;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(logs.contains("\"nobody\""));
    EXPECT_EQ(logs.errors(), 1u);
}

TEST_F(AnimTest, AnEmptyArmatureIsAPlainParent) {
    Armature* empty = Armature::create();
    scene->addChild(empty);
    empty->setPosition(40, 20);
    empty->addChild(engine::Node::create());
    EXPECT_TRUE(empty->bones().empty());
    EXPECT_EQ(empty->armatureName(), "");
    engine::LogCapture logs;
    EXPECT_FALSE(empty->animation().playByIndex(0));
    EXPECT_FALSE(empty->animation().play("walk"));
    EXPECT_EQ(logs.errors(), 2u);
    EXPECT_RECT_NEAR(empty->boundingBox(), Rect(40, 20, 0, 0));
    tick(3);
}

TEST_F(AnimTest, BoundingBoxIsTheUnionOfVisibleDisplaysInTheParentsSpace) {
    Armature* a = walker();
    EXPECT_RECT_NEAR(a->boundingBox(), Rect(10, 0, 40, 99));

    // Position, scale and anchor (against the 60x110 bounds) move the box like any node's.
    a->setPosition(100, 50);
    a->setScale(2);
    a->setAnchor(engine::Vec2(0.5f, 0));
    EXPECT_RECT_NEAR(a->boundingBox(), Rect(100 + (10 - 30) * 2, 50, 80, 198));
    a->setScale(1);
    a->setAnchor(engine::Vec2());
    a->setPosition(0, 0);

    // Hidden displays and bones under a hidden bone don't count.
    a->bone("hat")->changeDisplay(-1);
    EXPECT_RECT_NEAR(a->boundingBox(), Rect(10, 0, 40, 90));
    a->bone("head")->setVisible(false);
    EXPECT_RECT_NEAR(a->boundingBox(), Rect(10, 0, 40, 60));
    a->bone("body")->displayNode()->setVisible(false);
    EXPECT_RECT_NEAR(a->boundingBox(), Rect(40, 10, 10, 30));  // the arm alone

    // It follows the pose: at frame 15 of the walk the body is 6 to the left.
    a->bone("body")->displayNode()->setVisible(true);
    a->animation().play("walk");
    a->animation().gotoAndPlay(15);
    a->bone("arm")->setVisible(false);
    EXPECT_NEAR(a->boundingBox().midX(), 30 - 6, 0.5);
}

TEST_F(AnimTest, OpacityCascadeIsOnByDefaultAndSwitchable) {
    Armature* a = walker();
    auto shown = [&] { return a->bone("hat")->displayNode()->displayedOpacity(); };
    a->setOpacity(64);
    EXPECT_EQ(shown(), 64);
    a->setCascadesOpacity(false);
    EXPECT_EQ(shown(), 255);
    a->setOpacity(10);
    EXPECT_EQ(shown(), 255);
    a->setCascadesOpacity(true);
    EXPECT_EQ(shown(), 10);
}

// Made right after registration, the armature must outlive its data file and
// sprite frames being dropped from the caches.
TEST_F(AnimTest, AnArmatureKeepsWorkingAfterItsFileIsUnregistered) {
    Armature* a = walker();
    engine::ArmatureDataManager::instance().removeArmatureFile("publish/walker.ExportJson");
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasFrame("walker/body.png"));
    EventLog log;
    log.attach(a);
    a->animation().play("walk");
    tick(40);
    EXPECT_EQ(log.count("startMove@4"), 2);
    EXPECT_EQ(a->bone("body")->displayNode()->contentSize(), engine::Size(40, 60));
}
