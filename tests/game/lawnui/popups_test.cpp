// The lawn's confirm bubble and the bomb's level-up button: their layouts,
// when they take touches, what they answer, and how they show again.

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/image_source.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "layout_check.h"
#include "popup_env.h"

namespace {

using engine::ImageSource;
using K = engine::WidgetKind;

// --- layouts --------------------------------------------------------------------------

TEST_F(PopupTest, TheBubblesLayoutCoversTheScreenToCatchTouchesOffItsButton) {
    // The bubble's tests look these widgets up by name, so renaming one in the layout breaks them
    // as well as this check.
    checkDialogLayout(cButtonConfirm::LAYOUT, {{"confirmLayout", K::Panel},
                                               {"btnConfirm", K::Button},
                                               {"arrowLeft", K::ImageView},
                                               {"arrowTop", K::ImageView}});
    EXPECT_EQ(logs.errors(), 0u);
}

// The button stands beside the bomb's card while the player plants: the
// lawn and the other cards must keep their touches.
TEST_F(PopupTest, TheLevelUpLayoutHoldsItsButtonAndPriceAndTakesNoOtherTouch) {
    const std::string file = cButtonLevelUp::LAYOUT;
    // The file is loaded with the publish/ prefix, but its timelines are looked up below by the
    // bare name. The RefPtr keeps the root alive, as it has no parent here.
    engine::RefPtr<engine::Widget> root(engine::LayoutReader::loadWidget("publish/" + file));
    ASSERT_TRUE(root);
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "show"));
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "hide"));
    EXPECT_FALSE(root->isTouchEnabled());
    engine::Widget* button = engine::findWidgetByName(root.get(), "btnLevelUp");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind(), K::Button);
    EXPECT_GE(button->size().width, 44.f) << "big enough for a finger";
    EXPECT_GE(button->size().height, 44.f);
    engine::Widget* cost = engine::findWidgetByName(root.get(), "lbCost");
    ASSERT_NE(cost, nullptr);
    // OffersTheBombsUpgradeAtItsPrice casts this widget to TextBitmap without a check, so its kind
    // matters.
    EXPECT_EQ(cost->kind(), K::TextBitmap);
    EXPECT_EQ(logs.errors(), 0u);
}

// --- the confirm bubble -----------------------------------------------------------------------

class Bubble : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        bubble = cButtonConfirm::create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // bubble.
        ASSERT_NE(bubble, nullptr);
        kept = bubble;  // the level keeps it between showings
        bubble->setHandle([this](int code) {
            answers.push_back(code);
            // Read inside the handler, because the owner needs the value at the moment of the
            // answer. The starting -1 tells a handler that never ran from one that read 2.
            dataInHandler = bubble->getData();
        });
    }
    void TearDown() override {
        // Let go before the base fixture is torn down, so that the bubble does not outlive the
        // level it was shown on.
        kept.reset();
        PopupTest::TearDown();
    }
    void showAt(int x, int y) { bubble->show(level, x, y); }

    cButtonConfirm* bubble = nullptr;
    // Holds the bubble while it has no parent, before its first showing and after a hide. The
    // tests still read bubble->parent() then.
    engine::RefPtr<cButtonConfirm> kept;
    int dataInHandler = -1;
};

TEST_F(Bubble, ItsButtonConfirmsOnceShownAndTheBubbleHides) {
    bubble->setData(2);
    showAt(300, 200);
    showFully();
    tapOn(bubble, "btnConfirm");
    // Comparing the whole vector checks the code and also that it came only once.
    EXPECT_EQ(answers, std::vector<int>{cButtonConfirm::ANSWER_CONFIRM});
    EXPECT_EQ(dataInHandler, 2) << "the owner reads its value back in the handler";
    // The bubble stops being ready as soon as it has answered, while it leaves its parent only
    // when the hide has played out.
    EXPECT_FALSE(bubble->CanStart());
    hideFully();
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Bubble, ItsButtonDoesNothingWhileTheBubbleOpens) {
    showAt(300, 200);
    // Two ticks are well short of the 12 the show takes, so the button is there to be tapped but
    // not yet live.
    tick(2);
    tapOn(bubble, "btnConfirm");
    EXPECT_TRUE(answers.empty());
    showFully();
    // The early tap is dropped, not kept for later: once open, the bubble has not started to hide.
    EXPECT_EQ(bubble->parent(), level) << "still shown";
    EXPECT_TRUE(bubble->CanStart());
}

