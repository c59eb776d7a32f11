/*
 * Checks the dialogs that offer the player something and report the choice as a number. The rating
 * and fan page dialogs share one routine, which shows the dialog, presses a button before, during
 * and after the moment it may answer, and waits for the removal. The free coin dialog differs: its
 * play button answers and asks for the store page but leaves the dialog open, and only its close
 * button ends it. Handlers write into a list, so extra answers show up as well as missing ones.
 */
#include <string>
#include <vector>

#include "core/cDialogFanpage.h"
#include "core/cDialogFreeCoin.h"
#include "core/cDialogRating.h"
#include "dialog_test_env.h"

namespace {

struct AnswerCase {
    const char* button;
    // The whole list expected from one showing; an empty list means that no handler may be called.
    std::vector<int> answers;
};

const AnswerCase kRatingAnswers[] = {{"btnRating", {0}}, {"btnLater", {1}}};

}  // namespace

class OfferDialogTest : public DialogTest {
  protected:
    // Works for any dialog with show, parent and getWidgetFromLayoutRoot. The caller must hold a
    // reference, because the dialog is read after it has left the scene.
    template <class Dialog>
    void answerAndClose(Dialog* d, const AnswerCase& c) {
        SCOPED_TRACE(c.button);
        answers.clear();
        d->show(scene);
        EXPECT_EQ(d->parent(), scene);
        tap(centreOf(d->getWidgetFromLayoutRoot(c.button)));
        EXPECT_TRUE(answers.empty()) << "nothing during the show timeline";
        tick(kShowTicks);
        tap(centreOf(d->getWidgetFromLayoutRoot(c.button)));
        EXPECT_EQ(answers, c.answers);
        tap(centreOf(d->getWidgetFromLayoutRoot(c.button)));
        EXPECT_EQ(answers, c.answers) << "one answer per showing";
        tick(kHideTicks);
        EXPECT_EQ(d->parent(), nullptr) << "the hide timeline takes it away";
    }

    std::vector<int> answers;
};

TEST_F(OfferDialogTest, TheRatingDialogAnswersAndClosesOnEitherButton) {
    engine::RefPtr<cDialogRating> rating(cDialogRating::create());  // kept by the level
    ASSERT_TRUE(rating);
    rating->setHandle([this](int a) { answers.push_back(a); });
    for (const AnswerCase& c : kRatingAnswers) answerAndClose(rating.get(), c);

    // Without a handler the button must still close the dialog, so only the expected answers
    // change.
    rating->setHandle(nullptr);
    answerAndClose(rating.get(), AnswerCase{"btnLater", {}});
}

TEST_F(OfferDialogTest, TheFanPageSingletonIsKeptAcrossShowingsUntilDestroyed) {
    cDialogFanpage* fanpage = cDialogFanpage::getInstance();
    ASSERT_NE(fanpage, nullptr);
    EXPECT_EQ(cDialogFanpage::getInstance(), fanpage);
    fanpage->setHandle([this](int a) { answers.push_back(a); });
    for (const AnswerCase& c : kRatingAnswers) answerAndClose(fanpage, c);
    EXPECT_EQ(cDialogFanpage::getInstance(), fanpage) << "the same dialog, shown again after its removal";

    fanpage->show(scene);
    cDialogFanpage::destroyInstance();
    // Nothing else was added to this scene, so a count of 0 means the dialog is gone although its
    // hide timeline never ran.
    EXPECT_EQ(scene->childCount(), 0u) << "destroying takes it off its parent";
    cDialogFanpage::destroyInstance();  // nothing left: nothing happens
    EXPECT_NE(cDialogFanpage::getInstance(), nullptr) << "a new one on the next use";
}

TEST_F(OfferDialogTest, PlayNowAsksForTheStorePageEachTimeAndLeavesTheFreeCoinDialogOpen) {
    cDialogFreeCoin* d = cDialogFreeCoin::create();
    ASSERT_NE(d, nullptr);
    engine::RefPtr<cDialogFreeCoin> kept(d);  // the menu keeps it
    std::vector<std::pair<cDialogFreeCoin*, int>> got;
    d->setHandle([&](cDialogFreeCoin* sender, int a) { got.emplace_back(sender, a); });
    scene->addChild(d, 10000);
    tick(kShowTicks);

    const std::string url = cDialogFreeCoin::getStoreUrl();
    EXPECT_EQ(url, "https://store.example.test/app?id=example.promoted.game");
    tap(centreOf(d->getWidgetFromLayoutRoot("btnPlayNow")));
    tap(centreOf(d->getWidgetFromLayoutRoot("btnPlayNow")));
    EXPECT_EQ(got, (std::vector<std::pair<cDialogFreeCoin*, int>>{{d, 1}, {d, 1}}));
    EXPECT_EQ(logs.count("open store page " + url), 2u);
    EXPECT_EQ(d->parent(), scene);
    // Still ready for presses, which shows that no hide timeline was started by the two taps.
    EXPECT_TRUE(d->CanStart());

    tap(centreOf(d->getWidgetFromLayoutRoot("btnClose")));
    EXPECT_EQ(got.back(), std::make_pair(d, 0));
    tick(kHideTicks);
    EXPECT_EQ(d->parent(), nullptr);
    // Locals are destroyed in reverse order, so got would go before kept. Letting go of the dialog
    // here ends this test's hold on it, and on a handler that refers to got, while got still
    // exists.
    kept.reset();
}
