/*
 * Checks the confirm dialog by choosing each preset, reading the labels and buttons it shows, and
 * tapping the buttons with simulated touches. The dialog is created once, attached hidden and
 * reused: choosing a preset fills it, making it visible opens it, and an answer hides it while it
 * stays in the scene. Answers reach the fixture's vector through the handler set in attach().
 * Touches count only once the show timeline has finished, so tests tick through it before tapping.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "core/cDialogConfirm.h"
#include "dialog_test_env.h"
#include "engine/bitmap_label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bitmap.h"

namespace {

// A text of the table filled the way printf would fill it.
template <class... Args>
std::string printed(const char* key, Args... args) {
    // The table text itself is the format string, so the arguments must match its placeholders in
    // number and type. Anything beyond 1023 characters would be cut off.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, cUtils::getText(key), args...);
    return buffer;
}

// The two button sets a preset can show: a yes/no pair, or a single close button.
enum class Buttons { YesNo, Close };

struct PresetCase {
    int type;
    Buttons buttons;
    // One line: its text. Two lines: upper and lower. Neither: the text is kept.
    std::string line;
    // A non-empty upper text is what marks a case as two-line; the test then ignores the single
    // line.
    std::string upper;
    std::string lower;
};

// Put in the label before each preset, so a preset without a text of its own can be recognised by
// this string surviving.
constexpr const char* kKept = "text from before";
constexpr int kRank = 2;  // rewarded 4000
constexpr int kLevelMustUnlock = 7;
// In milliseconds. The extra 500 must vanish when whole seconds are taken: 90,500 / 1000 gives 90.
// It also leaves slack before the count would fall to 89.
constexpr int64_t kDeadlineAhead = 90'500;  // 90 whole seconds, 180 coins

// A function rather than a constant table, because the texts are looked up when it is called. The
// last two rows, 99 and -1, are numbers with no preset of their own: they are expected to fall
// back to the close button and keep the text.
std::vector<PresetCase> presetCases() {
    const std::string kept = kKept;
    return {
        {0, Buttons::YesNo, printed("TXT_CONFIRM_RESET_LEADERBOARD", 4000), "", ""},
        {1, Buttons::YesNo, cUtils::getText("TXT_UPDATE_NEW_VERSION"), "", ""},
        {2, Buttons::Close, cUtils::getText("TXT_INFO_UNLOCK_PUZZLE"), "", ""},
        {3, Buttons::Close, "", cUtils::getText("TXT_MUST_UNLOCK_PUZZLE"),
         cUtils::getText("TXT_MUST_UNLOCK_PUZZLE_DESC")},
        {4, Buttons::Close, printed("TXT_UNLOCK_LV_PUZZLE", kLevelMustUnlock), "", ""},
        {5, Buttons::YesNo, cUtils::getText("TXT_CONFIRM_RESET_DATA"), "", ""},
        {6, Buttons::Close, cUtils::getText("TXT_RESET_INFO"), "", ""},
        {7, Buttons::Close, kept, "", ""},
        {8, Buttons::Close, kept, "", ""},
        {9, Buttons::Close, cUtils::getText("TXT_REWARD_FAIL"), "", ""},
        {10, Buttons::Close, kept, "", ""},
        {11, Buttons::Close, kept, "", ""},
        {12, Buttons::Close, cUtils::getText("TXT_REWARD_CONNECT"), "", ""},
        // Shown unfilled: the caller replaces it with the filled text.
        {13, Buttons::Close, cUtils::getText("TXT_RESTORE_SUCCESS"), "", ""},
        {14, Buttons::Close, printed("TXT_LABORATORY_TUTORIALS", kLevelMustUnlock), "", ""},
        {15, Buttons::Close, "", cUtils::getText("TXT_MUST_UNLOCK_ENDLESS"),
         cUtils::getText("TXT_MUST_UNLOCK_ENDLESS_DESC")},
        {16, Buttons::YesNo, printed("TXT_CONTINUE_DESC", 90LL, 180LL), "", ""},
        {17, Buttons::YesNo, cUtils::getText("TXT_RESET_ENDLESS"), "", ""},
        {18, Buttons::YesNo, cUtils::getText("TXT_QUIT_ENDLESS"), "", ""},
        {19, Buttons::YesNo, cUtils::getText("TXT_QUIT_GAME_PLAY"), "", ""},
        {20, Buttons::Close, cUtils::getText("TXT_THANK_RATE"), "", ""},
        {21, Buttons::Close, cUtils::getText("TXT_THANK_LIKE"), "", ""},
        {22, Buttons::YesNo, cUtils::getText("TXT_ADCOLONY_CONFIRM"), "", ""},
        {23, Buttons::Close, kept, "", ""},
        {24, Buttons::YesNo, "", cUtils::getText("TXT_ASKING_RATING_TOP"),
         cUtils::getText("TXT_ASKING_RATING_BOTTOM")},
        {25, Buttons::YesNo, printed("TXT_NO_ENOUGH_COINS", 125), "", ""},
        {26, Buttons::YesNo, printed("TXT_BUY_LIFE_CONFIRMATION", 125), "", ""},
        {27, Buttons::Close, printed("TXT_NO_ENOUGH_LIVES", 125), "", ""},
        {28, Buttons::Close, cUtils::getText("TXT_MAX_LIVES"), "", ""},
        {99, Buttons::Close, kept, "", ""},
        {-1, Buttons::Close, kept, "", ""},
    };
}

}  // namespace

class ConfirmDialogTest : public DialogTest {
  protected:
    // Created once, attached invisible over the scene, as the screens keep it.
    cDialogConfirm* attach(int z = 10000) {
        // ASSERT macros cannot be used in a function that returns a value, so a failed creation is
        // recorded here and null is returned; each caller then stops with its own ASSERT_NE.
        cDialogConfirm* d = cDialogConfirm::create();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        d->setVisible(false);
        d->setHandle([this](int answer) { answers.push_back(answer); });
        scene->addChild(d, z);
        // Runs the show timeline to its end while the dialog is hidden, so the first real question
        // can be answered without a wait.
        tick(kShowTicks);
        return d;
    }
    engine::TextBitmap* label(cDialogConfirm* d, const char* name) {
        return d->getWidgetAs<engine::TextBitmap>(name);
    }
    engine::Widget* button(cDialogConfirm* d, const char* name) { return d->getWidgetFromLayoutRoot(name); }

    std::vector<int> answers;
};

TEST_F(ConfirmDialogTest, EveryPresetShowsItsTextAndButtonsAndEachShownButtonReportsItsCode) {
    cUserProfiles::getInstance()->setRank(kRank);
    // Preset 16 derives its seconds and coins from this deadline, so it has to be set before the
    // loop selects that preset.
    m_lastTimeEndless = kNow + kDeadlineAhead;
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    // Presets 4 and 14 print this level when they are chosen, so setting it later would leave the
    // old number in the text.
    d->setLevelMustUnlock(kLevelMustUnlock);
    ASSERT_TRUE(d->CanStart()) << "the show timeline plays while the dialog is invisible";

    struct ButtonCode {
        const char* name;
        int code;
    };
    const ButtonCode kButtons[] = {{"btnYes", 1}, {"btnNo", 2}, {"btnClose", 0}};

    for (const PresetCase& c : presetCases()) {
        SCOPED_TRACE("preset " + std::to_string(c.type));
        // The order matters: preset 19 writes its own text, so the marker text has to follow it
        // and come before the preset under test. Otherwise a two-line preset or its texts could
        // leak into the next round.
        d->setTypeDialog(19);  // any preset that leaves the one-line form
        d->setText(kKept);
        d->setTypeDialog(c.type);
        EXPECT_EQ(d->getType(), c.type);
        EXPECT_FALSE(d->isVisible()) << "choosing a preset does not show the dialog";

        const bool twoLines = !c.upper.empty();
        EXPECT_EQ(label(d, "lbContent")->isVisible(), !twoLines);
        EXPECT_EQ(label(d, "lbContent_2")->isVisible(), twoLines);
        EXPECT_EQ(label(d, "lbContent_3")->isVisible(), twoLines);
        if (twoLines) {
            EXPECT_EQ(label(d, "lbContent_2")->string(), c.upper);
            EXPECT_EQ(label(d, "lbContent_3")->string(), c.lower);
        } else {
            EXPECT_EQ(label(d, "lbContent")->string(), c.line);
        }
        // Expected and shown texts come from the same table, so a missing key could match on both
        // sides; this catches that.
        EXPECT_NE(label(d, twoLines ? "lbContent_2" : "lbContent")->string(), "NOT FOUND!");

        const bool yesNo = c.buttons == Buttons::YesNo;
        for (const ButtonCode& b : kButtons) {
            SCOPED_TRACE(b.name);
            // For btnClose the left side is true, so it is shown when yesNo is false; for btnYes
            // and btnNo it is false, so they are shown when yesNo is true.
            const bool shown = (std::string(b.name) == "btnClose") != yesNo;
            EXPECT_EQ(button(d, b.name)->isVisible(), shown);
            answers.clear();
            // Shown again for every button, because an accepted answer in the previous round hid
            // the dialog.
            d->setVisible(true);
            // Hidden buttons are tapped as well, at the place they would occupy, to show that they
            // neither answer nor close the dialog.
            tap(centreOf(button(d, b.name)));
            if (shown) {
                EXPECT_EQ(answers, std::vector<int>{b.code});
                EXPECT_FALSE(d->isVisible());
                EXPECT_EQ(d->parent(), scene) << "an answer leaves the dialog attached for reuse";
            } else {
                EXPECT_TRUE(answers.empty()) << "a hidden button takes no touch";
                EXPECT_TRUE(d->isVisible());
            }
            d->setVisible(false);
        }
    }
}

TEST_F(ConfirmDialogTest, AnInvisibleDialogTakesNoTouchesAndAVisibleOneKeepsThemFromTheScreen) {
    int belowTaps = 0;
    addScreenBelow(scene, &belowTaps);
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    d->setTypeDialog(19);

    tap(centreOf(button(d, "btnYes")));
    EXPECT_TRUE(answers.empty());
    // This one tap is the baseline: the count must still be 1 after both taps on the visible
    // dialog.
    EXPECT_EQ(belowTaps, 1) << "the invisible dialog lets the screen have its touches";

    d->setVisible(true);
    tap(engine::Vec2(20, 20));  // on the dimmed screen, off the box
    tap(centreOf(button(d, "btnNo")));
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_EQ(belowTaps, 1) << "while shown, the dialog is modal";
}

TEST_F(ConfirmDialogTest, AnswersWaitForTheShowTimelineOnlyOnce) {
    cDialogConfirm* d = cDialogConfirm::create();
    ASSERT_NE(d, nullptr);
    d->setHandle([this](int answer) { answers.push_back(answer); });
    d->setTypeDialog(2);
    scene->addChild(d, 10000);
    // Only half of the timeline has played, so the tap below arrives too early and must be
    // dropped, not remembered for later.
    tick(kShowTicks / 2);
    tap(centreOf(button(d, "btnClose")));
    EXPECT_TRUE(answers.empty()) << "no answer during the entry animation";
    EXPECT_TRUE(d->isVisible());

    tick(kShowTicks / 2);
    tap(centreOf(button(d, "btnClose")));
    EXPECT_EQ(answers, std::vector<int>{0});

    // The next question is answered at once: the dialog never left.
    d->setTypeDialog(17);
    // No ticks come between this and the tap, so an answer here proves that the timeline is not
    // played again on reuse.
    d->setVisible(true);
    tap(centreOf(button(d, "btnYes")));
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

TEST_F(ConfirmDialogTest, FormsSwitchBackAndForthAndATextlessPresetKeepsTheLastText) {
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    d->setTypeDialog(19);
    // From one line with yes/no to two lines with close, then back again: each preset has to hide
    // what the other form showed as well as show its own parts.
    d->setTypeDialog(3);
    EXPECT_FALSE(label(d, "lbContent")->isVisible());
    EXPECT_TRUE(label(d, "lbContent_2")->isVisible());
    EXPECT_TRUE(button(d, "btnClose")->isVisible());
    EXPECT_FALSE(button(d, "btnYes")->isVisible());

    d->setTypeDialog(19);
    EXPECT_TRUE(label(d, "lbContent")->isVisible());
    EXPECT_FALSE(label(d, "lbContent_2")->isVisible());
    EXPECT_FALSE(label(d, "lbContent_3")->isVisible());
    EXPECT_EQ(label(d, "lbContent")->string(), cUtils::getText("TXT_QUIT_GAME_PLAY"));
    EXPECT_TRUE(button(d, "btnYes")->isVisible() && button(d, "btnNo")->isVisible());
    EXPECT_FALSE(button(d, "btnClose")->isVisible());

    d->setTypeDialog(9);
    // Preset 8 has no text, so the label must still hold what preset 9 wrote.
    d->setTypeDialog(8);
    EXPECT_EQ(label(d, "lbContent")->string(), cUtils::getText("TXT_REWARD_FAIL"));
}

// Ranks 1, 2 and 3 have their own rewards, 4 to 100 are expected to share 2000 (both ends are
// tried) and 101 drops to 1000. Zero and negative ranks also give 2000.
TEST_F(ConfirmDialogTest, TheLeaderboardRewardFollowsTheRankAskedAtEveryCall) {
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    const struct {
        int rank;
        int reward;
    } kCases[] = {{1, 5000},   {2, 4000},   {3, 3000}, {4, 2000},
                  {100, 2000}, {101, 1000}, {0, 2000}, {-5, 2000}};
    for (const auto& c : kCases) {
        cUserProfiles::getInstance()->setRank(c.rank);
        // Choosing the same preset again is what refreshes the text; changing the rank alone is
        // not expected to touch the label.
        d->setTypeDialog(0);
        EXPECT_EQ(label(d, "lbContent")->string(), printed("TXT_CONFIRM_RESET_LEADERBOARD", c.reward))
            << "rank " << c.rank;
    }
}

TEST_F(ConfirmDialogTest, AButtonWithoutAHandlerOnlyHidesTheDialog) {
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    // Removes the handler installed by attach(), so the tap has nobody to report to and must still
    // close the dialog without failing.
    d->setHandle(nullptr);
    d->setTypeDialog(19);
    d->setVisible(true);
    tap(centreOf(button(d, "btnNo")));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->parent(), scene);
}

TEST_F(ConfirmDialogTest, LongMessagesWrapInsideTheBox) {
    cDialogConfirm* d = attach();
    ASSERT_NE(d, nullptr);
    d->setTypeDialog(0);
    engine::TextBitmap* text = label(d, "lbContent");
    EXPECT_FLOAT_EQ(text->labelRenderer()->lineWidth(), 400.f);
    EXPECT_EQ(text->labelRenderer()->alignment(), engine::TextHAlign::Center);
    // Needed for the width check to mean anything: a text short enough for one line would stay
    // under 400 without any wrapping.
    EXPECT_GT(text->labelRenderer()->lineCount(), 1u);
    EXPECT_LE(text->size().width, 400.f);
}
