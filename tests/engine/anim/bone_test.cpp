// Bones as the game uses them: found by name, their displays switched and
// removed, their opacity and colour, their own transform combined with the
// movement's, as targets of actions, detached, and made at run time.
//
// The walker (see the fixture) in skeleton space: body at (0, 30) with arm
// (15, 10) behind it and head (0, 45) in front; hat (0, 18) on the head. Its
// bounds start at (-30, 0), so skeleton space sits at (30, 0) in node space.

#include <cmath>

#include "anim_test_env.h"
#include "engine/actions/fade.h"
#include "engine/actions/move.h"
#include "engine/actions/rotate.h"
#include "engine/actions/scale.h"
#include "engine/anim/skeleton_parser.h"
#include "engine/render_context.h"
#include "engine/sprite.h"

using engine::Armature;
using engine::Bone;
using engine::Node;
using engine::Vec2;

namespace {

uint8_t mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// Clockwise rotation, as nodes rotate.
Vec2 turned(Vec2 p, float degrees) {
    float r = engine::degreesToRadians(degrees);
    return Vec2(std::cos(r) * p.x + std::sin(r) * p.y, -std::sin(r) * p.x + std::cos(r) * p.y);
}

#define EXPECT_VEC_NEAR(actual, expected)                   \
    do {                                                    \
        Vec2 a_ = (actual), e_ = (expected);                \
        EXPECT_NEAR(a_.x, e_.x, 1e-3) << #actual << " (x)"; \
        EXPECT_NEAR(a_.y, e_.y, 1e-3) << #actual << " (y)"; \
    } while (0)

class DrawProbe : public Node {
  public:
    DrawProbe(std::vector<std::string>* order, const std::string& name) : order_(order) { setName(name); }
    void draw(engine::RenderContext&, const engine::Affine& world) override {
        order_->push_back(name());
        drawnAt = world.apply(Vec2());
    }
    Vec2 drawnAt;

  private:
    std::vector<std::string>* order_;
};

// Gives each bone of `a` a probe as its shown display.
std::vector<DrawProbe*> probeEveryBone(Armature* a, std::vector<std::string>* order) {
    std::vector<DrawProbe*> probes;
    for (Bone* b : a->bones()) {
        auto* p = engine::makeAutoreleased<DrawProbe>(order, b->name());
        b->changeDisplay(b->addDisplay(p));
        probes.push_back(p);
    }
    return probes;
}

}  // namespace

TEST_F(AnimTest, BonesAreFoundByNameWithTheirHierarchy) {
    Armature* a = walker();
    Bone* body = a->bone("body");
    Bone* head = a->bone("head");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(a->bone("Body"), nullptr);  // names are exact
    EXPECT_EQ(head->parentBone(), body);
    EXPECT_EQ(a->bone("hat")->parentBone(), head);
    EXPECT_EQ(body->parentBone(), nullptr);
    EXPECT_EQ(body->childBones().size(), 2u);
    EXPECT_EQ(head->armature(), a);
    EXPECT_EQ(a->bones().size(), 4u);
}

TEST_F(AnimTest, DisplaysAreChosenByIndexAndMinusOneHides) {
    Armature* a = walker();
    Bone* hat = a->bone("hat");
    EXPECT_EQ(hat->displayIndex(), 1);  // the file's choice
    Node* shown = hat->displayNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(static_cast<engine::Sprite*>(shown)->frameName(), "walker/hat_1.png");
    EXPECT_TRUE(shown->isVisibleInTree());

    EXPECT_TRUE(hat->changeDisplay(0));
    EXPECT_EQ(shown->parent(), nullptr) << "the old display left the tree";
    EXPECT_EQ(hat->displayNode(), hat->displayAt(0));
    EXPECT_TRUE(hat->displayNode()->isRunning());

    EXPECT_TRUE(hat->changeDisplay(-1));
    EXPECT_EQ(hat->displayNode(), nullptr);
    EXPECT_EQ(hat->displayIndex(), -1);

    engine::LogCapture logs;
    EXPECT_FALSE(hat->changeDisplay(2));
    EXPECT_FALSE(hat->changeDisplay(-2));
    EXPECT_EQ(hat->displayIndex(), -1);
    EXPECT_EQ(logs.errors(), 2u);
}

