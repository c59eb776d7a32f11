// The tutorial of level 1 in the running level: its timed steps at either
// game speed, the text and arrows each step shows, the item panel it opens,
// the item events that move it on (and those that must not), its stop button,
// its close at the win, and the levels that never start it.

#include <ostream>
#include <string>
#include <vector>

#include "tutorial_test_env.h"

namespace {

// Each test brings a level into its fight, sets a tutorial step where it needs one, lets frames
// pass or sends an event, and then compares the step number, the panel's text and the timelines
// that play. The step lives in the one object that tutorial() hands out, which the level shares,
// so the level has to be entered before setStep is called. Tables of cases drive the timed steps,
// the looks, the item events and the stop button, and single tests cover the waits, the win and
// the entry into a level.
constexpr int kBoost = 4;
constexpr int kWater = 5;
// The names are those of the panel's timelines as panelPlaying() takes them. StepLook goes through
// this list to prove that the other arrows are still, so an arrow left out here would go
// unchecked.
const char* const kArrows[] = {"showArrow", "showArrow_2", "showArrow_3", "showArrow_4"};

}  // namespace

// --- timed steps ------------------------------------------------------------------------------

struct TimedStepCase {
    int step;
    int next;
    int frames;  // frames of battle from the step's entry to the next
    int speed;
};
// GoogleTest finds this overload by the argument's type and prints the case with it when a test
// fails, in place of the raw bytes of the struct.
void PrintTo(const TimedStepCase& c, std::ostream* os) {
    *os << "step " << c.step << " -> " << c.next << " at speed " << c.speed;
}

class TimedStep : public TutorialTest, public ::testing::WithParamInterface<TimedStepCase> {};

TEST_P(TimedStep, LastsItsFramesWhateverTheSpeed) {
    const TimedStepCase& c = GetParam();
    // The speed is set before the level is entered, so the whole fight runs at it, and it goes
    // back to 1 at the end because the variable outlives the test.
    m_game_speed = c.speed;
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(step(), 0) << "the fight's start is the tutorial's";
    // Step 0 is already running when the fight starts, so its frames are counted from that natural
    // start. The later steps are entered by hand, and their count begins at setStep.
    if (c.step != 0) tutorial()->setStep(c.step);
    // The limit of 400 lies above the longest expected count, 301, so a step that lasts too long
    // shows up as a wrong number instead of an endless wait.
    EXPECT_EQ(framesUntilStepChanges(400), c.frames);
    EXPECT_EQ(step(), c.next);
    // The last timed step leads into the close, which has more to show than a new number: the
    // panel, its button and its text all leave together, and isInTutorial() turns false in the
    // same frame.
    if (c.next == cTutorial::STEP_CLOSED) {
        EXPECT_TRUE(panelPlaying("closeTutorial"));
        EXPECT_TRUE(panelPlaying("closBtnTut"));
        EXPECT_TRUE(panelPlaying("showTutorialTextOut"));
        EXPECT_FALSE(tutorial()->isInTutorial());
    }
    m_game_speed = 1;
}

// Steps 0 and 6 stand here at both speeds with the same count, 181 and 301. A timer that ran with
// the game speed would need about half as many frames at speed 2 and fail.
INSTANTIATE_TEST_SUITE_P(Steps, TimedStep,
                         ::testing::Values(TimedStepCase{0, 1, 181, 1}, TimedStepCase{0, 1, 181, 2},
                                           TimedStepCase{2, 3, 121, 1}, TimedStepCase{6, 7, 301, 1},
                                           TimedStepCase{6, 7, 301, 2}, TimedStepCase{13, 14, 301, 1}));

TEST_F(TutorialTest, TheUntimedStepsWaitForTheirEvents) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    for (int waiting : {1, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
        tutorial()->setStep(waiting);
        // 400 frames are more than the 301 of the longest timed step, so a timer running by
        // mistake in one of these steps would have moved it on by now.
        tick(400);
        EXPECT_EQ(step(), waiting) << "nothing but its event ends step " << waiting;
    }
}

