// The endless mode's dialogs in the running game: the continue offer over
// the main menu counting down live to its deadline and answering by it, the
// end-of-run dialog, and the loadout's placeholder prompt, which shows nothing.

#include <ostream>
#include <string>

#include "core/TextFormat.h"
#include "game/states/cDialogContinueEndless.h"
#include "game/states/cDialogEndlessEnd.h"
#include "game/states/cDialogTutorialEndless.h"
#include "results_test_env.h"

// Shared by the offer and end-of-run tests: mainMenu() provides a layer to show the offer on, and
// handlers push their codes into answers, which thus records both which answer came and how often.
class EndlessDialogs : public ResultsTest {
  protected:
    // Out of a lost level to the main menu, as the lose dialog leads there.
    engine::Layer* mainMenu() {
        StateGamePlay* level = fight(8, 8);
        lose(level);
        waitShown(level->m_dialogLose.get());
        tapOn(level->m_dialogLose.get(), "btnEndGame");
        // The state number alone is not enough: the caller attaches its dialog to curLayer, so
        // that layer must exist and be running.
        tickUntil([] { return currentState == STATE_MAIN_MENU && curLayer && curLayer->isRunning(); }, 600);
        return curLayer;
    }
    // The cast is unchecked and holds only while the global clock is a ManualClock.
    static engine::ManualClock& clock() { return static_cast<engine::ManualClock&>(engine::Clock::global()); }
    static std::string countdown(long long seconds) {
        return TextFormat::format(cUtils::getText("TXT_CONTINUE_TIME"), {seconds});
    }
    std::vector<int> answers;
};