namespace {
struct RemoveCase {
    int shown, removed, expectIndex, expectOriginal;  // -1: nothing shown
};
void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << "showing " << c.shown << ", removing " << c.removed;
}
class RemoveDisplay : public AnimTest, public ::testing::WithParamInterface<RemoveCase> {};
}  // namespace

// The head has three displays; later ones move down by one.
TEST_P(RemoveDisplay, LaterDisplaysShiftDownAndTheShownOneIsReplaced) {
    const RemoveCase c = GetParam();
    Armature* a = walker();
    Bone* head = a->bone("head");
    std::vector<Node*> original = {head->displayAt(0), head->displayAt(1), head->displayAt(2)};
    head->changeDisplay(c.shown);
    for (Node* n : original) n->retain();

    ASSERT_TRUE(head->removeDisplay(c.removed));
    EXPECT_EQ(head->displayCount(), 2);
    EXPECT_EQ(head->displayIndex(), c.expectIndex);
    EXPECT_EQ(head->displayNode(), c.expectOriginal < 0 ? nullptr : original[c.expectOriginal]);
    EXPECT_EQ(original[c.removed]->parent(), nullptr);
    if (Node* now = head->displayNode()) {
        EXPECT_TRUE(now->isRunning());
    }
    for (Node* n : original) n->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveDisplay,
                         ::testing::Values(RemoveCase{2, 1, 1, 2}, RemoveCase{0, 2, 0, 0},
                                           RemoveCase{1, 1, 1, 2}, RemoveCase{2, 2, 1, 1},
                                           RemoveCase{-1, 0, -1, -1}));

// A zombie's level-up removes displays 2, 1 and 0 of its eyes: the one left
// becomes display 0 and is shown.
TEST_F(AnimTest, RemovingAllButTheLastDisplayLeavesItShownAsZero) {
    Armature* a = walker();
    Bone* head = a->bone("head");
    Node* fourth = engine::Sprite::createWithFrameName("walker/head_2.png");
    ASSERT_EQ(head->addDisplay(fourth), 3);
    head->changeDisplay(0);
    for (int i : {2, 1, 0}) ASSERT_TRUE(head->removeDisplay(i));
    EXPECT_EQ(head->displayCount(), 1);
    EXPECT_EQ(head->displayIndex(), 0);
    EXPECT_EQ(head->displayNode(), fourth);
    EXPECT_TRUE(head->removeDisplay(0));
    EXPECT_EQ(head->displayIndex(), -1);
    engine::LogCapture logs;
    EXPECT_FALSE(head->removeDisplay(0));
    EXPECT_EQ(logs.errors(), 1u);
}

// In a loop, a display key applies again on every pass, however many keys
// naming no display came between, and only on reaching it: a display set by
// code stands until then.
TEST_F(AnimTest, ADisplayKeyAppliesAgainOnEachPassOfALoop) {
    engine::SpriteFrameCache::instance().addFrame(
        "keys/a.png", engine::SpriteFrame::wholeImage("publish/walker0.png", engine::Size(8, 8)));
    std::string error;
    auto file = engine::SkeletonParser::parse(
        R"({"version": 1, "armatures": [{"name": "blinker", "bones": [{"name": "eye", "display": 0,
              "displays": [{"frame": "keys/a.png"}, {"frame": "keys/a.png"}]}],
            "movements": [{"name": "blink", "duration": 20, "loop": true, "timelines": [
              {"bone": "eye", "frames": [{"frame": 0, "display": 1}, {"frame": 5, "x": 2},
                                         {"frame": 10, "x": 1}, {"frame": 15}]}]}]}]})",
        &error);
    ASSERT_TRUE(file) << error;
    Armature* a = Armature::createWithData(std::make_shared<const engine::ArmatureData>(file->armatures[0]));
    scene->addChild(a);
    Bone* eye = a->bone("eye");
    a->animation().play("blink");
    EXPECT_EQ(eye->displayIndex(), 1) << "the first key's display, on starting";
    for (int pass = 0; pass < 3; ++pass) {
        eye->changeDisplay(0);
        tick(pass == 0 ? 1 + 19 : 19);  // to frame 19 (the first tick shows frame 0), past keys at 5, 10, 15
        EXPECT_EQ(eye->displayIndex(), 0) << "pass " << pass << ": a key naming no display changed it";
        tick();  // frame 0 of the next pass
        EXPECT_EQ(eye->displayIndex(), 1) << "pass " << pass << ": the first key again";
    }
    eye->changeDisplay(0);
    a->animation().gotoAndPlay(12);
    EXPECT_EQ(eye->displayIndex(), 0) << "a jump onto a key naming no display";
    a->animation().gotoAndPlay(3);
    EXPECT_EQ(eye->displayIndex(), 1) << "a jump back onto the first key applies it";
    eye->changeDisplay(0);
    a->animation().gotoAndPlay(4);
    EXPECT_EQ(eye->displayIndex(), 0) << "a jump within the same key's frames does not";
}