// --- what each step shows ----------------------------------------------------------------------

struct StepLookCase {
    // The number goes to setStep as it is, while stepText() adds one for the text's key: step 8
    // shows TXT_TUTORIAL_9.
    int step;
    const char* arrow;  // the one arrow playing; null for none
};
void PrintTo(const StepLookCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class StepLook : public TutorialTest, public ::testing::WithParamInterface<StepLookCase> {};

TEST_P(StepLook, ShowsItsTextAndOnlyItsArrow) {
    const StepLookCase& c = GetParam();
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    // Coming from a step whose arrow is another one, with the lawn arrow running too.
    const bool lawnArrow = c.arrow && std::string(c.arrow) == "showArrow";
    // The step before must not already play the arrow under test, or that arrow could pass as a
    // leftover. Cases that expect showArrow therefore come from STEP_USE_BOOST2, and the others
    // from STEP_PLANT.
    tutorial()->setStep(lawnArrow ? cTutorial::STEP_USE_BOOST2 : cTutorial::STEP_PLANT);
    m_gp_showTutorialArrow2.play();
    // One frame with the old arrows running makes sure that the next setStep has something to
    // stop.
    tick();
    tutorial()->setStep(c.step);
    EXPECT_EQ(panelText(level), stepText(c.step));
    // The line above would also hold if the same failed lookup stood on both sides, so the
    // fallback text is ruled out on its own.
    EXPECT_NE(panelText(level), "NOT FOUND!");
    EXPECT_TRUE(panelPlaying("showTutorialTextIn"));
    // For step 8 this expects showArrow_3 to play and the other three to be still. With a null
    // arrow the left side of the && is false for each name, so none may play, and no string is
    // built from null.
    for (const char* arrow : kArrows)
        EXPECT_EQ(panelPlaying(arrow), c.arrow && std::string(arrow) == c.arrow) << arrow;
}

INSTANTIATE_TEST_SUITE_P(Steps, StepLook,
                         ::testing::Values(StepLookCase{2, nullptr}, StepLookCase{3, nullptr},
                                           StepLookCase{1, "showArrow"}, StepLookCase{5, "showArrow"},
                                           StepLookCase{6, nullptr}, StepLookCase{7, nullptr},
                                           StepLookCase{8, "showArrow_3"}, StepLookCase{9, nullptr},
                                           StepLookCase{10, "showArrow_4"}, StepLookCase{11, nullptr},
                                           StepLookCase{12, "showArrow_3"}, StepLookCase{13, nullptr}));

TEST_F(TutorialTest, TheFirstStepBringsThePanelAndItsButtonIn) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->m_panelTutorial->isVisible());
    EXPECT_EQ(panelText(level), stepText(0));
    EXPECT_TRUE(panelPlaying("showTutorial"));
    EXPECT_TRUE(panelPlaying("showBtnTut"));
}

TEST_F(TutorialTest, TheItemStepsOpenTheItemPanelThatLevelOneHides) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    // This step comes first as the counterpart: the button is still hidden and its timeline still,
    // so the checks after the next setStep can be put down to STEP_SELECT_BOOST.
    tutorial()->setStep(cTutorial::STEP_WAIT_BUCKET);
    EXPECT_FALSE(level->m_btnItem->isVisible());
    EXPECT_FALSE(isPlaying("showItem"));
    tutorial()->setStep(cTutorial::STEP_SELECT_BOOST);
    EXPECT_TRUE(level->m_btnItem->isVisible());
    EXPECT_TRUE(isPlaying("showItem"));
}

// --- the item events -------------------------------------------------------------------------

