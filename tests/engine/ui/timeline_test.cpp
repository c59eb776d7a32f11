/*
 * Plays named timelines of layouts loaded from fixture files, and checks the widgets' values and
 * the tick on which a completion runs. A LoadedLayout plays on its own root, while the shared
 * manager reaches the same timelines by root and file name, or by file name alone. Time moves with
 * tick(), 60 to a second: the dialog's "show" lasts 30 ticks and its "hide" 12, and the counts
 * below build on that. A handle keeps its root alive outside the scene, which the removal tests
 * rely on. The last two tests load scene files that attach such layouts to nodes.
 */
#include <gtest/gtest.h>

#include "engine/actions/call_func.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scene_component.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "ui_test_env.h"

using namespace engine;

namespace {

// One manager serves the whole process, so its registrations outlive a single test's variables.
// The exact instance counts checked below hold because a layout is forgotten once its root is
// released.
TimelineManager& timelines() {
    return TimelineManager::instance();
}

}  // namespace

using TimelineTest = UiTest;

// Both layouts share file and timeline names, so the root is the one thing that tells their
// timelines apart.
TEST_F(TimelineTest, TwoDialogsFromOneLayoutPlayShowIndependently) {
    LoadedLayout a = show("dlgTest.ExportJson");
    LoadedLayout b = show("dlgTest.ExportJson");
    Widget* panelA = findWidgetByName(a.root(), "pnDialog");
    Widget* panelB = findWidgetByName(b.root(), "pnDialog");
    // Both pointers are dereferenced below, so the test has to end here if either is null.
    ASSERT_TRUE(panelA && panelB);
    EXPECT_EQ(timelines().instanceCount("dlgTest.ExportJson"), 2u);

    int doneA = 0, doneB = 0;
    // The screen base plays through the manager with its own root.
    ASSERT_TRUE(timelines().play(a.root(), "dlgTest.ExportJson", "show", [&] { ++doneA; }));
    EXPECT_FLOAT_EQ(panelA->scale(), 0.5f);  // frame 0 applies at once
    EXPECT_FLOAT_EQ(panelB->scale(), 1.f);
    tick(15);
    // Halfway through the 30 ticks the scale is halfway from 0.5 to 1, which is 0.75.
    EXPECT_NEAR(panelA->scale(), 0.75f, 1e-3);
    EXPECT_FLOAT_EQ(panelB->scale(), 1.f) << "the other dialog must not move";
    EXPECT_FALSE(timelines().isPlaying(b.root(), "dlgTest.ExportJson", "show"));

    // B starts 15 ticks after A, so the next 15 ticks finish A while B is only at its midpoint. A
    // completion credited to the wrong instance would show in the counters.
    ASSERT_TRUE(b.play("show", [&] { ++doneB; }));
    tick(15);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    EXPECT_FLOAT_EQ(panelA->scale(), 1.f);
    EXPECT_NEAR(panelB->scale(), 0.75f, 1e-3);
    tick(15);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);

    // Stopping one instance leaves the other running.
    a.play("hide");
    b.play("hide");
    timelines().stop(a.root(), "dlgTest.ExportJson", "hide");
    EXPECT_FALSE(a.isPlaying("hide"));
    EXPECT_TRUE(b.isPlaying("hide"));
}