// Display keys switch on reaching their key; a switch by code in between stands.
TEST_F(AnimTest, DisplayKeysApplyWhenTheirKeyIsReached) {
    Armature* a = walker();
    Bone* body = a->bone("body");
    Bone* head = a->bone("head");
    a->animation().play("die");
    tick(1 + 9);  // frame 9
    EXPECT_EQ(body->displayIndex(), 0);
    EXPECT_EQ(head->displayIndex(), 0);
    tick();  // frame 10
    EXPECT_EQ(body->displayIndex(), 1);
    EXPECT_EQ(head->displayIndex(), 2);
    head->changeDisplay(1);
    tick(5);
    EXPECT_EQ(head->displayIndex(), 1);
    // A bone added meanwhile binds the movement again: the keys already reached stay applied once.
    ASSERT_TRUE(a->addBone(Bone::create("feather"), "hat"));
    tick();
    EXPECT_EQ(head->displayIndex(), 1);
    // Restarting applies the first key again (the body's display 0).
    a->animation().play("die");
    EXPECT_EQ(body->displayIndex(), 0);
}

TEST_F(AnimTest, KeyFramesCombineWithTheBonesOwnTransform) {
    Armature* a = walker();
    Bone* body = a->bone("body");
    Bone* head = a->bone("head");
    a->animation().play("walk");
    tick(1 + 15);  // frame 15: the body is at x -6, turned 4 degrees
    ASSERT_EQ(a->animation().currentFrameIndex(), 15);
    EXPECT_FLOAT_EQ(body->animatedTransform().x, -6.f);
    EXPECT_FLOAT_EQ(body->animatedTransform().y, 30.f);
    EXPECT_FLOAT_EQ(body->animatedTransform().rotation, 4.f);
    EXPECT_EQ(body->position(), Vec2()) << "the movement leaves the node's own transform alone";

    a->setPosition(100, 50);
    body->setPosition(5, 2);  // added in the armature's (the parent's) space
    body->setRotation(10);    // about the bone's pivot, on top of the movement's 4
    body->setScale(2);
    a->animation().pause();

    const Vec2 bodyAt(100 + 30 - 6 + 5, 50 + 30 + 2);
    EXPECT_VEC_NEAR(body->worldPosition(), bodyAt);
    EXPECT_VEC_NEAR(head->worldPosition(), bodyAt + turned(Vec2(0, 45 * 2), 14));
    // Tweened between keys: frame 7 is 7/15 of the way from x 0 to x -6.
    a->animation().gotoAndPlay(7);
    EXPECT_NEAR(body->animatedTransform().x, -6.f * 7 / 15, 1e-4);
}

TEST_F(AnimTest, BonesDrawInTheirZOrderWhereTheTreeSaysTheyAre) {
    Armature* a = walker();
    std::vector<std::string> order;
    std::vector<DrawProbe*> probes = probeEveryBone(a, &order);
    engine::RenderContext ctx;
    scene->visit(ctx, engine::Affine::identity());
    // The arm (z -1) goes behind the body's display, the head in front, the hat on top.
    EXPECT_EQ(order, (std::vector<std::string>{"arm", "body", "head", "hat"}));
    for (DrawProbe* p : probes) EXPECT_VEC_NEAR(p->drawnAt, p->toWorldSpace(Vec2()));

    order.clear();
    a->bone("head")->setLocalZOrder(-5);
    scene->visit(ctx, engine::Affine::identity());
    EXPECT_EQ(order, (std::vector<std::string>{"head", "hat", "arm", "body"}));
}

