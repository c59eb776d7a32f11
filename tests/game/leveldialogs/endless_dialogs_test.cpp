// The endless continue dialog's deadline and live countdown with its answers,
// the end-of-run dialog, and the placeholder prompt that shows nothing.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "engine/ui/text_bitmap.h"
#include "game/states/cDialogContinueEndless.h"
#include "game/states/cDialogEndlessEnd.h"
#include "game/states/cDialogTutorialEndless.h"
#include "level_dialog_env.h"

namespace {

// Builds the expected caption from the same text key the dialog's countdown uses, so the tests
// hold whatever wording the text table has. The argument is whole seconds, not milliseconds.
std::string countdown(long long seconds) {
    return TextFormat::format(cUtils::getText("TXT_CONTINUE_TIME"), {seconds});
}

// One row: the state stored before the dialog opens and what it must show and answer. Both
// deadlines are offsets from the same reading of the clock, and they differ just in the rows where
// opening starts a new window.
struct ContinueCase {
    const char* name;
    bool saved;
    int64_t deadlineFromNow;  // ms, as stored when the dialog opens
    int64_t deadlineAfter;    // ms from now, once it is open
    std::string caption;
    float scale;
    // 3 while the countdown still runs, 2 once the deadline has passed and continuing is free.
    int answer;  // of "btnRating"
};

// GoogleTest finds this by argument type, so a failure trace carries the row's name instead of a
// dump of the struct's bytes.
void PrintTo(const ContinueCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class EndlessDialogTest : public LevelDialogTest {
  protected:
    // The handler is set before show(), and the dialog comes back with its show timeline still
    // running. Call showFully() before a tap that should be answered.
    cDialogContinueEndless* openContinue() {
        cDialogContinueEndless* d = cDialogContinueEndless::create();
        d->setHandle([this](int a) { answers.push_back(a); });
        d->show(scene);
        return d;
    }
    float captionScale(cDialogContinueEndless* d) {
        return d->getWidgetFromLayoutRoot("lbContinue")->scale();
    }
    // Gathers the answers of every dialog a test opens, so tests that loop clear it before each
    // round.
    std::vector<int> answers;
};

TEST_F(EndlessDialogTest, TheContinueButtonCountsDownToTheDeadlineAndAnswersByIt) {
    // Seconds are cut, not rounded: 61,500 ms reads as 61. At exactly 0 ms the window is still
    // open, and at -1 ms it has passed. A deadline 300 s away lies beyond the 240 s window, so it
    // is replaced by now + 240 s. Without the saved flag the stored -50,000 is ignored; otherwise
    // that row would read as already free.
    const ContinueCase cases[] = {
        {"a_minute_and_a_half_second_left", true, 61'500, 61'500, countdown(61), 0.7f, 3},
        {"the_deadline_is_now_and_not_passed", true, 0, 0, countdown(0), 0.7f, 3},
        {"a_millisecond_past", true, -1, -1, text("TXT_CONTINUE"), 1.f, 2},
        {"a_clock_set_back_starts_the_window_again", true, 300'000, 240'000, countdown(240), 0.7f, 3},
        {"no_deadline_stored_starts_a_window", false, -50'000, 240'000, countdown(240), 0.7f, 3},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // Read once, before the dialog opens. The exact comparison of the deadline below needs the
        // test clock to stand still from here until the dialog has stored its own.
        const int64_t now = cUtils::currentTimeMillis();
        m_isSavedTimeEndless = c.saved;
        m_lastTimeEndless = now + c.deadlineFromNow;
        m_levelEndlessSave = 12;
        answers.clear();
        cDialogContinueEndless* d = openContinue();
        EXPECT_EQ(m_lastTimeEndless, now + c.deadlineAfter);
        EXPECT_TRUE(m_isSavedTimeEndless);
        EXPECT_EQ(textOf(d, "lbContinue"), c.caption);
        EXPECT_FLOAT_EQ(captionScale(d), c.scale);
        EXPECT_EQ(textOf(d, "[s]ENDLESS_CONTINUE"),
                  TextFormat::format(cUtils::getText("TXT_ENDLESS_CONTINUE"), {12}));
        EXPECT_EQ(textOf(d, "lbNew"), text("TXT_NEW_GAME"));
        showFully();
        tapOn(d, "btnRating");
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        // Lets the hide timeline end, so that the next row does not open its dialog over this one.
        hideFully();
    }
}

// A new window must reach the key-value store, not just the globals. The fallbacks 0 and false
// differ from the expected values, so a missing key fails the test.
TEST_F(EndlessDialogTest, AFreshWindowIsSavedSoReopeningCountsToTheSameMoment) {
    m_isSavedTimeEndless = false;
    const int64_t now = cUtils::currentTimeMillis();
    openContinue();
    EXPECT_EQ(engine::KeyValueStore::instance().getInt64("lastTimeEndless", 0), now + 240'000);
    EXPECT_TRUE(engine::KeyValueStore::instance().getBool("savedTimeEndless", false));
}

// Starts with 2,500 ms left, which reads as 2. After 1,000 ms more, 1,500 are left and it reads 1.
TEST_F(EndlessDialogTest, TheCountdownMovesEveryFrameUntilContinuingIsFree) {
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 2'500;
    cDialogContinueEndless* d = openContinue();
    showFully();
    EXPECT_EQ(textOf(d, "lbContinue"), countdown(2));
    clock->advance(1'000);
    tick();
    EXPECT_EQ(textOf(d, "lbContinue"), countdown(1));
    // One millisecond more than what is left. With 1,500 the clock would stand on the deadline
    // itself, which still counts as running and would show 0 seconds.
    clock->advance(1'501);
    tick();
    EXPECT_EQ(textOf(d, "lbContinue"), text("TXT_CONTINUE"));
    tapOn(d, "btnRating");
    EXPECT_EQ(answers, std::vector<int>{cDialogContinueEndless::ANSWER_CONTINUE_FREE});
}

TEST_F(EndlessDialogTest, CloseAndNewGameAnswerZeroAndOneAndClose) {
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 10'000;
    for (const auto& [button, code] : {std::pair<const char*, int>{"btnClose", 0}, {"btnLater", 1}}) {
        SCOPED_TRACE(button);
        answers.clear();
        cDialogContinueEndless* d = openContinue();
        // The first tap comes while the dialog is still coming in and must be dropped; the same
        // tap after showFully() is answered.
        tapOn(d, button);
        EXPECT_TRUE(answers.empty()) << "not during the show timeline";
        showFully();
        tapOn(d, button);
        EXPECT_EQ(answers, std::vector<int>{code});
        hideFully();
        EXPECT_EQ(scene->childCount(), 0u);
    }
}

TEST_F(EndlessDialogTest, TheEndOfARunAnswersRetryOrEndGameAndCloses) {
    for (const auto& [button, code] : {std::pair<const char*, int>{"btnRetry", 0}, {"btnEndGame", 1}}) {
        SCOPED_TRACE(button);
        // The test holds its own reference because the dialog leaves the scene when it closes, and
        // the same object is inspected and shown again afterwards.
        engine::RefPtr<cDialogEndlessEnd> d(cDialogEndlessEnd::create());
        std::vector<int> got;
        d->setHandle([&](int a) { got.push_back(a); });
        d->show(scene);
        EXPECT_EQ(textOf(d.get(), "[s]ENDLESS_INFO_1"), text("TXT_ENDLESS_INFO_1"));
        EXPECT_EQ(textOf(d.get(), "[s]ENDLESS_INFO_2"), text("TXT_ENDLESS_INFO_2"));
        showFully();
        tapOn(d.get(), button);
        EXPECT_EQ(got, std::vector<int>{code});
        hideFully();
        EXPECT_EQ(d->parent(), nullptr);
        // The endless level keeps it and shows it again at the next run's end.
        d->show(scene);
        EXPECT_EQ(d->parent(), scene);
        // Taken off by hand, as no button was pressed the second time and so nothing would hide it
        // before the next round.
        d->removeFromParent();
    }
}

// The second show() passes no handler, and the one from the first call must survive it. Sixty
// frames give anything delayed the time to appear.
TEST_F(LevelDialogTest, ThePlaceholderPromptKeepsItsHandlerAndShowsNothing) {
    int calls = 0;
    cDialogTutorialEndless* prompt = cDialogTutorialEndless::getInstance();
    EXPECT_EQ(cDialogTutorialEndless::getInstance(), prompt);
    prompt->show(scene, 1, [&](int) { ++calls; });
    prompt->show(scene);
    tick(60);
    EXPECT_EQ(prompt->parent(), nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_TRUE(prompt->hasHandle());
    EXPECT_EQ(calls, 0);
    // The handler refers to the local counter, so the shared prompt goes before the test body ends
    // instead of waiting for TearDown.
    cDialogTutorialEndless::destroyInstance();
}