struct ItemEventCase {
    const char* name;
    int from;
    bool use;  // used; otherwise its card selected
    int item;
    // Equal to from when the event has to be ignored.
    int to;
};
void PrintTo(const ItemEventCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemEvent : public TutorialTest, public ::testing::WithParamInterface<ItemEventCase> {};

TEST_P(ItemEvent, MovesOnOnlyFromTheStepThatWaitsForIt) {
    const ItemEventCase& c = GetParam();
    ASSERT_NE(tutorialLevel(), nullptr);
    tutorial()->setStep(c.from);
    if (c.use)
        tutorial()->onItemUsed(c.item);
    else
        tutorial()->onItemCardSelected(c.item);
    EXPECT_EQ(step(), c.to);
    // A card that moves the tutorial on, 8 to 9 or 10 to 11, also has to switch the arrow. Ignored
    // cards and used items are left out, as they promise no such change.
    if (!c.use && c.to != c.from) {
        EXPECT_TRUE(panelPlaying("showArrow_2")) << "the arrow moves from the card to the lawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ItemEvent,
                         ::testing::Values(ItemEventCase{"BoostCardAtEight", 8, false, kBoost, 9},
                                           ItemEventCase{"WaterCardAtEight", 8, false, kWater, 8},
                                           ItemEventCase{"BoostUsedAtNine", 9, true, kBoost, 10},
                                           ItemEventCase{"WaterUsedAtNine", 9, true, kWater, 9},
                                           ItemEventCase{"WaterCardAtTen", 10, false, kWater, 11},
                                           ItemEventCase{"BoostCardAtTen", 10, false, kBoost, 10},
                                           ItemEventCase{"WaterUsedAtEleven", 11, true, kWater, 12},
                                           ItemEventCase{"BoostUsedAtEleven", 11, true, kBoost, 11},
                                           ItemEventCase{"BoostUsedAtTwelve", 12, true, kBoost, 13},
                                           ItemEventCase{"BoostCardAtTwelve", 12, false, kBoost, 12},
                                           ItemEventCase{"BoostUsedAfterTheClose", 14, true, kBoost, 14},
                                           ItemEventCase{"BoostCardBeforeItsStep", 7, false, kBoost, 7}),
                         [](const ::testing::TestParamInfo<ItemEventCase>& info) {
                             // GoogleTest appends this to the test's name, so it has to be unique
                             // in the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// --- closing ------------------------------------------------------------------------------------

class StopButton : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopButton, ClosesThePanelAtOnceAndThenDoesNothing) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    tutorial()->setStep(GetParam());
    // Read before the stop, because stopTutorial() itself makes the button visible and the answer
    // would be lost.
    const bool itemButtonWasHidden = !level->m_btnItem->isVisible();
    // The click is counted from here, so earlier clicks in the log don't matter.
    const int clicks = played(SOUND_CLICK);
    level->stopTutorial();
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED);
    EXPECT_EQ(played(SOUND_CLICK), clicks + 1);
    EXPECT_TRUE(panelPlaying("closeTutorial"));
    EXPECT_TRUE(panelPlaying("closBtnTut"));
    EXPECT_TRUE(panelPlaying("showTutorialTextOut"));
    EXPECT_FALSE(panelPlaying("showArrow"));
    EXPECT_FALSE(panelPlaying("showArrow_3"));
    EXPECT_TRUE(level->m_btnItem->isVisible()) << "the items stay reachable without the tutorial";
    if (itemButtonWasHidden) {
        EXPECT_TRUE(isPlaying("showItem"));
    }

    // The closing timeline has to run out first. If closeTutorial plays after the second call,
    // that call must have started it again.
    tick(30);
    level->stopTutorial();
    EXPECT_EQ(played(SOUND_CLICK), clicks + 1) << "a closed tutorial's button does nothing";
    EXPECT_FALSE(panelPlaying("closeTutorial"));
    tick(400);
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED) << "closed is final";
}

INSTANTIATE_TEST_SUITE_P(AtSteps, StopButton, ::testing::Values(0, 1, 5, 8, 9, 13));

TEST_F(TutorialTest, TheStopButtonDoesNothingWhileThePauseMenuIsOpen) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    // The same call is made twice with just this flag changed, so the refusal can't come from
    // anything else in the level.
    m_isIGM = true;
    level->stopTutorial();
    EXPECT_EQ(step(), 0);
    m_isIGM = false;
    level->stopTutorial();
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED);
}