// The walk keeps each bone's world transform from one frame to the next and
// composes it again only when something moved: whatever moved, every display
// must be drawn where the tree puts it.
TEST_F(AnimTest, EveryDisplayIsDrawnWhereTheTreePutsItWhateverMoved) {
    Armature* a = walker();
    std::vector<std::string> order;
    std::vector<DrawProbe*> probes = probeEveryBone(a, &order);
    a->animation().play("walk");
    engine::RenderContext ctx;
    auto drawnWhereTheyAre = [&](const engine::Affine& parent, const char* after) {
        scene->visit(ctx, parent);
        for (DrawProbe* p : probes) {
            const Vec2 expected = parent.apply(p->toWorldSpace(Vec2()));
            EXPECT_NEAR(p->drawnAt.x, expected.x, 1e-3) << p->name() << " after " << after;
            EXPECT_NEAR(p->drawnAt.y, expected.y, 1e-3) << p->name() << " after " << after;
        }
    };
    drawnWhereTheyAre(engine::Affine::identity(), "the first walk");
    tick(5);
    drawnWhereTheyAre(engine::Affine::identity(), "a step of the movement");
    a->setPosition(120, 40);
    drawnWhereTheyAre(engine::Affine::identity(), "the armature moved");
    // Turning the head by code turns the hat's display about the head's pivot.
    const Vec2 pivot = a->bone("head")->toWorldSpace(Vec2());
    const Vec2 hatBefore = probes[3]->drawnAt;
    a->bone("head")->setRotation(30);
    drawnWhereTheyAre(engine::Affine::identity(), "a bone turned by code");
    EXPECT_VEC_NEAR(probes[3]->drawnAt, pivot + turned(hatBefore - pivot, 30));
    a->bone("head")->setDisplayedOpacity(0);
    drawnWhereTheyAre(engine::Affine::identity(), "nothing changed");
    drawnWhereTheyAre(engine::Affine::translation(15, -7), "a walk from elsewhere in the tree");
    drawnWhereTheyAre(engine::Affine::identity(), "back again");
}

TEST_F(AnimTest, AHiddenBoneHidesItsChildBonesAndNodesAddedToABoneAreDrawnWithIt) {
    Armature* a = walker();
    std::vector<std::string> order;
    probeEveryBone(a, &order);
    auto* badge = engine::makeAutoreleased<DrawProbe>(&order, "badge");
    a->bone("head")->addChild(badge, 1);
    engine::RenderContext ctx;
    scene->visit(ctx, engine::Affine::identity());
    EXPECT_EQ(order, (std::vector<std::string>{"arm", "body", "head", "hat", "badge"}));
    EXPECT_VEC_NEAR(badge->drawnAt, badge->toWorldSpace(Vec2()));

    order.clear();
    a->bone("head")->setVisible(false);
    scene->visit(ctx, engine::Affine::identity());
    EXPECT_EQ(order, (std::vector<std::string>{"arm", "body"}));

    order.clear();
    a->bone("head")->setVisible(true);
    badge->removeFromParent();
    scene->visit(ctx, engine::Affine::identity());
    EXPECT_EQ(order, (std::vector<std::string>{"arm", "body", "head", "hat"}));
}

TEST_F(AnimTest, ArmatureOpacityReachesEveryBoneWhileABonesOwnStaysWithItsDisplay) {
    Armature* a = walker();
    Bone* head = a->bone("head");
    Bone* hat = a->bone("hat");
    EXPECT_TRUE(a->cascadesOpacity()) << "on by default";
    a->setOpacity(100);
    for (Bone* b : a->bones()) EXPECT_EQ(b->displayNode()->displayedOpacity(), 100) << b->name();

    head->setOpacity(128);
    EXPECT_EQ(head->opacity(), 128);
    EXPECT_EQ(head->displayedOpacity(), mul(128, 100));
    EXPECT_EQ(head->displayNode()->displayedOpacity(), mul(128, 100));
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 100) << "a bone's opacity is not its children's";

    // Off: the armature fades alone and the bones keep their own.
    a->setCascadesOpacity(false);
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 255);
    EXPECT_EQ(head->displayNode()->displayedOpacity(), 128);
    a->setOpacity(0);
    EXPECT_EQ(head->displayNode()->displayedOpacity(), 128);
}

