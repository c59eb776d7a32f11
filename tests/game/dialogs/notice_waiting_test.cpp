/*
 * Covers two dialogs that differ in who ends them. The notice takes a text type and a button type,
 * ignores presses until its show timeline is done, then reports a button's code to its handler and
 * removes itself after the hide timeline. The waiting dialog has no answer to give: it loops an
 * animation and blocks touches until its owner removes it. The notice tests keep a reference in
 * held, because they look at the dialog, and often show it again, after it has left the scene.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/cDialogNotice.h"
#include "core/cDialogWaiting.h"
#include "dialog_test_env.h"
#include "engine/anim/armature.h"
#include "engine/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bitmap.h"

class NoticeDialogTest : public DialogTest {
  protected:
    void TearDown() override {
        // Fixture members are destroyed only after TearDown, so without this the notice would
        // outlive what the base class takes down.
        held.reset();
        DialogTest::TearDown();
    }
    cDialogNotice* makeNotice() {
        cDialogNotice* d = cDialogNotice::create();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        held = d;  // as the screens do: create, retain, show
        d->setHandle([this](cDialogNotice* sender, int answer) {
            answers.emplace_back(sender, answer);
            // These two are sampled inside the handler, since the order of hiding and answering
            // can no longer be told once the tap has returned.
            attachedAtAnswer = sender->parent() != nullptr;
            startedAtAnswer = sender->CanStart();
        });
        return d;
    }
    engine::Widget* button(cDialogNotice* d, const char* name) { return d->getWidgetFromLayoutRoot(name); }
    std::string content(cDialogNotice* d) {
        return d->getWidgetAs<engine::TextBitmap>("lbContent")->string();
    }

    engine::RefPtr<cDialogNotice> held;
    std::vector<std::pair<cDialogNotice*, int>> answers;
    // Both flags start as the opposite of what the test expects, so a handler that never ran
    // cannot pass.
    bool attachedAtAnswer = false;
    bool startedAtAnswer = true;
};

TEST_F(NoticeDialogTest, TheNoVideoNoticeShowsItsTextAndClosesWithItsHideTimeline) {
    cDialogNotice* d = makeNotice();
    ASSERT_NE(d, nullptr);
    d->show(scene, cDialogNotice::TYPE_NO_REWARDED_VIDEO, cDialogNotice::BUTTONS_CLOSE, 10000);
    EXPECT_EQ(d->parent(), scene);
    EXPECT_EQ(d->zOrder(), 10000);
    EXPECT_EQ(d->getType(), 21);
    EXPECT_EQ(content(d), cUtils::getText("TXT_IAP_NO_REWARD_VIDEO"));
    // The comparison above also holds when both sides get the same placeholder, so this makes sure
    // a real text was found.
    EXPECT_NE(content(d), "NOT FOUND!");
    EXPECT_TRUE(button(d, "btnClose")->isVisible());
    EXPECT_FALSE(button(d, "btnYes")->isVisible());
    EXPECT_FALSE(button(d, "btnNo")->isVisible());

    tap(centreOf(button(d, "btnClose")));
    EXPECT_TRUE(answers.empty()) << "a press during the show timeline is dropped";
    tick(kShowTicks);
    tap(centreOf(button(d, "btnClose")));
    ASSERT_EQ(answers.size(), 1u);
    // The close button answers 2. Yes and no answer 0 and 1, as the next test checks.
    EXPECT_EQ(answers[0], std::make_pair(d, 2));
    EXPECT_TRUE(attachedAtAnswer && !startedAtAnswer) << "the hide timeline starts before the handler runs";

    tap(centreOf(button(d, "btnClose")));
    EXPECT_EQ(answers.size(), 1u) << "a second press while hiding does nothing";
    tick(kHideTicks);
    EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(NoticeDialogTest, ButtonTypesChooseTheButtonsAndEachButtonItsCode) {
    cDialogNotice* d = makeNotice();
    ASSERT_NE(d, nullptr);
    const struct {
        int type;
        bool close, yes, no;
    } kTypes[] = {{0, true, false, false}, {1, false, true, true}, {2, false, false, false}};
    for (const auto& t : kTypes) {
        d->setButtonType(t.type);
        EXPECT_EQ(button(d, "btnClose")->isVisible(), t.close) << t.type;
        EXPECT_EQ(button(d, "btnYes")->isVisible(), t.yes) << t.type;
        EXPECT_EQ(button(d, "btnNo")->isVisible(), t.no) << t.type;
    }
    // The number is stored although it matches no known type, and the buttons stay as type 2, the
    // last in the loop, left them: hidden.
    d->setButtonType(7);  // changes nothing
    EXPECT_EQ(d->getButtonType(), 7);
    EXPECT_FALSE(button(d, "btnClose")->isVisible() || button(d, "btnYes")->isVisible());

    const struct {
        const char* name;
        int code;
    } kCodes[] = {{"btnYes", 0}, {"btnNo", 1}};
    for (const auto& c : kCodes) {
        answers.clear();
        // The same notice is shown once for each button, so a finished hide must leave it ready
        // for another show. Type 5 has no text of its own and gets the fallback.
        d->show(scene, 5, cDialogNotice::BUTTONS_YES_NO, 10000);
        EXPECT_EQ(content(d), "NOT FOUND!!!!!");
        tick(kShowTicks);
        tap(centreOf(button(d, c.name)));
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].second, c.code) << c.name;
        tick(kHideTicks);
        EXPECT_EQ(d->parent(), nullptr);
    }
}

TEST_F(NoticeDialogTest, ShowingOverAnotherNodeMovesTheNotice) {
    cDialogNotice* d = makeNotice();
    ASSERT_NE(d, nullptr);
    engine::Layer* first = engine::Layer::create();
    engine::Layer* second = engine::Layer::create();
    scene->addChild(first);
    scene->addChild(second);
    d->show(first, 21, 0, 10000);
    // There is no removal between the two calls, so show has to detach the notice from the first
    // layer before adding it to the second.
    d->show(second, 21, 0, 10000);
    EXPECT_EQ(d->parent(), second);
    EXPECT_EQ(first->childCount(), 0u);
    EXPECT_FALSE(logs.contains("already has a parent"));
}

TEST_F(NoticeDialogTest, WithoutButtonsOnlyTheOwnerCanRemoveIt) {
    cDialogNotice* d = makeNotice();
    ASSERT_NE(d, nullptr);
    d->enable(scene, true, 21, cDialogNotice::BUTTONS_NONE, 10000);
    // Once the show timeline is over, an early press can no longer explain why the taps go
    // unanswered: what is tested is that hidden buttons take no touch.
    tick(kShowTicks);
    for (const char* name : {"btnClose", "btnYes", "btnNo"}) tap(centreOf(button(d, name)));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(d->parent(), scene);

    d->enable(scene, false, 21, cDialogNotice::BUTTONS_NONE, 10000);
    EXPECT_EQ(d->parent(), nullptr) << "at once, without the hide timeline";

    d->show(scene, 21, cDialogNotice::BUTTONS_NONE);
    // No tick passes after show, so the back key has to work during the show timeline and remove
    // the notice at once.
    d->onKeyReleased(engine::kKeyBack);
    EXPECT_EQ(d->parent(), nullptr) << "the back key closes it too";
}

TEST_F(NoticeDialogTest, CloseWithoutAHandlerHidesAndRemovesItAndCallsNothing) {
    cDialogNotice* d = makeNotice();
    ASSERT_NE(d, nullptr);
    // Replaces the handler set by makeNotice. The close button must still run the hide timeline
    // and the removal when there is nobody to tell.
    d->setHandle(nullptr);
    d->show(scene, 21, 0, 10000);
    tick(kShowTicks);
    tap(centreOf(button(d, "btnClose")));
    tick(kHideTicks);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(DialogTest, TheWaitingDialogLoopsItsLoadingBarAndKeepsTouchesFromTheScreen) {
    int belowTaps = 0;
    addScreenBelow(scene, &belowTaps);

    cDialogWaiting* waiting = cDialogWaiting::create();
    ASSERT_NE(waiting, nullptr);
    // The bar is checked before the dialog joins the scene, so create must already have loaded and
    // placed it.
    engine::Armature* bar = waiting->getLoadingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), waiting->getRootWidget());
    EXPECT_EQ(bar->zOrder(), cDialogWaiting::ANIM_Z_ORDER);
    EXPECT_EQ(bar->position(), engine::Vec2(400, 240));
    EXPECT_EQ(bar->anchor(), engine::Vec2(0.5f, 0.5f));

    scene->addChild(waiting, 10000);
    // 120 ticks are two seconds, long after the show timeline, and the movement must still be
    // running.
    tick(120);
    EXPECT_EQ(bar->animation().currentMovementIndex(), cDialogWaiting::ANIM_MOVEMENT);
    EXPECT_TRUE(bar->animation().isPlaying()) << "the waiting movement loops for as long as the dialog is up";

    tap(engine::Vec2(400, 240));
    tap(engine::Vec2(10, 470));
    EXPECT_EQ(belowTaps, 0) << "modal while attached";

    // Removal takes effect at once and the touches come back on the next tap. Nothing here holds
    // the dialog any longer, so the pointer is not used again.
    waiting->removeFromParent();
    tap(engine::Vec2(400, 240));
    EXPECT_EQ(belowTaps, 1);
}

// Replaces the search paths after the base set-up has run, so that these are the ones in force
// when the dialog loads.
class MissingArtTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Only the layouts, no animation: as before the art is generated.
        engine::FileUtils::instance().setSearchPaths({std::string(LAWN_SOURCE_DIR) + "/res"});
    }
};

TEST_F(MissingArtTest, TheWaitingDialogWaitsWithoutItsAnimationWhenTheFileIsMissing) {
    cDialogWaiting* waiting = cDialogWaiting::create();
    ASSERT_NE(waiting, nullptr);
    // A missing animation is logged and leaves a null bar, but create still succeeds, so users of
    // getLoadingBar must check for null.
    EXPECT_EQ(waiting->getLoadingBar(), nullptr);
    EXPECT_TRUE(logs.contains("anim_loading_bar"));
    scene->addChild(waiting, 10000);
    tick(kShowTicks);
    // The dialog becomes ready through its show timeline alone and does not depend on the
    // animation.
    EXPECT_TRUE(waiting->CanStart());
}
