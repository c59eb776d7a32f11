/*
 * Follows a dialog through its life: creation from a layout, entry into the scene, the show
 * animation, a button answer, the hide animation and removal. Adding the dialog to the scene
 * localises its widgets and starts show, and until show ends CanStart is false and taps give no
 * answer. The tests move time forward with tick, so their results rest on the frame counts below.
 * A RefPtr is held wherever a dialog must be inspected after it has left the scene, since the
 * parent may hold the last reference.
 */
#include <gtest/gtest.h>

#include "core/cState.h"
#include "engine/bitmap_label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "fixture_dialog.h"
#include "screen_test_env.h"

using engine::RefPtr;
using engine::Widget;

int FixtureDialog::destroyed = 0;

namespace {

// At 60 fps this is half a second; the tests also use its half, 15 frames, to stand in the middle
// of the animation.
constexpr int kShowTicks = 30;  // the fixture's "show": 30 frames at 60 fps
// The hide animation lasts 12 frames, or 0.2 seconds.
constexpr int kHideTicks = 12;

}  // namespace

class StateTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The counter is static and would otherwise carry over from the previous test.
        FixtureDialog::destroyed = 0;
    }

    // A fixture dialog added to the scene and entered.
    FixtureDialog* openDialog() {
        FixtureDialog* d = FixtureDialog::create();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer; hence the expectation followed by a plain check.
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        // Answer codes are gathered in order: btnNo gives 0 and btnYes gives 1.
        d->setHandle([this](int code) { answers.push_back(code); });
        scene->addChild(d, 10000);
        return d;
    }
    void tapButton(cState* d, const char* name) { tap(centreOf(d->getWidgetFromLayoutRoot(name))); }

    std::vector<int> answers;
};

TEST_F(StateTest, EntryLocalisesTextsAndImagesOfTheLayout) {
    // The dialog is not in the scene yet, so the widgets can be looked up and their raw layout
    // texts checked before entry changes them.
    FixtureDialog* d = FixtureDialog::create();
    ASSERT_NE(d, nullptr);
    auto* title = engine::findWidgetAs<engine::TextBitmap>(d->getRootWidget(), "[s]FIXTURE_TITLE");
    auto* body = engine::findWidgetAs<engine::Text>(d->getRootWidget(), "[s]FIXTURE_BODY");
    auto* image = engine::findWidgetAs<engine::ImageView>(d->getRootWidget(), "[i]Title");
    auto* caption = engine::findWidgetAs<engine::TextBitmap>(d->getRootWidget(), "[i]Caption");
    auto* plain = engine::findWidgetAs<engine::TextBitmap>(d->getRootWidget(), "lbPlain");
    ASSERT_TRUE(title && body && image && caption && plain);
    EXPECT_EQ(title->string(), "title") << "localised on entry, not on creation";

    scene->addChild(d);
    EXPECT_EQ(title->string(), "Are you sure?");
    EXPECT_EQ(body->string(), "Your lawn is waiting.");
    // The part of the name after the [i] prefix is put between "gfx/localize/img" and the language
    // suffix, so Title becomes imgTitle_en.png. A bitmap text with the same prefix shows that part
    // as its text instead.
    EXPECT_EQ(image->imageSource().name, "gfx/localize/imgTitle_en.png");
    EXPECT_FALSE(image->imageSource().fromFrame) << "a plain file, not a sheet frame";
    EXPECT_EQ(caption->string(), "Caption");
    EXPECT_TRUE(logs.contains("title Caption"));
    EXPECT_EQ(plain->string(), "unchanged");
}

