/*
 * Checks the base that the rest of the engine stands on: reference counts, the node tree and what
 * nodes pass down to their children. The first tests start a runtime of their own and drain the
 * autorelease pool by hand, so they decide exactly when an object loses its pool reference. The
 * lifecycle tests use the fixture's running scene instead and advance it by ticks. There,
 * recording nodes count their updates or log when they enter, exit and are destroyed, which makes
 * the order of those steps comparable.
 */
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine_fixture.h"

using engine::Node;
using engine::Vec2;

// Counts are compared with the number alive at the start, so objects that already existed do not
// matter. Of the two new nodes the pool's drain frees one; the retained one lives until its own
// release.
TEST(RefCounting, AutoreleasedObjectsAreFreedWhenThePoolDrains) {
    std::size_t before = engine::Ref::liveObjects();
    engine::Runtime run;
    Node::create();
    Node* kept = Node::create();
    kept->retain();
    EXPECT_EQ(engine::Ref::liveObjects(), before + 2);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(engine::Ref::liveObjects(), before + 1);
    kept->release();
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST(RefCounting, RefPtrRetainsAndReleases) {
    engine::Runtime run;
    engine::RefPtr<Node> p = Node::create();
    // The pool still holds a reference to the new node. Once it is drained the count shows the
    // RefPtr owners alone.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(p->referenceCount(), 1u);
    engine::RefPtr<Node> q = p;
    EXPECT_EQ(p->referenceCount(), 2u);
    q.reset();
    EXPECT_EQ(p->referenceCount(), 1u);
}

TEST(RefCounting, ParentRetainsChildrenUntilRemoved) {
    // Declared before the runtime and so destroyed after it, because the recording node writes
    // here from its destructor.
    std::vector<std::string> log;
    engine::Runtime run;
    Node* parent = Node::create();
    // The parent has no owner in a tree, so without this reference the drain below would free it,
    // and the child with it.
    parent->retain();
    parent->addChild(engine::makeAutoreleased<RecordingNode>(&log, "a"));
    // From here on the parent holds the only reference to the child. The empty log proves that
    // this is enough, and removal then destroys the child at once.
    engine::AutoreleasePool::drain();
    EXPECT_TRUE(log.empty());
    parent->removeAllChildren();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a"}));
    parent->release();
}

// Lower z comes first and equal z keeps the order of arrival: b at -1, d at 0, then a and c at 5.
TEST(NodeTree, ChildrenOrderByZThenArrival) {
    engine::Runtime run;
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    root->addChild(a, 5);
    root->addChild(b, -1);
    root->addChild(c, 5);
    root->addChild(d);  // default order 0
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, d, a, c}));
    // The z stays at 5, but the call counts as a new arrival, so a moves behind c in the list.
    root->reorderChild(a, 5);  // reordering moves it above its peers
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, d, c, a}));
    root->reorderChild(b, 10);
    EXPECT_EQ(root->children().back(), b);
    engine::AutoreleasePool::drain();
}

// A node that has a parent cannot be added to another. Each of the three forms of addChild is
// tried, and each refusal logs one error and leaves the child as it was.
TEST(NodeTree, LookupByTagAndNameAndRefusesASecondParent) {
    engine::LogCapture logs;
    engine::Runtime run;
    Node* root = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    root->addChild(child, 0, 111);
    child->setName("kid");
    EXPECT_EQ(root->childByTag(111), child);
    EXPECT_EQ(root->childByName("kid"), child);
    EXPECT_EQ(root->childByTag(7), nullptr);
    other->addChild(child);
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(logs.errors(), 1u);
    // A refused child keeps its tag and name.
    other->addChild(child, 0, 222);
    // The form that takes a name must refuse before it stores the name, just as the one before it
    // must with the tag.
    other->addChild(child, 0, "stolen");
    EXPECT_EQ(child->tag(), 111);
    EXPECT_EQ(child->name(), "kid");
    EXPECT_EQ(logs.errors(), 3u);
    engine::AutoreleasePool::drain();
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTrip) {
    engine::Runtime run;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    child->setContentSize(engine::Size(10, 20));
    child->setAnchor(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    // The child's centre sits at its position, in world space scaled by the parent.
    Vec2 centre = child->toWorldSpace(Vec2(5, 10));
    // The parent's scale applies to the child's position before its own offset is added: 100 + 2 x
    // 10 = 120, and 50 + 2 x 0 = 50. The child's rotation does not move this point, since it turns
    // about its anchor.
    EXPECT_NEAR(centre.x, 120.f, 1e-4);
    EXPECT_NEAR(centre.y, 50.f, 1e-4);
    // Clockwise: the local +y axis points to world +x.
    Vec2 up = child->toWorldSpace(Vec2(5, 11)) - centre;
    // One local unit becomes two in the world through the parent's scale.
    EXPECT_NEAR(up.x, 2.f, 1e-4);
    EXPECT_NEAR(up.y, 0.f, 1e-4);
    // An arbitrary point is taken into node space and back, so the inverse is tested with
    // rotation, scale and offset all in play.
    Vec2 back = child->toNodeSpace(Vec2(123, 47));
    Vec2 again = child->toWorldSpace(back);
    EXPECT_NEAR(again.x, 123.f, 1e-3);
    EXPECT_NEAR(again.y, 47.f, 1e-3);
    // Rotated by 90 degrees the bounding box swaps its sides.
    engine::Rect box = child->boundingBox();
    // The box is in the parent's space, so the parent's scale of 2 does not show: 10 x 20 turns
    // into 20 x 10, centred on the child's x of 10.
    EXPECT_NEAR(box.size.width, 20.f, 1e-4);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4);
    EXPECT_NEAR(box.midX(), 10.f, 1e-4);
    engine::AutoreleasePool::drain();
}