struct OutsideCase {
    const char* why;
    int ticksBeforeTouch;
};

void PrintTo(const OutsideCase& c, std::ostream* out) {
    *out << c.why;
}

class BubbleOutside : public Bubble, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(BubbleOutside, ATouchOffTheButtonCancelsAndHides) {
    // Added before the bubble, so it lies below it and would count a tap that the bubble let
    // through.
    addScreenBelow();
    showAt(300, 200);
    tick(GetParam().ticksBeforeTouch);
    tap(engine::Vec2(700, 60));
    EXPECT_EQ(answers, std::vector<int>{cButtonConfirm::ANSWER_CANCEL});
    EXPECT_EQ(tapsBelow, 0) << "the bubble keeps the touch from the screen below";
    hideFully();
    EXPECT_EQ(bubble->parent(), nullptr);
}

// The show lasts 12 ticks: 0 and 5 fall within it and 20 is past its end. Cancelling works in all
// three, unlike confirming, which has to wait for the show.
INSTANTIATE_TEST_SUITE_P(When, BubbleOutside,
                         ::testing::Values(OutsideCase{"as it starts to open", 0},
                                           OutsideCase{"while it opens", 5},
                                           OutsideCase{"once it is open", 20}));

TEST_F(Bubble, ATouchOnItsPanelBesideTheButtonCancelsToo) {
    showAt(300, 200);
    showFully();
    engine::Widget* panel = widget(bubble, "confirmLayout");
    // The point is given in the panel's own space, near its corner, and converted, so it stays on
    // the panel wherever the bubble is shown.
    tap(panel->toWorldSpace(engine::Vec2(6, 6)));
    EXPECT_EQ(answers, std::vector<int>{cButtonConfirm::ANSWER_CANCEL});
}

TEST_F(Bubble, ABubbleOnItsWayOutAnswersNothingMore) {
    showAt(300, 200);
    showFully();
    tap(engine::Vec2(700, 60));
    // Three ticks into the 10 of the hide, the bubble is still on the level and can be tapped, but
    // its one answer has been given.
    tick(3);
    tap(engine::Vec2(700, 60));
    tapOn(bubble, "btnConfirm");
    EXPECT_EQ(answers, std::vector<int>{cButtonConfirm::ANSWER_CANCEL});
}