TEST_F(AnimTest, KeyFrameOpacityMultipliesTheBonesDisplay) {
    Armature* a = walker();
    a->setOpacity(200);
    a->animation().play("die");
    tick(40);
    EXPECT_EQ(a->bone("body")->displayNode()->displayedOpacity(), 0);
    EXPECT_EQ(a->bone("body")->displayedOpacity(), 200) << "the bone's own displayed opacity";
    EXPECT_EQ(a->bone("head")->displayNode()->displayedOpacity(), 200);
}

// Counts how often its displayed colour or opacity is worked out again.
class ColourProbe : public Node {
  public:
    int recomputed = 0;

  protected:
    void onDisplayedColorChanged() override { ++recomputed; }
};

// A display hears of a key frame's opacity only when it changes: every key of
// the walk leaves the body opaque, so stepping it never reaches the display.
TEST_F(AnimTest, AKeyFrameOpacityThatHoldsDoesNotReachTheDisplay) {
    Armature* a = walker();
    Bone* body = a->bone("body");
    auto* probe = engine::makeAutoreleased<ColourProbe>();
    body->changeDisplay(body->addDisplay(probe));
    a->animation().play("walk");
    tick();
    probe->recomputed = 0;
    tick(60);
    EXPECT_EQ(probe->recomputed, 0);
    EXPECT_EQ(probe->displayedOpacity(), 255);
}

// The same for a key frame opacity that holds below 255, into a display with
// a child of its own: the display and its child hear of it when the bone takes
// it on and when it changes again, never while it holds.
TEST_F(AnimTest, AKeyFrameOpacityHeldBelowOpaqueReachesTheDisplaySubtreeOnlyWhenItChanges) {
    const std::string file =
        R"({"version": 1, "armatures": [{"name": "fader", "bones": [{"name": "body"}],
             "movements": [{"name": "dim", "duration": 30, "timelines": [{"bone": "body", "frames": [
               {"frame": 0, "opacity": 120}, {"frame": 10, "opacity": 120, "x": 5},
               {"frame": 20, "opacity": 40}, {"frame": 29, "opacity": 40}]}]}]}]})";
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureData("fader.ExportJson", file.data(),
                                                                        file.size()));
    Armature* a = Armature::create("fader");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    Bone* body = a->bone("body");
    auto* display = engine::makeAutoreleased<ColourProbe>();
    display->setCascadesOpacity(true);
    auto* child = engine::makeAutoreleased<ColourProbe>();
    display->addChild(child);
    body->changeDisplay(body->addDisplay(display));
    display->recomputed = child->recomputed = 0;

    a->animation().play("dim");  // frame 0 is posed at once
    EXPECT_EQ(child->displayedOpacity(), 120);
    EXPECT_EQ(display->recomputed, 1);
    EXPECT_EQ(child->recomputed, 1);

    tick(1 + 9);  // the start, then frames 1 to 9; the bone moves, its opacity holds
    EXPECT_GT(body->animatedTransform().x, 0.f);
    EXPECT_EQ(display->recomputed, 1) << "a held opacity does not cascade";
    EXPECT_EQ(child->recomputed, 1);

    tick(5);  // frame 14: fading from 120 to 40
    EXPECT_EQ(body->animatedOpacity(), 88);
    EXPECT_EQ(child->displayedOpacity(), 88);
    EXPECT_EQ(display->recomputed, 1 + 4) << "frames 11 to 14";
    EXPECT_EQ(child->recomputed, 1 + 4);

    tick(10);  // frame 24: holding 40 since frame 20
    const int atTwenty = display->recomputed;
    tick(4);
    EXPECT_EQ(display->recomputed, atTwenty);
    EXPECT_EQ(child->displayedOpacity(), 40);
}