// A node passes its displayed values on only if its own cascade flag is set, so each level has to
// be enabled separately.
TEST(NodeColour, OpacityAndColourCascadeOnlyWhereEnabled) {
    engine::Runtime run;
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 255);  // cascade is off by default
    parent->setCascadesOpacity(true);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(grandchild->displayedOpacity(), 255);  // the child does not cascade
    child->setCascadesOpacity(true);
    child->setOpacity(128);
    // The two opacities multiply: 128 x 128 / 255 is about 64.25, which is stored as 64.
    EXPECT_EQ(grandchild->displayedOpacity(), 64);
    parent->setCascadesColor(true);
    parent->setColor(engine::Color3(178, 178, 178));
    EXPECT_EQ(child->displayedColor(), engine::Color3(178, 178, 178));
    // The cascade changes what is displayed, while the child's own colour stays white.
    EXPECT_EQ(child->color(), engine::Color3::white());
    // A child added later picks the cascade up at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->displayedOpacity(), 128);
    engine::AutoreleasePool::drain();
}

TEST(NodeVisibility, InvisibleAncestorHidesTheSubtree) {
    engine::Runtime run;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    // The node's own flag is untouched; only the query that looks at the ancestors changes.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
    engine::AutoreleasePool::drain();
}

class NodeLifecycle : public EngineTest {};

// Adding a child to a parent outside the scene triggers no hook. Both enter when the parent joins,
// and the parent comes first on the way in and on the way out.
TEST_F(NodeLifecycle, EnterAndExitHooksFollowTheRunningScene) {
    auto* parent = engine::makeAutoreleased<RecordingNode>(&log, "parent");
    parent->addChild(engine::makeAutoreleased<RecordingNode>(&log, "child"));
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child"}));
    log.clear();
    // This reference keeps the node valid for the checks after its removal from the scene.
    parent->retain();
    parent->removeFromParent(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child"}));
    EXPECT_FALSE(parent->isRunning());
    parent->release();
}

// Removal with clean-up discards the frame update and the named schedule. Adding the node back
// does not revive them, so both counters stay at 2 until new ones are set up, and three more ticks
// bring them to 5.
TEST_F(NodeLifecycle, CleanupStopsSchedulesAndTheNodeWorksWhenAddedBack) {
    auto* node = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    node->retain();
    scene->addChild(node);
    node->enableFrameUpdate();
    int fired = 0;
    // An interval of 0 fires on every frame, so two ticks give two calls.
    node->schedule([&](float) { ++fired; }, 0.f, "every");
    tick(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(fired, 2);

    node->removeFromParent(true);
    tick(2);
    EXPECT_FALSE(node->isScheduled("every"));
    scene->addChild(node);
    tick(2);
    EXPECT_EQ(node->updates, 2);  // clean-up ended the old schedules for good...
    node->enableFrameUpdate();
    node->schedule([&](float) { ++fired; }, 0.f, "every");
    tick(3);
    EXPECT_EQ(node->updates, 5);  // ...but new ones run
    EXPECT_EQ(fired, 5);
    node->release();
}

// Removal without clean-up only suspends the frame update. The count stays at 1 during the three
// ticks outside the scene and goes on to 3 after two more inside it, with no second call to enable
// it.
TEST_F(NodeLifecycle, RemovalWithoutCleanupPausesSchedulesUntilAddedBack) {
    auto* node = engine::makeAutoreleased<RecordingNode>(nullptr, "n");
    node->retain();
    scene->addChild(node);
    node->enableFrameUpdate();
    tick();
    node->removeFromParent(false);
    tick(3);
    EXPECT_EQ(node->updates, 1);
    scene->addChild(node);
    tick(2);
    EXPECT_EQ(node->updates, 3);
    node->release();
}

// The child goes on updating under a paused parent. After resuming, one tick gives one update: the
// two missed frames are not made up.
TEST_F(NodeLifecycle, PauseAffectsOnlyTheNodeItself) {
    auto* parent = engine::makeAutoreleased<RecordingNode>(nullptr, "p");
    auto* child = engine::makeAutoreleased<RecordingNode>(nullptr, "c");
    scene->addChild(parent);
    parent->addChild(child);
    parent->enableFrameUpdate();
    child->enableFrameUpdate();
    parent->pause();
    tick(2);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(child->updates, 2);
    parent->resume();
    tick();
    EXPECT_EQ(parent->updates, 1);
}

TEST_F(NodeLifecycle, ANodeMayRemoveItselfFromItsOwnUpdate) {
    auto* node = engine::makeAutoreleased<RecordingNode>(&log, "self");
    scene->addChild(node);
    node->enableFrameUpdate();
    // The node is captured as a plain pointer. A counted reference stored inside the node itself
    // would keep it alive, and the destruction expected by the end of the tick would not come.
    node->onUpdate = [node] { node->removeFromParent(); };
    tick();
    EXPECT_EQ(log.back(), "destroy self");
}