TEST_F(Bubble, AnAnswerWithoutAHandlerOnlyHides) {
    // Both ways out are tried without a handler: the button once the bubble is open, then a touch
    // outside as soon as it is shown again.
    bubble->setHandle(nullptr);
    showAt(300, 200);
    showFully();
    tapOn(bubble, "btnConfirm");
    hideFully();
    EXPECT_EQ(bubble->parent(), nullptr);
    showAt(300, 200);
    tap(engine::Vec2(700, 60));
    hideFully();
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(Bubble, StandsWhereItIsShownAndAgainAfterItHid) {
    showAt(300, 200);
    showFully();
    // The show point goes to the panel, not to the bubble node, which has to keep covering the
    // screen.
    EXPECT_EQ(widget(bubble, "confirmLayout")->position(), engine::Vec2(300, 200));
    tap(engine::Vec2(700, 60));
    hideFully();

    showAt(420, 150);
    tick(2);
    // The first showing ran to its end, but that must not leave the button live: this tap, two
    // ticks into the second, adds no answer to the earlier cancel.
    tapOn(bubble, "btnConfirm");
    EXPECT_EQ(answers, std::vector<int>{cButtonConfirm::ANSWER_CANCEL}) << "waits for its show again";
    showFully();
    EXPECT_EQ(widget(bubble, "confirmLayout")->position(), engine::Vec2(420, 150));
    tapOn(bubble, "btnConfirm");
    EXPECT_EQ(answers, (std::vector<int>{cButtonConfirm::ANSWER_CANCEL, cButtonConfirm::ANSWER_CONFIRM}));
}

TEST_F(Bubble, WithoutAParentItIsNotShownAndAShownOneStaysWhereItIs) {
    bubble->show(nullptr, 300, 200);
    EXPECT_EQ(bubble->parent(), nullptr);
    showAt(300, 200);
    // A second show of a shown bubble is ignored whole, so the panel stays at (300, 200) and does
    // not jump to (500, 100).
    bubble->show(level, 500, 100);
    EXPECT_EQ(widget(bubble, "confirmLayout")->position(), engine::Vec2(300, 200));
}

TEST_F(Bubble, TellsTheLawnWhenATouchIsOnItsButton) {
    // The point is the button's own centre, so the false answer can come only from the bubble not
    // being shown.
    const engine::Vec2 onButton = centreOf(widget(bubble, "btnConfirm"));
    EXPECT_FALSE(bubble->isButtonTouched(onButton)) << "not shown";
    showAt(300, 200);
    showFully();
    // Read again, because showing the bubble has moved the panel and its button with it.
    const engine::Vec2 shownButton = centreOf(widget(bubble, "btnConfirm"));
    EXPECT_TRUE(bubble->isButtonTouched(shownButton));
    EXPECT_FALSE(bubble->isButtonTouched(engine::Vec2(700, 60)));
}

struct OrientCase {
    // An empty list tests the orientation the bubble is created with.
    std::vector<int> orients;  // set in turn
    bool left, top;
    const char* arrowAt;  // whose position the arrow position is
};

void PrintTo(const OrientCase& c, std::ostream* out) {
    for (int o : c.orients) *out << o << " ";
}

class BubbleOrient : public Bubble, public ::testing::WithParamInterface<OrientCase> {};

TEST_P(BubbleOrient, ShowsOnlyTheArrowItIsPointedWith) {
    const OrientCase& c = GetParam();
    for (int orient : c.orients) bubble->setOrient(orient);
    EXPECT_EQ(isShown(bubble, "arrowLeft"), c.left);
    EXPECT_EQ(isShown(bubble, "arrowTop"), c.top);
    EXPECT_EQ(bubble->getArrowPos(), widget(bubble, c.arrowAt)->position());
}

// 0 points with the left arrow and 1 with the top one. Other values hide both but leave the arrow
// position where the last valid one put it: after 1 then 7 no arrow shows, yet getArrowPos still
// gives the top arrow's place.
INSTANTIATE_TEST_SUITE_P(Orients, BubbleOrient,
                         ::testing::Values(OrientCase{{}, true, false, "arrowLeft"},
                                           OrientCase{{0}, true, false, "arrowLeft"},
                                           OrientCase{{1}, false, true, "arrowTop"},
                                           OrientCase{{1, 0}, true, false, "arrowLeft"},
                                           OrientCase{{1, 7}, false, false, "arrowTop"},
                                           OrientCase{{0, -1}, false, false, "arrowLeft"}));

// --- the level-up button ------------------------------------------------------------------

class LevelUp : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        button = cButtonLevelUp::create();
        ASSERT_NE(button, nullptr);
        kept = button;
        button->setHandle([this](int code) { answers.push_back(code); });
    }
    void TearDown() override {
        kept.reset();
        PopupTest::TearDown();
    }
    engine::Button* levelUpButton() { return static_cast<engine::Button*>(widget(button, "btnLevelUp")); }
    // Normal and pressed share one picture, so a finger on the button does not change its look;
    // only arming does. No disabled picture is set.
    void expectImages(const char* frame) {
        EXPECT_EQ(levelUpButton()->normalImage(), ImageSource::frame(frame));
        EXPECT_EQ(levelUpButton()->pressedImage(), ImageSource::frame(frame));
        EXPECT_TRUE(levelUpButton()->disabledImage().empty());
    }

    cButtonLevelUp* button = nullptr;
    engine::RefPtr<cButtonLevelUp> kept;
};