TEST_F(EndlessDialogs, TheContinueOfferCountsDownLiveOverTheMainMenuAndAnswersByTheDeadline) {
    engine::Layer* menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    m_levelEndlessSave = 12;
    m_isSavedTimeEndless = true;
    // 61,500 ms shows as 61, since part seconds are cut off; 30,000 later 31,500 remain and show
    // as 31. The sums hold only if the clock moves by advance() and not by tick().
    m_lastTimeEndless = cUtils::currentTimeMillis() + 61'500;
    // The RefPtr keeps the offer alive after it leaves the menu, so its parent can still be read
    // at the end.
    engine::RefPtr<cDialogContinueEndless> offer(cDialogContinueEndless::create());
    offer->setHandle([this](int a) { answers.push_back(a); });
    offer->show(menu);
    waitShown(offer.get());
    EXPECT_EQ(textOf(offer.get(), "lbContinue"), countdown(61));
    EXPECT_EQ(textOf(offer.get(), "[s]ENDLESS_CONTINUE"),
              TextFormat::format(cUtils::getText("TXT_ENDLESS_CONTINUE"), {12}));

    clock().advance(30'000);
    tick();
    EXPECT_EQ(textOf(offer.get(), "lbContinue"), countdown(31)) << "live, frame by frame";
    clock().advance(31'500);
    tick();
    EXPECT_EQ(textOf(offer.get(), "lbContinue"), countdown(0)) << "the deadline itself is not yet passed";
    // The comparison is strict: at 0 ms left the countdown stands, 1 ms later the label changes
    // and btnRating answers free instead of paid.
    clock().advance(1);
    tick();
    EXPECT_EQ(textOf(offer.get(), "lbContinue"), cUtils::getText("TXT_CONTINUE"));
    tapOn(offer.get(), "btnRating");
    EXPECT_EQ(answers, std::vector<int>{cDialogContinueEndless::ANSWER_CONTINUE_FREE});
    tick(30);
    EXPECT_EQ(offer->parent(), nullptr) << "it hides and leaves";
}

namespace {

struct OfferAnswer {
    const char* button;
    // Milliseconds from the moment the test sets the deadline; negative means it has passed.
    int64_t deadlineFromNow;
    int answer;
};

void PrintTo(const OfferAnswer& c, std::ostream* out) {
    *out << c.button << " with the deadline " << c.deadlineFromNow << " ms away";
}

const OfferAnswer kOfferAnswers[] = {
    {"btnClose", 10'000, cDialogContinueEndless::ANSWER_CLOSE},
    {"btnLater", 10'000, cDialogContinueEndless::ANSWER_NEW_GAME},
    {"btnRating", 10'000, cDialogContinueEndless::ANSWER_CONTINUE_PAID},
    {"btnRating", -1, cDialogContinueEndless::ANSWER_CONTINUE_FREE},
};

}  // namespace

class ContinueAnswers : public EndlessDialogs, public ::testing::WithParamInterface<OfferAnswer> {};

TEST_P(ContinueAnswers, EachButtonAnswersItsCodeOnce) {
    const OfferAnswer& c = GetParam();
    engine::Layer* menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + c.deadlineFromNow;
    cDialogContinueEndless* offer = cDialogContinueEndless::create();
    offer->setHandle([this](int a) { answers.push_back(a); });
    offer->show(menu);
    waitShown(offer);
    tapOn(offer, c.button);
    // The second tap reaches an offer that has already answered; a handler called again would
    // leave two entries.
    tapOn(offer, c.button);
    EXPECT_EQ(answers, std::vector<int>{c.answer});
}

INSTANTIATE_TEST_SUITE_P(Buttons, ContinueAnswers, ::testing::ValuesIn(kOfferAnswers),
                         [](const ::testing::TestParamInfo<OfferAnswer>& info) {
                             // The suffix keeps the two btnRating rows apart, as GoogleTest needs
                             // unique names.
                             return std::string(info.param.button) + (info.param.deadlineFromNow < 0
                                                                          ? "_DeadlinePassed"
                                                                          : "_BeforeTheDeadline");
                         });

TEST_F(EndlessDialogs, TheEndOfARunAnswersRetryOrEndGameOverTheLevel) {
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    for (const auto& [button, code] :
         {std::pair<const char*, int>{"btnRetry", cDialogEndlessEnd::ANSWER_RETRY},
          {"btnEndGame", cDialogEndlessEnd::ANSWER_END_GAME}}) {
        SCOPED_TRACE(button);
        answers.clear();
        // Each round takes a new dialog on the same level, held by a RefPtr so that parent() can
        // be read once it has left.
        engine::RefPtr<cDialogEndlessEnd> end(cDialogEndlessEnd::create());
        end->setHandle([this](int a) { answers.push_back(a); });
        end->show(level);
        tapOn(end.get(), button);
        EXPECT_TRUE(answers.empty()) << "not before it has come in";
        waitShown(end.get());
        tapOn(end.get(), button);
        EXPECT_EQ(answers, std::vector<int>{code});
        tick(30);
        EXPECT_EQ(end->parent(), nullptr);
    }
}

// From level 15 on, "btnFighting" with too few choices hands the placeholder
// a handler; nothing is shown and the handler is never called.
TEST_F(EndlessDialogs, FightingWithAnIncompleteLoadoutShowsNoPrompt) {
    // Entered with enterLevel() and not fight(), which would choose a full loadout and start the
    // battle.
    StateGamePlay* level = enterLevel(16, 16);
    tickUntil([] { return !isPlaying("showZombieBG"); }, 400);
    cDialogEquip* loadout = cDialogEquip::getInstance();
    // Types 0 to 4 tap btnChoose1 to btnChoose5, one short of the six plants needed.
    for (int type : {0, 1, 2, 3, 4}) tapOn(loadout, "btnChoose" + std::to_string(type + 1));
    // Counted after the choices and before the button, so a difference can come only from
    // btnFighting and the frames after it.
    const std::size_t children = level->childCount();
    tapOn(loadout, "btnFighting");
    tick(120);
    EXPECT_FALSE(level->m_isBattleStarted);
    EXPECT_EQ(level->childCount(), children) << "nothing attached";
    cDialogTutorialEndless* prompt = cDialogTutorialEndless::getInstance();
    // The count covers the level alone; a null parent shows that the prompt hangs nowhere else
    // either.
    EXPECT_EQ(prompt->parent(), nullptr);
    EXPECT_EQ(loadout->parent(), level) << "the loadout waits for its sixth plant";
}