TEST_F(TimelineTest, ShowEndsOnItsLastFrameAndCompletesOnce) {
    LoadedLayout d = show("dlgTest.ExportJson");
    int done = 0;
    d.play("show", [&] { ++done; });
    // 29 and then 1 tick pin the end to the 30th tick exactly.
    tick(29);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(d.isPlaying("show"));
    tick(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(d.isPlaying("show"));
    EXPECT_EQ(findWidgetByName(d.root(), "pnDialog")->opacity(), 255);
    // Twice the timeline's length again: it neither loops nor reports a second time.
    tick(60);
    EXPECT_EQ(done, 1);
}

// Play returns false when the layout lacks the timeline, and the completion is dropped, not run at
// once. Callers waiting on a completion must therefore look at the return value.
TEST_F(TimelineTest, LayoutWithoutHideNeverCompletesHide) {
    LoadedLayout d = show("noHide.ExportJson");
    int done = 0;
    EXPECT_FALSE(d.play("hide", [&] { ++done; }));
    // The same refusal is checked for a completion given as an action, and below for a play by
    // file name alone.
    EXPECT_FALSE(timelines().play(d.root(), "noHide.ExportJson", "hide", CallFunc::create([&] { ++done; })));
    EXPECT_FALSE(timelines().play("noHide.ExportJson", "hide", [&] { ++done; }));
    tick(300);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(d.isPlaying("hide"));
    // Stopping what does not exist is harmless.
    d.stop("hide");
    timelines().stop("noLayoutAtAll.ExportJson", "hide");
}

TEST_F(TimelineTest, CompletionMayStartAnotherTimelineOrTheSameAgain) {
    LoadedLayout d = show("dlgTest.ExportJson");
    Widget* panel = findWidgetByName(d.root(), "pnDialog");
    std::vector<std::string> order;
    // The inner play starts from inside the outer completion, so the manager must have finished
    // its own bookkeeping for "show" before calling out.
    d.play("show", [&] {
        order.push_back("show");
        EXPECT_FALSE(d.isPlaying("show")) << "a timeline is over when its completion runs";
        d.play("hide", [&] { order.push_back("hide"); });
    });
    tick(30);
    ASSERT_EQ(order, std::vector<std::string>({"show"}));
    EXPECT_TRUE(d.isPlaying("hide"));
    // "hide" has only just begun, so the panel still has the scale that "show" left it with.
    EXPECT_FLOAT_EQ(panel->scale(), 1.f);
    tick(12);
    EXPECT_EQ(order, std::vector<std::string>({"show", "hide"}));
    EXPECT_FALSE(panel->isVisible());

    // The same timeline, again from its own completion, three runs in all.
    int runs = 0;
    // A named std::function lets the lambda refer to itself. It is captured by reference, so it
    // has to stay alive until the last run has completed.
    std::function<void()> again = [&] {
        // The count goes 1, 2, 3: the first two completions start another run, and the third does
        // not.
        if (++runs < 3) d.play("hide", again);
    };
    d.play("hide", again);
    // Three runs of 12 ticks, plus 5 spare so that a fourth run would not be cut off right at the
    // boundary of the third.
    tick(12 * 3 + 5);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimelineTest, CompletionAsActionRunsOnTheRoot) {
    LoadedLayout d = show("dlgTest.ExportJson");
    int instant = 0, delayed = 0;
    Node* target = nullptr;
    // The target form hands over the node that the action runs on, which shows that the completion
    // action runs on the layout's root.
    d.play("hide", CallFunc::createWithTarget([&](Node* n) {
               ++instant;
               target = n;
           }));
    tick(12);
    EXPECT_EQ(instant, 1);
    EXPECT_EQ(target, d.root());

    // The completion is itself a timed action: its half second starts after "hide" has ended.
    // After 12 ticks the timeline is done but the delay is not; 31 more cover its 30 ticks with
    // one to spare.
    d.play("hide", Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++delayed; })));
    tick(12);
    EXPECT_EQ(delayed, 0);
    tick(31);
    EXPECT_EQ(delayed, 1);
}

// Starting a second timeline on the same root does not replace the first: "other" ends within 20
// ticks, while "slow" runs on to its own end at 30.
TEST_F(TimelineTest, TwoTimelinesOfOneLayoutRunTogether) {
    LoadedLayout m = show("motion.ExportJson");
    int slow = 0, other = 0;
    m.play("slow", [&] { ++slow; });
    m.play("other", [&] { ++other; });
    tick(20);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(slow, 0);
    EXPECT_TRUE(m.isPlaying("slow"));
    EXPECT_EQ(findWidgetByName(m.root(), "imgOther")->opacity(), 55);
    tick(10);
    EXPECT_EQ(slow, 1);
}

TEST_F(TimelineTest, FramesAdvanceAtTheTimelinesFrameRate) {
    LoadedLayout m = show("motion.ExportJson");
    Widget* mover = findWidgetByName(m.root(), "imgMover");
    int done = 0;
    m.play("slow", [&] { ++done; });  // 30 frames per second: two ticks a frame
    tick(10);                         // frame 5: halfway between the first two keys
    // Frame 5 of the 10 between the two keys gives half the change: x is 50 on the way to 100, and
    // the rotation 45 on the way to 90.
    EXPECT_NEAR(mover->positionX(), 50.f, 1e-3);
    EXPECT_NEAR(mover->positionY(), 25.f, 1e-3);
    EXPECT_NEAR(mover->rotation(), 45.f, 1e-3);
    tick(14);  // frame 12: the key at 10 does not tween, so it holds
    EXPECT_NEAR(mover->positionX(), 100.f, 1e-3);
    EXPECT_NEAR(mover->rotation(), 90.f, 1e-3);
    // 29 ticks in all, which is frame 14.5 and still short of the last frame, 15.
    tick(5);
    EXPECT_EQ(done, 0);
    tick(1);  // 30 ticks = 15 frames
    EXPECT_EQ(done, 1);
    // The values jump from the held 100 and 90 to those of the last key when its frame is reached.
    EXPECT_NEAR(mover->positionX(), 200.f, 1e-3);
    EXPECT_NEAR(mover->rotation(), 180.f, 1e-3);
}

