/*
 * Sends touches, keys and custom events through the dispatcher and compares who heard them, and in
 * what order, with an expected list. The touch tests hang listeners on nodes of the fixture's
 * scene; those made by the shared helper append to one list, so a single comparison covers both
 * the receivers and their order. Several tests change the tree or the listeners between or during
 * deliveries, to pin down when such a change counts. The last test needs no scene and checks how
 * window coordinates map to design coordinates under two scaling policies.
 */
#include <gtest/gtest.h>

#include "engine/design_resolution.h"
#include "engine_fixture.h"

using engine::Node;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;

// Gives each test its own empty record, since the framework builds a new fixture object per test.
// The callbacks write to it through the captured fixture pointer.
class Events : public EngineTest {
  protected:
    // A node covering the screen with a listener that records what it hears.
    Node* listening(const std::string& name, int z, bool swallow, bool claim = true) {
        Node* n = Node::create();
        n->setName(name);
        scene->addChild(n, z);
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the parameter is only a reference that may end
        // with the call. The returned claim decides whether this listener owns the touch and hears
        // its later phases.
        l->onBegan = [this, name, claim](engine::Touch&) {
            heard.push_back(name + " began");
            return claim;
        };
        l->onMoved = [this, name](engine::Touch&) { heard.push_back(name + " moved"); };
        l->onEnded = [this, name](engine::Touch&) { heard.push_back(name + " ended"); };
        l->onCancelled = [this, name](engine::Touch&) { heard.push_back(name + " cancelled"); };
        // Tying the listener to the node makes its turn follow the node's place in the tree, and
        // lets it be removed through the node.
        director().eventDispatcher().addTouchListener(l, n);
        return n;
    }
    std::vector<std::string> heard;
};

// The front node claims and swallows the touch, so the back node misses the began and therefore
// the ended as well.
TEST_F(Events, FrontMostNodeHearsFirstAndSwallowingStopsTheRest) {
    listening("back", 0, false);
    listening("front", 10, true);
    tap(5, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "front ended"}));
}

// Both listeners claim the touch and neither swallows it, so each phase goes to both, front one
// first.
TEST_F(Events, NonSwallowingOwnersShareATouch) {
    listening("back", 0, false);
    listening("front", 10, false);
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Moved, 2, 2);
    touch(TouchPhase::Ended, 2, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "back began", "front moved", "back moved",
                                               "front ended", "back ended"}));
}

TEST_F(Events, OnlyTheOwnerOfABeganHearsTheRestOfTheTouch) {
    listening("back", 0, false, true);
    listening("front", 10, false, false);  // declines the touch
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Ended, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "back began", "back ended"}));
}

// The z of 100 counts only among the children of "low". "high" at z 1 lies in front of "low" at z
// 0 and of everything below it, and it swallows the touch before "nested" is asked.
TEST_F(Events, DepthOrderFollowsTheWholeTreeNotJustSiblings) {
    Node* low = listening("low", 0, true);
    Node* high = listening("high", 1, true);
    // A child of the lower sibling still draws below the higher sibling.
    Node* nested = Node::create();
    low->addChild(nested, 100);
    auto* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onBegan = [this](engine::Touch&) {
        heard.push_back("nested began");
        return true;
    };
    director().eventDispatcher().addTouchListener(l, nested);
    (void)high;
    touch(TouchPhase::Began, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"high began"}));
}

// All the silent nodes swallow and, but for their state, would stand in front of "visible" at z 0.
// If one of them heard the touch, its name would replace the expected line.
TEST_F(Events, InvisiblePausedOrDetachedNodesHearNothing) {
    Node* hidden = listening("hidden", 3, true);
    Node* parentHidden = Node::create();
    scene->addChild(parentHidden, 2);
    Node* underHidden = listening("under", 0, true);
    // The extra reference keeps the node alive between leaving the scene and joining its new
    // parent.
    underHidden->retain();
    underHidden->removeFromParent(false);
    parentHidden->addChild(underHidden);
    underHidden->release();
    Node* paused = listening("paused", 1, true);
    Node* detached = listening("detached", 4, true);
    detached->retain();
    detached->removeFromParent(false);
    listening("visible", 0, true);

    hidden->setVisible(false);
    // Only the parent is hidden; the node under it still has its own visible flag set, so this
    // covers the ancestor check.
    parentHidden->setVisible(false);
    paused->pause();
    touch(TouchPhase::Began, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"visible began"}));
    detached->release();
}

// Negative priorities come before the scene graph and positive ones after it, each group in
// ascending order. They are added out of order, so arrival order could not give the expected list.
TEST_F(Events, FixedPrioritiesWrapTheSceneGraph) {
    listening("node", 0, false);
    auto add = [this](const std::string& name, int priority) {
        auto* l = TouchListener::create();
        l->onBegan = [this, name](engine::Touch&) {
            heard.push_back(name);
            // Declining the touch lets it travel on, so one began reaches all five listeners.
            return false;
        };
        director().eventDispatcher().addTouchListener(l, priority);
    };
    add("+5", 5);
    add("-1", -1);
    add("-9", -9);
    add("+1", 1);
    touch(TouchPhase::Began, 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"-9", "-1", "node began", "+1", "+5"}));
}