TEST_F(StateTest, TouchesDuringShowAreDroppedThenAButtonAnswersAndHides) {
    FixtureDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CanStart());
    EXPECT_TRUE(d->isPlayingAnim("show"));

    tick(kShowTicks / 2);
    tapButton(d, "btnYes");  // ends on the button during the opening animation
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(d->routed.empty()) << "the button reports to touchEvent even while it is ignored";
    EXPECT_FALSE(d->CanStart());

    tick(kShowTicks / 2);
    EXPECT_TRUE(d->CanStart());
    EXPECT_FALSE(d->isPlaying());

    tapButton(d, "btnNo");
    EXPECT_EQ(answers, std::vector<int>({0}));
    EXPECT_FALSE(d->CanStart());
    EXPECT_TRUE(d->isPlayingAnim("hide"));
    tapButton(d, "btnYes");  // a second press while it closes
    EXPECT_EQ(answers.size(), 1u);

    // One frame short of the full hide, so the next tick marks the exact frame of removal.
    tick(kHideTicks - 1);
    EXPECT_EQ(d->parent(), scene) << "still closing";
    tick(1);
    EXPECT_EQ(scene->childCount(), 0u) << "removed at the end of hide";
    // Leaving the scene and being destroyed are checked one frame apart, so the count is read
    // after a further tick.
    tick(1);
    EXPECT_EQ(FixtureDialog::destroyed, 1) << "the parent held the last reference";
}

TEST_F(StateTest, RemovedWithACallbackAndAddedAgainReplaysShow) {
    // The extra reference keeps the dialog alive once hide has taken it off the scene, so that the
    // same object can be added again.
    RefPtr<FixtureDialog> d(openDialog());
    ASSERT_TRUE(d);
    tick(kShowTicks);
    ASSERT_TRUE(d->CanStart());

    int hidden = 0;
    d->Hide([&] { ++hidden; });
    tick(kHideTicks);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(d->parent(), nullptr);

    // Entering the scene a second time must reset the started state, or the tap below would be
    // answered while show is still running.
    scene->addChild(d.get(), 10000);
    EXPECT_FALSE(d->CanStart());
    EXPECT_TRUE(d->isPlayingAnim("show"));
    tapButton(d.get(), "btnYes");
    EXPECT_TRUE(answers.empty()) << "touches are blocked again until show ends";
    tick(kShowTicks);
    EXPECT_TRUE(d->CanStart());
    tapButton(d.get(), "btnYes");
    EXPECT_EQ(answers, std::vector<int>({1}));
}

TEST_F(StateTest, KeptDialogRemovedWithCleanUpWorksWhenAddedAgain) {
    RefPtr<FixtureDialog> d(openDialog());
    ASSERT_TRUE(d);
    tick(kShowTicks);
    // Here the button's own answer closes the dialog, unlike the test above, which passes a
    // callback to Hide.
    tapButton(d.get(), "btnYes");
    tick(kHideTicks);
    ASSERT_EQ(d->parent(), nullptr);

    scene->addChild(d.get(), 10000);
    tick(kShowTicks);
    EXPECT_TRUE(d->CanStart()) << "show runs again after a clean-up removal";
    tapButton(d.get(), "btnNo");
    EXPECT_EQ(answers, std::vector<int>({1, 0}));
}

TEST_F(StateTest, HideTwiceRunsOnlyTheLastCallback) {
    RefPtr<FixtureDialog> d(openDialog());
    tick(kShowTicks);
    std::vector<std::string> calls;
    d->Hide([&] { calls.push_back("first"); });
    tick(kHideTicks / 2);
    // The second call comes 6 frames into the first hide and replaces its callback; a full 12
    // frames follow, enough for the closing to finish.
    d->Hide([&] { calls.push_back("second"); });
    tick(kHideTicks);
    EXPECT_EQ(calls, std::vector<std::string>({"second"}));
    EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(StateTest, StartAndHiddenEventsReceiveTheScreen) {
    RefPtr<FixtureDialog> d(FixtureDialog::create());
    std::vector<cState*> started, hidden;
    d->setOnStartEvent([&](cState* s) { started.push_back(s); });
    d->setOnHiddenEvent([&](cState* s) { hidden.push_back(s); });
    scene->addChild(d.get());
    tick(kShowTicks);
    EXPECT_EQ(started, std::vector<cState*>({d.get()}));
    // No callback is passed, so the removal checked below has to come from the on-hidden event.
    d->Hide(nullptr);
    tick(kHideTicks);
    EXPECT_EQ(hidden, std::vector<cState*>({d.get()}));
    EXPECT_EQ(d->parent(), nullptr) << "an on-hidden event also takes the screen off";
}

TEST_F(StateTest, TwoDialogsOfOneLayoutRunTheirOwnTimelines) {
    RefPtr<FixtureDialog> a(openDialog());
    // The second dialog starts 15 frames after the first, so when the first has played its 30
    // frames the second has played 15.
    tick(kShowTicks / 2);
    RefPtr<FixtureDialog> b(openDialog());
    tick(kShowTicks / 2);
    EXPECT_TRUE(a->CanStart());
    EXPECT_FALSE(b->CanStart()) << "b's show started later";
    a->Hide(nullptr);
    tick(kHideTicks);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), scene) << "a's hide leaves b alone";
    EXPECT_FALSE(b->CanStart());
    // The second dialog has played 15 + 12 = 27 frames by now, and these last 3 bring it to 30.
    tick(kShowTicks / 2 - kHideTicks);
    EXPECT_TRUE(b->CanStart()) << "b's show ends on its own time";
}