// The key frames' opacity, the bone's own and the armature's meet in the
// display however they change: the armature fading and the bone's own
// opacity changing while the key frames fade the body out.
TEST_F(AnimTest, KeyFrameOpacityAndTheArmaturesFadeMeetInTheDisplayWhileBothChange) {
    Armature* a = walker();
    Bone* body = a->bone("body");
    a->animation().play("die");
    tick(1 + 12);  // the body fades from frame 10 to 19
    const uint8_t keyed = body->animatedOpacity();
    ASSERT_GT(keyed, 0);
    ASSERT_LT(keyed, 255);
    a->setOpacity(128);
    EXPECT_EQ(body->displayNode()->displayedOpacity(), mul(keyed, 128));
    tick(2);
    ASSERT_LT(body->animatedOpacity(), keyed);
    EXPECT_EQ(body->displayNode()->displayedOpacity(), mul(body->animatedOpacity(), 128));
    body->setOpacity(100);
    EXPECT_EQ(body->displayNode()->displayedOpacity(), mul(body->animatedOpacity(), mul(100, 128)));
    tick();
    EXPECT_EQ(body->displayNode()->displayedOpacity(), mul(body->animatedOpacity(), mul(100, 128)));
    EXPECT_EQ(a->bone("head")->displayNode()->displayedOpacity(), 128)
        << "the key frames fade the body alone";
}

// "Displayed opacity 0" hides a part for good: a fading armature must not
// bring it back; setting the bone's own opacity does.
TEST_F(AnimTest, AFixedDisplayedOpacityOutlastsTheArmaturesFade) {
    Armature* a = walker();
    Bone* hat = a->bone("hat");
    hat->setDisplayedOpacity(0);
    EXPECT_EQ(hat->displayedOpacity(), 0);
    a->setOpacity(180);
    EXPECT_EQ(hat->displayedOpacity(), 0);
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 0);
    EXPECT_EQ(a->bone("head")->displayNode()->displayedOpacity(), 180);
    hat->setOpacity(255);
    EXPECT_FALSE(hat->hasFixedDisplayedOpacity());
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 180);
}

TEST_F(AnimTest, ArmatureColourReachesEveryBoneAndABonesTintOnlyItsDisplay) {
    Armature* a = walker();
    const engine::Color3 grey(155, 155, 155), blue(58, 166, 255);
    a->setColor(grey);
    for (Bone* b : a->bones()) EXPECT_EQ(b->displayNode()->displayedColor(), grey) << b->name();
    a->bone("head")->setColor(blue);
    EXPECT_EQ(a->bone("head")->displayNode()->displayedColor(),
              engine::Color3(mul(58, 155), mul(166, 155), mul(255, 155)));
    EXPECT_EQ(a->bone("hat")->displayNode()->displayedColor(), grey);
    a->bone("head")->setColor(engine::Color3::white());
    EXPECT_EQ(a->bone("head")->displayNode()->displayedColor(), grey);
}

// The gun squash, the tombstone's move in its parent bone's space, fades and
// turns: all run on bones while their movement plays.
TEST_F(AnimTest, BonesRunActionsOnTopOfTheirMovement) {
    Armature* a = walker();
    Bone* head = a->bone("head");
    Bone* hat = a->bone("hat");
    a->animation().play("walk");
    hat->run(engine::MoveTo::create(0.5f, Vec2(37, 33)));
    head->run(engine::ScaleTo::create(0.25f, 0.9f, 1.2f));
    hat->run(engine::FadeTo::create(0.5f, 0));
    hat->run(engine::RotateBy::create(1.f, 30.f));
    tick(70);
    EXPECT_EQ(hat->position(), Vec2(37, 33));
    EXPECT_FLOAT_EQ(head->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(head->scaleY(), 1.2f);
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 0);
    EXPECT_NEAR(hat->rotation(), 30.f, 1e-3);
    // The hat's move is in the head's space (the head's node space, animated
    // turn and scale included): (37, 33) from its animated place.
    const engine::Affine headSpace = head->toWorldTransform();
    EXPECT_VEC_NEAR(hat->toWorldSpace(Vec2()), headSpace.apply(Vec2(0 + 37, 18 + 33)));

    head->run(engine::RotateBy::create(1.f, 90.f));
    tick(10);
    head->stopAllActions();
    float stopped = head->rotation();
    tick(30);
    EXPECT_EQ(head->rotation(), stopped);
    EXPECT_EQ(head->runningActionCount(), 0u);
}

TEST_F(AnimTest, RemovingTheArmatureWithCleanUpStopsItsBonesActions) {
    Armature* a = walker();
    a->retain();
    Bone* head = a->bone("head");
    head->run(engine::RotateBy::create(5.f, 90.f));
    tick(10);
    a->removeFromParent(true);
    EXPECT_EQ(head->runningActionCount(), 0u);
    a->release();
}