// The listener goes while it owns a touch. The ended phase must not reach it, yet must still close
// the touch, so the count of active touches returns to zero.
TEST_F(Events, AListenerRemovedDuringATouchHearsNoMore) {
    Node* n = listening("n", 0, true);
    touch(TouchPhase::Began, 1, 1);
    director().eventDispatcher().removeListenersFor(n);
    touch(TouchPhase::Ended, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"n began"}));
    EXPECT_EQ(director().eventDispatcher().activeTouchCount(), 0u);
}

TEST_F(Events, AHandlerMayDestroyItsOwnNode) {
    Node* n = listening("n", 0, true);
    auto* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onBegan = [](engine::Touch&) { return true; };
    // This listener sits on a child of n, so removing n takes its own node out of the tree while
    // the handler is still running.
    l->onEnded = [n](engine::Touch&) { n->removeFromParent(); };
    Node* front = Node::create();
    n->addChild(front, 1);
    director().eventDispatcher().addTouchListener(l, front);
    tap(1, 1);
    tick();
    EXPECT_EQ(scene->childCount(), 0u);
}

// Removing the node must also silence its key listener: the second release leaves the list at one
// entry.
TEST_F(Events, KeysReachEveryListenerAndBackIsSix) {
    std::vector<int> codes;
    Node* n = Node::create();
    scene->addChild(n);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [&](int code) { codes.push_back(code); };
    director().eventDispatcher().addKeyListener(keys, n);
    director().eventDispatcher().dispatchKeyReleased(engine::kKeyBack);
    EXPECT_EQ(codes, (std::vector<int>{6}));
    n->removeFromParent();
    director().eventDispatcher().dispatchKeyReleased(engine::kKeyBack);
    EXPECT_EQ(codes.size(), 1u);
}

// The first dispatch gives a and b. The listener for c, added while b runs, is not called in that
// delivery but only in the next, by which time b has been removed, giving a and c.
TEST_F(Events, CustomEventsByNameInRegistrationOrder) {
    std::vector<std::string> got;
    auto& events = director().eventDispatcher();
    events.addCustomListener("event_come_to_background", [&](engine::CustomEvent&) { got.push_back("a"); });
    auto* second = events.addCustomListener("event_come_to_background", [&](engine::CustomEvent& e) {
        got.push_back("b");
        // A listener may add and remove listeners while the event is delivered.
        events.addCustomListener("event_come_to_background",
                                 [&](engine::CustomEvent&) { got.push_back("c"); });
    });
    events.addCustomListener("other", [&](engine::CustomEvent&) { got.push_back("x"); });
    events.dispatchCustom("event_come_to_background");
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    events.removeListener(second);
    got.clear();
    events.dispatchCustom("event_come_to_background");
    EXPECT_EQ(got, (std::vector<std::string>{"a", "c"}));
}

TEST(DesignResolutionPolicy, ShowAllLetterboxesAndNoBorderCrops) {
    engine::DesignResolution view("v", engine::Size(1920, 1080));
    view.setDesignSize(engine::Size(800, 480), engine::ResolutionPolicy::ShowAll);
    // ShowAll takes the smaller ratio: 1920/800 is 2.4 and 1080/480 is 2.25. The picture is then
    // 800 x 2.25 = 1800 wide, which leaves (1920 - 1800) / 2 = 60 on each side.
    EXPECT_FLOAT_EQ(view.scaleX(), 2.25f);
    EXPECT_FLOAT_EQ(view.viewport().origin.x, 60.f);  // bars left and right
    EXPECT_EQ(view.visibleSize(), engine::Size(800, 480));
    // The bar is taken off before scaling: (960 - 60) / 2.25 = 400, and 540 / 2.25 = 240.
    Vec2 centre = view.frameToDesign(Vec2(960, 540));
    EXPECT_NEAR(centre.x, 400.f, 1e-3);
    EXPECT_NEAR(centre.y, 240.f, 1e-3);

    view.setFrameSize(engine::Size(1280, 800));
    view.setDesignSize(engine::Size(800, 480), engine::ResolutionPolicy::NoBorder);
    // NoBorder takes the larger ratio: 1280/800 is 1.6 and 800/480 is about 1.667. Only 1280 /
    // 1.667 = 768 of the 800 design units fit across, so 16 are lost on each side.
    EXPECT_FLOAT_EQ(view.scaleX(), 1.6666666f);
    EXPECT_NEAR(view.visibleSize().width, 768.f, 1e-3);  // cropped at the sides
    EXPECT_NEAR(view.visibleOrigin().x, 16.f, 1e-3);
    // Window y runs down from the top and design y runs up, so the top left corner maps to the
    // full design height of 480.
    Vec2 topLeft = view.frameToDesign(Vec2(0, 0));
    EXPECT_NEAR(topLeft.x, 16.f, 1e-3);
    EXPECT_NEAR(topLeft.y, 480.f, 1e-3);
}