TEST_F(TutorialTest, TheWinClosesARunningTutorial) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    tutorial()->setStep(cTutorial::STEP_USE_BOOST);
    exhaustWaves();
    level->m_isWaveEnabled = true;  // as the second plant does
    // One tick short of the threshold, so the wait before the waves is over almost at once and the
    // win falls within the 100 frames below.
    level->m_countBeforeWave = StateGamePlay::TICKS_BEFORE_WAVES - 1;
    tickUntil([] { return m_isGameEnd; }, 100);
    EXPECT_EQ(m_state_endgame, 2);
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED);
    EXPECT_TRUE(panelPlaying("closeTutorial"));
    EXPECT_TRUE(panelPlaying("closBtnTut"));
}

// --- other levels ------------------------------------------------------------------------------

TEST_F(TutorialTest, OtherLevelsNeverStartTheTutorialAndDropItsPanel) {
    // Any level other than the first would do for the checks on the step; the missing panel is
    // checked after the battle has started and run for a while.
    StateGamePlay* level = enterLevel(2, 2);
    ASSERT_NE(level, nullptr);
    startBattle(level);
    tick(430);  // a sky sun's wait and more
    EXPECT_EQ(step(), cTutorial::STEP_NOT_STARTED);
    EXPECT_FALSE(tutorial()->isInTutorial());
    EXPECT_FALSE(tutorial()->isStepNoSun());
    EXPECT_FALSE(tutorial()->isStepPlant());
    EXPECT_EQ(level->m_panelTutorial, nullptr);
    EXPECT_FALSE(m_list_suns.empty()) << "sky suns fall from the start";
}

TEST_F(TutorialTest, EveryEntryOfLevelOneStartsAFreshTutorial) {
    ASSERT_NE(tutorialLevel(), nullptr);
    tutorial()->setStep(cTutorial::STEP_USE_WATER);
    setGameStateWithLoading(STATE_GAME_PLAY);  // a retry
    // The old level keeps running for a while after the request. Without this wait the next one
    // would find it at once and return the level being left.
    tickUntil([] { return runningLevel() == nullptr; }, 60);
    StateGamePlay* again = nullptr;
    // The lambda stores the level it finds in again, so the loop ends with the pointer already
    // set; it stays null if the frames run out.
    tickUntil([&again] { return (again = runningLevel()) != nullptr; }, 400);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(step(), cTutorial::STEP_NOT_STARTED) << "before the fight";
    startBattle(again);
    EXPECT_EQ(step(), 0);
}

// The arrows point at the cards and the lawn; none may cover the step's text,
// at any step and wherever its bobbing takes it, nor when a step leaves the
// arrow of the step before standing.
TEST_F(TutorialTest, NoArrowEverCoversTheText) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->m_panelTutorial, nullptr);
    engine::Widget* box = engine::findWidgetByName(level->m_panelTutorial, "imgTutorialBox");
    ASSERT_NE(box, nullptr);
    for (int s = 0; s <= cTutorial::STEP_LAST; ++s) {
        tutorial()->setStep(s);
        // Where the player picks a card, the lawn arrow comes; it stands on
        // through the steps that follow until another arrow plays.
        if (s == cTutorial::STEP_PLANT || s == cTutorial::STEP_PLANT2 || s == cTutorial::STEP_USE_BOOST ||
            s == cTutorial::STEP_USE_WATER) {
            tick(30);
            m_gp_showTutorialArrow2.play();
        }
        for (int frame = 0; frame < 90; frame += 5) {
            tick(5);
            for (const char* name : {"imgArrow", "imgArrow2", "imgArrow3", "imgArrow4"}) {
                engine::Widget* arrow = engine::findWidgetByName(level->m_panelTutorial, name);
                if (!arrow || !arrow->isVisible() || arrow->displayedOpacity() == 0) continue;
                EXPECT_FALSE(arrow->boundingBox().intersects(box->boundingBox()))
                    << name << " over the text at step " << s << ", frame " << frame;
            }
        }
    }
}