TEST_F(TimelineTest, ImageAndVisibilityKeysHold) {
    LoadedLayout m = show("motion.ExportJson");
    auto* mover = findWidgetAs<ImageView>(m.root(), "imgMover");
    // The typed search gives null for a missing name and for a widget of another class; either
    // would make the lines below dereference null.
    ASSERT_NE(mover, nullptr);
    m.play("flip");
    // The first key applies inside play(), before any tick. Images and visibility cannot be
    // blended, so each value stays until the next key replaces it.
    EXPECT_EQ(mover->imageSource(), ImageSource::file("gfx/a.png"));
    tick(4);
    EXPECT_EQ(mover->imageSource(), ImageSource::frame("b.png"));
    EXPECT_TRUE(mover->isVisible());
    tick(4);
    EXPECT_FALSE(mover->isVisible());
    // The visibility key leaves the image alone: the two properties are keyed separately.
    EXPECT_EQ(mover->imageSource(), ImageSource::frame("b.png"));
}

TEST_F(TimelineTest, StopAndRemovalWithCleanupNeverComplete) {
    LoadedLayout d = show("dlgTest.ExportJson");
    int done = 0;
    d.play("show", [&] { ++done; });
    tick(5);
    d.stop("show");
    EXPECT_FALSE(d.isPlaying("show"));
    tick(60);
    EXPECT_EQ(done, 0);

    d.play("show", [&] { ++done; });
    // Removal with cleanup ends the running timeline without its completion. The handle still
    // holds the root, so it can be added to the scene again below.
    d.root()->removeFromParent(true);
    EXPECT_FALSE(d.isPlaying("show"));
    tick(60);
    EXPECT_EQ(done, 0);

    // Back in the scene it plays again.
    scene->addChild(d.root());
    d.play("show", [&] { ++done; });
    tick(30);
    // Exactly one: the two abandoned runs do not resume when the root returns.
    EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, PlayingAgainRestartsAndDropsTheOldCompletion) {
    LoadedLayout d = show("dlgTest.ExportJson");
    int first = 0, second = 0;
    d.play("show", [&] { ++first; });
    tick(20);
    d.play("show", [&] { ++second; });
    // 40 ticks have passed since the first play, which would have completed at 30, but only 20
    // since the restart.
    tick(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    tick(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TimelineTest, StopAllStopsEveryInstanceButKeepsRegistrations) {
    LoadedLayout a = show("dlgTest.ExportJson");
    LoadedLayout b = show("motion.ExportJson");
    int done = 0;
    a.play("show", [&] { ++done; });
    b.play("slow", [&] { ++done; });
    timelines().stopAll();
    tick(60);
    EXPECT_EQ(done, 0);
    // No layout is loaded again here, so a true result shows that stopAll() kept the registration.
    EXPECT_TRUE(a.play("show", [&] { ++done; }));
    tick(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, PlayByFileNameUsesTheNewestLiveInstance) {
    LoadedLayout older = show("dlgTest.ExportJson");
    int done = 0;
    {
        // The inner scope drops this handle at its end. Together with the removal from the scene,
        // that leaves the root free to be released at the next tick.
        LoadedLayout newer = show("dlgTest.ExportJson");
        // The manager finds the layout with or without the folder in front of the file name.
        EXPECT_EQ(timelines().latestRoot("publish/dlgTest.ExportJson"), newer.root());
        timelines().play("dlgTest.ExportJson", "show", [&] { ++done; });
        EXPECT_TRUE(newer.isPlaying("show"));
        EXPECT_FALSE(older.isPlaying("show"));
        newer.root()->removeFromParent();
    }
    tick();  // the newer root is released and forgets its registration
    EXPECT_EQ(timelines().instanceCount("dlgTest.ExportJson"), 1u);
    EXPECT_EQ(timelines().latestRoot("dlgTest.ExportJson"), older.root());
    EXPECT_TRUE(timelines().play("dlgTest.ExportJson", "show"));
    EXPECT_TRUE(older.isPlaying("show"));
    // The callback belonged to the newer root, which was gone before its timeline could end.
    EXPECT_EQ(done, 0);
}

TEST_F(TimelineTest, TimelineBeforeTheLayoutEntersWaitsForIt) {
    // Loaded directly, because show() would also add it to the scene.
    LoadedLayout d = LayoutReader::load("publish/dlgTest.ExportJson");
    int done = 0;
    d.play("show", [&] { ++done; });
    tick(60);
    EXPECT_EQ(done, 0);
    scene->addChild(d.root());
    // The full 30 ticks are still needed: the 60 spent outside the scene do not count towards the
    // timeline.
    tick(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, SceneFileAttachesLayoutsFoundByTag) {
    SceneNode* sc = SceneReader::load("publish/scTest.json");
    ASSERT_NE(sc, nullptr);
    scene->addChild(sc);
    // Looks among the direct children, whereas findByTag() further down searches the whole tree.
    Node* holder = sc->childByTag(10003);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->zOrder(), 2);
    auto* node = dynamic_cast<SceneNode*>(holder);
    ASSERT_NE(node, nullptr);
    SceneComponent* gui = node->component("GUIComponent");
    ASSERT_NE(gui, nullptr);
    auto* root = dynamic_cast<Widget*>(gui->node());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "root");
    // The layout's root hangs under the node that carries the component, so it moves and is drawn
    // with that node.
    EXPECT_EQ(root->parent(), holder);
    EXPECT_NE(findWidgetByName(root, "btnYes"), nullptr);

    // Deeper tags, and a component named after its type by default.
    auto* deep = dynamic_cast<SceneNode*>(sc->findByTag(10007));
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(deep->component("GUIComponent"), nullptr);
    EXPECT_EQ(sc->findByTag(12345), nullptr);

    // The layouts' timelines play by their file names.
    int done = 0;
    EXPECT_TRUE(timelines().play("uiNothing.ExportJson", "show") == false);
    EXPECT_TRUE(timelines().play("dlgTest.ExportJson", "show", [&] { ++done; }));
    // Played by root this time, and without a completion, so "done" counts "show" alone.
    EXPECT_TRUE(timelines().play(root, "dlgTest.ExportJson", "hide"));
    tick(30);
    EXPECT_EQ(done, 1);
}

// Each case pairs a faulty scene document with a piece of text its error must contain. Loading has
// to give null and log exactly one error, which also names the scene file.
TEST_F(TimelineTest, BadSceneFilesGiveOneErrorAndNull) {
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    // The "broken layout" case names a file that does exist but is a scene, so it gets past the
    // lookup and fails on its type. The "missing layout" case fails earlier, at the lookup itself.
    const std::vector<Case> cases = {
        {"not json", "{\"type\": \"scene\",", "not valid JSON"},
        {"wrong type", R"({"type": "layout", "root": {}})", "not \"scene\""},
        {"no root", R"({"type": "scene"})", "root: is missing"},
        {"unknown component", R"({"type": "scene", "root": {"components": [{"type": "Sprite"}]}})",
         "unknown component type"},
        {"missing layout",
         R"({"type": "scene", "root": {"components": [{"type": "GUIComponent", "layout": "nope.ExportJson"}]}})",
         "publish/nope.ExportJson cannot be found"},
        {"broken layout",
         R"({"type": "scene", "root": {"components": [{"type": "GUIComponent", "layout": "scTest.json"}]}})",
         "not \"layout\""},
        {"tag of wrong type", R"({"type": "scene", "root": {"tag": "ten"}})", "root.tag"},
        {"children not array", R"({"type": "scene", "root": {"children": 3}})",
         "root.children: must be an array"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the error count at zero.
        LogCapture log;
        SceneNode* n = SceneReader::loadFromMemory(c.json.data(), c.json.size(), "publish/scCase.json");
        EXPECT_EQ(n, nullptr) << c.name;
        EXPECT_EQ(log.errors(), 1u) << c.name;
        EXPECT_TRUE(log.contains("publish/scCase.json")) << c.name;
        EXPECT_TRUE(log.contains(c.says))
            << c.name << ": " << (log.records().empty() ? "" : log.records()[0].message);
    }
    LogCapture log;
    // One error for each of the two files, which makes the total of 2.
    EXPECT_EQ(SceneReader::load("publish/scBroken.json"), nullptr);
    EXPECT_EQ(SceneReader::load("publish/scMissing.json"), nullptr);
    EXPECT_EQ(log.errors(), 2u);
    EXPECT_EQ(timelines().instanceCount("noHide.ExportJson"), 0u) << "a failed scene registers nothing";
}