TEST_F(AnimTest, ADetachedBoneHangsFromTheArmature) {
    Armature* a = walker();
    Bone* head = a->bone("head");
    Bone* hat = a->bone("hat");
    hat->run(engine::MoveBy::create(1.f, Vec2(10, 0)));
    ASSERT_TRUE(hat->detachFromParentBone());
    EXPECT_EQ(hat->parentBone(), nullptr);
    EXPECT_TRUE(head->childBones().empty());
    EXPECT_EQ(a->bone("hat"), hat);
    EXPECT_FALSE(hat->detachFromParentBone());
    // Its pose is now relative to the armature: (0, 18) in skeleton space.
    EXPECT_VEC_NEAR(hat->worldPosition(), Vec2(30, 18) + hat->position());
    EXPECT_EQ(hat->runningActionCount(), 1u) << "detaching does not stop its actions";
    // The armature's opacity still reaches it.
    a->setOpacity(90);
    EXPECT_EQ(hat->displayNode()->displayedOpacity(), 90);
}

// The bungee's "plant" bone: made at run time under "body", z 100, showing
// any node (here a whole other armature, which keeps playing its own movement).
TEST_F(AnimTest, BonesMadeAtRunTimeShowAnyNode) {
    Armature* a = walker();
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile("publish/orbit.ExportJson"));
    Armature* carried = Armature::create("orbit");
    ASSERT_NE(carried, nullptr);
    engine::RefPtr<Armature> keep(carried);
    int ticks = 0;
    carried->animation().setFrameEventListener(
        [&](Bone*, const std::string& name, int, int) { ticks += name == "tick"; });
    carried->animation().play("spin");

    Bone* plant = Bone::create("plant");
    plant->setRotation(90);
    plant->setIgnoresMovement(true);
    EXPECT_EQ(plant->addDisplay(carried), 0);
    plant->changeDisplay(0);
    ASSERT_TRUE(a->addBone(plant, "body"));
    plant->setLocalZOrder(100);
    EXPECT_EQ(a->bone("plant"), plant);
    EXPECT_EQ(plant->parentBone(), a->bone("body"));
    EXPECT_TRUE(carried->isRunning());

    a->animation().play("walk");
    tick(1 + 16);  // two spins of 8 frames, and their "tick" at frame 0 each time
    EXPECT_EQ(ticks, 3);
    // It sits at the body's origin and turns with it.
    EXPECT_VEC_NEAR(carried->toWorldSpace(Vec2()), a->bone("body")->worldPosition());
    const float bodyTurn = a->bone("body")->animatedTransform().rotation;
    EXPECT_VEC_NEAR(carried->bone("moon")->worldPosition(),
                    a->bone("body")->worldPosition() + turned(Vec2(10, 0), 90 + bodyTurn));

    engine::LogCapture logs;
    EXPECT_FALSE(a->addBone(plant, "body")) << "already placed";
    EXPECT_FALSE(a->addBone(Bone::create("x"), "nope"));
    EXPECT_FALSE(a->addBone(nullptr, "body"));
    EXPECT_EQ(logs.errors(), 3u);

    a->removeBone(plant);
    EXPECT_EQ(a->bone("plant"), nullptr);
    EXPECT_FALSE(carried->isRunning());
    tick(16);
    EXPECT_EQ(ticks, 3) << "a removed display's armature stops";
}

TEST_F(AnimTest, RemovingABoneTakesItsChildBonesAndStopsTheirActions) {
    Armature* a = walker();
    Bone* hat = a->bone("hat");
    hat->retain();
    hat->run(engine::RotateBy::create(5.f, 90.f));
    a->animation().play("walk");
    a->removeBone(a->bone("head"));
    EXPECT_EQ(a->bone("head"), nullptr);
    EXPECT_EQ(a->bone("hat"), nullptr);
    EXPECT_EQ(a->bones().size(), 2u);
    EXPECT_EQ(hat->runningActionCount(), 0u);
    EXPECT_EQ(hat->armature(), nullptr);
    EXPECT_EQ(hat->parent(), nullptr);
    tick(40);  // the movement plays on without them
    hat->release();
}