TEST_F(StateTest, WidgetLookupSearchesTheTreeOncePerName) {
    FixtureDialog* d = FixtureDialog::create();
    Widget* yes = d->getWidgetFromLayoutRoot("btnYes");
    ASSERT_NE(yes, nullptr);
    yes->setName("renamed");  // a second search would no longer find it
    EXPECT_EQ(d->getWidgetFromLayoutRoot("btnYes"), yes);
    EXPECT_EQ(d->getWidgetFromLayoutRoot("renamed"), yes) << "other names are searched";

    // A miss is not kept, so a widget added later under that name is found.
    EXPECT_EQ(d->getWidgetFromLayoutRoot("lbLater"), nullptr);
    engine::Panel* later = engine::Panel::create();
    later->setName("lbLater");
    d->getRootWidget()->addChild(later);
    EXPECT_EQ(d->getWidgetFromLayoutRoot("lbLater"), later);
}

TEST_F(StateTest, NullFileGivesAnEmptyLayoutThatNeverStarts) {
    // The cast gives the null its pointer type, since a bare nullptr passed through a template
    // would keep its own type.
    RefPtr<FixtureDialog> d(createWithInit<FixtureDialog>(static_cast<const char*>(nullptr)));
    ASSERT_TRUE(d);
    ASSERT_NE(d->getRootWidget(), nullptr);
    EXPECT_TRUE(d->getRootWidget()->isKind(engine::WidgetKind::Panel));
    EXPECT_EQ(d->getLayoutName(), "");
    EXPECT_EQ(d->getStartAnim(), "show");
    EXPECT_EQ(d->getHideAnim(), "hide");
    EXPECT_FALSE(d->IsAlwayLive());
    scene->addChild(d.get());
    // Four times the length of the fixture's show, so a start that was merely late would be seen.
    tick(120);
    EXPECT_FALSE(d->CanStart()) << "no show timeline, so never started";
    EXPECT_FALSE(d->isPlaying());
    d->Hide(nullptr);
    tick(120);
    EXPECT_EQ(d->parent(), scene) << "no hide timeline, so it stays attached";
}

TEST_F(StateTest, LayoutWithoutHideStaysAttachedAfterHide) {
    RefPtr<FixtureDialog> d(FixtureDialog::create("dlgNoHide.ExportJson"));
    ASSERT_TRUE(d);
    scene->addChild(d.get());
    tick(6);
    EXPECT_TRUE(d->CanStart());
    d->Hide(nullptr);
    tick(60);
    EXPECT_FALSE(d->CanStart());
    EXPECT_EQ(d->parent(), scene);
}

TEST_F(StateTest, ALayoutThatFailsToLoadGivesNoScreen) {
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"dlgMissing.ExportJson", "missing file"},
        {"dlgBroken.ExportJson", "truncated JSON"},
        {"dlgUnknownKind.ExportJson", "unknown widget kind"},
    };
    for (const Case& c : cases) {
        logs.clear();
        EXPECT_EQ(FixtureDialog::create(c.file), nullptr) << c.why;
        EXPECT_EQ(logs.errors(), 1u) << c.why << ": one error line";
        EXPECT_TRUE(logs.contains(c.file)) << c.why << ": the line names the file";
    }
    // Failed screens are freed with a delay, so a frame is run before the count of one per case is
    // read.
    tick();
    EXPECT_EQ(FixtureDialog::destroyed, 3) << "failed screens are deleted";
}