TEST_F(LevelUp, OffersTheBombsUpgradeAtItsPrice) {
    button->show(level, 150, 300);
    // Here the popup node itself moves to the show point, unlike the bubble, which moves its
    // panel.
    EXPECT_EQ(button->position(), engine::Vec2(150, 300));
    expectImages(cButtonLevelUp::IMAGE_OFFER);
    auto* cost = static_cast<engine::TextBitmap*>(widget(button, "lbCost"));
    EXPECT_EQ(cost->string(), "300");
    EXPECT_FALSE(button->isArmed());
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(LevelUp, TheFirstTapArmsAndTheSecondBuysAndHides) {
    button->show(level, 150, 300);
    showFully();
    tapOn(button, "btnLevelUp");
    EXPECT_TRUE(answers.empty()) << "nothing is bought on the first tap";
    EXPECT_TRUE(button->isArmed());
    expectImages(cButtonLevelUp::IMAGE_CONFIRM);

    // No ticks are needed between the taps: arming takes effect at once, and the same button then
    // buys.
    tapOn(button, "btnLevelUp");
    EXPECT_EQ(answers, std::vector<int>{cButtonLevelUp::ANSWER_BUY});
    hideFully();
    EXPECT_EQ(button->parent(), nullptr);
}

TEST_F(LevelUp, TapsWhileItOpensAreDropped) {
    button->show(level, 150, 300);
    tick(2);
    // A dropped tap must not count as the first of the two. Both taps after the show are still
    // needed, and together they give exactly one purchase.
    tapOn(button, "btnLevelUp");
    EXPECT_FALSE(button->isArmed());
    showFully();
    tapOn(button, "btnLevelUp");
    tapOn(button, "btnLevelUp");
    EXPECT_EQ(answers, std::vector<int>{cButtonLevelUp::ANSWER_BUY});
}

TEST_F(LevelUp, EveryShowingStartsUnarmed) {
    button->show(level, 150, 300);
    showFully();
    tapOn(button, "btnLevelUp");
    ASSERT_TRUE(button->isArmed());
    // Hiding from outside gives no answer, which the empty answers further down confirm.
    button->Hide();  // the bomb card touched again
    hideFully();
    ASSERT_EQ(button->parent(), nullptr);

    button->show(level, 150, 300);
    // Checked before any tick, so the armed state must be cleared by the time show returns, not at
    // the end of its timeline.
    EXPECT_FALSE(button->isArmed());
    expectImages(cButtonLevelUp::IMAGE_OFFER);
    showFully();
    tapOn(button, "btnLevelUp");
    EXPECT_TRUE(answers.empty()) << "two taps again";
    tapOn(button, "btnLevelUp");
    EXPECT_EQ(answers, std::vector<int>{cButtonLevelUp::ANSWER_BUY});
}

TEST_F(LevelUp, LeavesTheScreenBelowItsTouches) {
    addScreenBelow();
    button->show(level, 150, 300);
    showFully();
    // Well away from the button at (150, 300). The same kind of touch would cancel the bubble;
    // here it reaches the screen below and neither arms nor hides the button.
    tap(engine::Vec2(600, 100));
    EXPECT_EQ(tapsBelow, 1);
    EXPECT_FALSE(button->isArmed());
    EXPECT_EQ(button->parent(), level);
}

TEST_F(LevelUp, WithoutAParentItIsNotShownAndAShownOneStaysWhereItIs) {
    button->show(nullptr, 150, 300);
    EXPECT_EQ(button->parent(), nullptr);
    button->show(level, 150, 300);
    // Ignored while the button is shown, as with the bubble: moving it takes a hide first.
    button->show(level, 400, 100);
    EXPECT_EQ(button->position(), engine::Vec2(150, 300));
}

}  // namespace
