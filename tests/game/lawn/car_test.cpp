// Lane cars: the run (speed, braking and climb per frame, the move scaled by
// the game speed), the start and run-over windows, the lanes the first levels
// leave out, the add button with and without a CAR item, the saved lane
// flags, and the turn into coins at a win with the win dialog that waits for
// the cars.

#include <algorithm>
#include <ostream>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/key_value_store.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cCar.h"
#include "game/states/LevelEnd.h"
#include "game/states/cDialogWin.h"
#include "lawn_fakes.h"

namespace {

constexpr float kArrival = 0.8f + 0.7f;  // the last lane's delay and its arrival movement, in seconds

// Helpers that bring a car into each stage of its life: arriving, standing, running, gone, or
// turning into coins. tick() lets time pass for delays and animations, while drive() also updates
// the cars.
class Car : public LawnTest {
  protected:
    // The update runs as the step of each frame, so n is the number of moves a running car makes.
    void drive(int n) {
        frames(n, [this] { level->m_list_cars.updateAll(); });
    }
    // Waits for the longest arrival, that of lane 4, so the car has arrived whichever lane is
    // asked for.
    cCar* standingCar(int lane) {
        cCar* car = addCar(lane);
        tick(ticksIn(kArrival));
        return car;
    }
    cCar* runningCar(int lane) {
        cCar* car = standingCar(lane);
        car->setState(cCar::STATE_RUNNING);
        return car;
    }
    // The level puts the button and the highlight on its game layer.
    cCar* goneCar(int lane) {
        // The flag has to be cleared before the car is added: a car that finds its lane's flag
        // false starts out as removed, with its add button showing.
        m_slot_have_car[lane] = false;
        cCar* car = addCar(lane);
        gameNode->addChild(car->getAddButton(), 800);
        gameNode->addChild(car->getHighlight(), 800);
        return car;
    }
    // A lane with no stored value reads as true, so a result of false can come only from a value
    // that was written.
    static bool savedCar(int lane) {
        return engine::KeyValueStore::instance().getBool("slot_car" + std::to_string(lane), true);
    }
    // The level's win: the standing cars turn into coins, then the level ends.
    void win() {
        // Counts the cars that turn into coins, leaving out those that run or are gone. The count
        // has to be complete before setEndGame(2), which shows the dialog at once when no car was
        // standing.
        m_numberCarStand = 0;
        for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
            cCar* car = level->m_list_cars.at(i);
            if (!car->isStand()) continue;
            car->setState(cCar::STATE_TO_COINS);
            ++m_numberCarStand;
        }
        setEndGame(2);
    }
    // A dialog counts as shown only while it is attached to the level, not merely when the pointer
    // is set.
    bool winShown() const { return level->m_dialogWin && level->m_dialogWin->parent() == level; }
};

// --- the run ------------------------------------------------------------------------------

class CarAtSpeed : public Car, public ::testing::WithParamInterface<int> {
  protected:
    // The speed is set after the base SetUp, so it is the value in force when the test adds its
    // car.
    void SetUp() override {
        Car::SetUp();
        m_game_speed = GetParam();
    }
};

// The distance is measured from the car's own start, so the lane's start position does not matter:
// 10 frames of 4 pixels give 40 at speed 1 and 80 at speed 2.
TEST_P(CarAtSpeed, RunsFourPixelsAFrameTimesTheSpeed) {
    cCar* car = runningCar(2);
    const float start = car->getArmature()->positionX();
    drive(10);
    EXPECT_FLOAT_EQ(car->getArmature()->positionX() - start, 40.f * static_cast<float>(GetParam()));
}

// Braking from 4 to 1.5 in steps of 0.05 takes 50 frames, and the remaining 40 or so are enough to
// climb back to 4.2, slightly above the speed at the start. Even at speed 2 the car stays on the
// lawn for all 90 frames.
TEST_P(CarAtSpeed, BrakesByFiveHundredthsAFrameToOneAndAHalfThenClimbsBackToFourPointTwo) {
    cCar* car = runningCar(2);
    car->resetSpeed();
    float lowest = 4.f;
    int framesToFloor = 0;
    for (int i = 0; i < 90; ++i) {
        const float x = car->getArmature()->positionX();
        drive(1);
        ASSERT_TRUE(car->isMoving());
        // The move is divided by the game speed before it is compared, because the velocity itself
        // is unscaled: the same 1.5 and 4.2 hold at both speeds.
        const float moved = car->getArmature()->positionX() - x;
        lowest = std::min(lowest, moved / static_cast<float>(GetParam()));
        // Keeps only the first frame at the floor, since the velocity may stay there. The exact
        // comparison relies on the velocity being equal to BRAKE_FLOOR at that moment, not just
        // near it.
        if (framesToFloor == 0 && car->getVelocity().x == cCar::BRAKE_FLOOR) framesToFloor = i + 1;
    }
    EXPECT_GE(lowest, 1.5f - 1e-4f) << "never below 1.5 a frame";
    EXPECT_NEAR(framesToFloor, 51, 1) << "50 steps of 0.05, whatever the speed";
    EXPECT_NEAR(car->getVelocity().x, 4.2f, 1e-4f);
    EXPECT_FALSE(car->isBraking());
}

// The first hit reaches the floor after about 50 frames, so the hit at frame 54 finds the car
// climbing and the one at 60 follows while it is still slow. Neither may push it below 1.5 or keep
// it from returning to 4.2.
TEST_P(CarAtSpeed, ThreeHitsInQuickSuccessionBrakeAgainEachTime) {
    cCar* car = runningCar(2);
    float lowest = 4.f;
    for (int i = 0; i < 100; ++i) {
        if (i == 0 || i == 54 || i == 60) car->resetSpeed();  // the second hit comes mid-climb
        drive(1);
        ASSERT_TRUE(car->isMoving());
        lowest = std::min(lowest, car->getVelocity().x);
        // Three frames after the second hit the car has to be braking from its current low speed.
        // Had the hit put it back to 4 first, it would still be at about 3.85 here.
        if (i == 56) {
            EXPECT_TRUE(car->isBraking());
            EXPECT_LT(car->getVelocity().x, 2.5f);
        }
    }
    EXPECT_GE(lowest, 1.5f - 1e-4f);
    EXPECT_NEAR(car->getVelocity().x, 4.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(GameSpeed, CarAtSpeed, ::testing::Values(1, 2));

// Entering STATE_RUNNING does the bookkeeping at once: the lane's flag is cleared and saved before
// the car has moved, so a car once started is spent.
TEST_F(Car, AStartedCarClearsAndSavesItsLaneAndRunsToItsEnd) {
    cCar* car = standingCar(3);
    SoundLog::clear();
    car->setState(cCar::STATE_RUNNING);
    EXPECT_FALSE(m_slot_have_car[3]);
    EXPECT_FALSE(savedCar(3));
    EXPECT_EQ(SoundLog::played(), std::vector<int>{SOUND_CLEANER});
    EXPECT_EQ(car->getArmature()->animation().currentMovementIndex(), 1);
    drive(185);  // 158 + 185 x 4 = 898
    EXPECT_TRUE(car->isMoving());
    // Two more moves reach 906, past the end of the run. The car hides and the button for buying a
    // new one takes its place.
    drive(2);
    EXPECT_TRUE(car->isRemoved());
    EXPECT_FALSE(car->getArmature()->isVisible());
    EXPECT_TRUE(car->getAddButton()->isVisible());
}

// Lane 4 waits 0.8 seconds. The car already counts as standing during the wait, although it is
// invisible and its sound has not played.
TEST_F(Car, ArrivesAfterItsLanesDelay) {
    SoundLog::clear();
    cCar* car = addCar(4);
    EXPECT_TRUE(car->isStand());
    EXPECT_EQ(car->getArmature()->position(), engine::Vec2(158, 377 - 81 * 4));
    // Stops two ticks short of the delay, and the next step goes two ticks past it, so the moment
    // of appearance is held to within a few frames.
    tick(ticksIn(0.8f) - 2);
    EXPECT_FALSE(car->getArmature()->isVisible());
    tick(4);
    EXPECT_TRUE(car->getArmature()->isVisible());
    EXPECT_EQ(car->getArmature()->animation().currentMovementIndex(), 2);
    EXPECT_EQ(SoundLog::count(SOUND_LAWN_MOWER), 1);
}

// addCar() alone puts the highlight under no parent, so no node tree frees it and the car has to
// let go of it itself. The live object count shows this only if it returns exactly to its earlier
// value.
TEST_F(Car, ACarTakenAwayLeavesNothingBehindThoughItsHighlightWasNeverShown) {
    const std::size_t before = engine::Ref::liveObjects();
    addCar(2);
    tick(ticksIn(kArrival));
    level->m_list_cars.clear();
    tick();
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

// --- the rules the level applies ------------------------------------------------------------

struct WindowCase {
    const char* why;
    float ahead;  // the zombie's x minus the car's front
    bool hopper;
    bool starts;
};
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.why;
}
class CarStart : public Car, public ::testing::WithParamInterface<WindowCase> {};

// The car's front is its position plus 50, 158 + 50 = 208. An ordinary zombie starts it when more
// than 0 and less than 30 pixels ahead, that is between 208 and 238. For a hopper the side is
// reversed: it has to be behind the front.
TEST_P(CarStart, OnlyForAZombieJustAheadOrAHopperThatPassed) {
    cCar* car = standingCar(1);
    const WindowCase& c = GetParam();
    EXPECT_EQ(car->getPosX(), 208);
    EXPECT_EQ(car->isInStartWindow(static_cast<float>(car->getPosX()) + c.ahead, c.hopper), c.starts);
}

INSTANTIATE_TEST_SUITE_P(Distances, CarStart,
                         ::testing::Values(WindowCase{"29.5 ahead starts it", 29.5f, false, true},
                                           WindowCase{"30 ahead does not", 30.f, false, false},
                                           WindowCase{"1 ahead starts it", 1.f, false, true},
                                           WindowCase{"at its front does not", 0.f, false, false},
                                           WindowCase{"behind it does not", -5.f, false, false},
                                           WindowCase{"a hopper ahead does not", 1.f, true, false},
                                           WindowCase{"a hopper that passed does", -1.f, true, true}));

// Unlike the start window, the reach has no lower limit, so a zombie the car has moved past
// between two frames is still run over.
TEST_F(Car, RunsOverZombiesLessThanTenAheadAndAnyItPassed) {
    cCar* car = runningCar(1);
    const float front = static_cast<float>(car->getPosX());
    EXPECT_TRUE(car->isInReach(front + 9.5f));
    EXPECT_FALSE(car->isInReach(front + 10.f));
    EXPECT_TRUE(car->isInReach(front - 100.f));
}

// --- lanes and their flags ---------------------------------------------------------------------

struct LanesCase {
    int state, level;
    bool withCar[NUM_LANES];
};
void PrintTo(const LanesCase& c, std::ostream* out) {
    *out << "state " << c.state << ", level " << c.level;
}
class CarLanes : public Car, public ::testing::WithParamInterface<LanesCase> {};

// State and level are set before the cars are added, because they decide which lanes get one: lane
// 2 in level 1, lanes 1 to 3 in levels 2 and 3, and all from level 4 on. The endless mode gives
// all five whatever the level.
TEST_P(CarLanes, TheFirstClassicLevelsLeaveOutSome) {
    const LanesCase& c = GetParam();
    currentState = c.state;
    m_level = c.level;
    for (int lane = 0; lane < NUM_LANES; ++lane) addCar(lane);
    tick(ticksIn(kArrival));
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        cCar* car = level->m_list_cars.at(static_cast<std::size_t>(lane));
        EXPECT_EQ(car->isStand(), c.withCar[lane]) << "lane " << lane;
        EXPECT_EQ(car->getArmature()->isVisible(), c.withCar[lane]) << "lane " << lane;
        // A lane that has no car because of the level offers no button either, in contrast to a
        // lane whose car was used up.
        EXPECT_FALSE(car->getAddButton()->isVisible()) << "lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CarLanes,
                         ::testing::Values(LanesCase{STATE_GAME_PLAY, 1, {false, false, true, false, false}},
                                           LanesCase{STATE_GAME_PLAY, 2, {false, true, true, true, false}},
                                           LanesCase{STATE_GAME_PLAY, 3, {false, true, true, true, false}},
                                           LanesCase{STATE_GAME_PLAY, 4, {true, true, true, true, true}},
                                           LanesCase{STATE_ENDLESS, 1, {true, true, true, true, true}}));

// The two modes keep separate flags, so a car used in the endless mode is not missing from the
// classic one.
TEST_F(Car, AnEndlessCarUsesTheEndlessFlags) {
    currentState = STATE_ENDLESS;
    runningCar(2);
    EXPECT_FALSE(m_slot_have_car_endless[2]);
    EXPECT_TRUE(m_slot_have_car[2]);
}

// The button sits 20 pixels above the car's own spot: 397 - 243 = 154 against 377 - 243 = 134. A
// lane off the board yields no car at all and one log line.
TEST_F(Car, ALaneWithoutItsCarShowsTheAddButtonOverIt) {
    cCar* car = goneCar(3);
    EXPECT_TRUE(car->isRemoved());
    EXPECT_TRUE(car->getAddButton()->isVisible());
    EXPECT_EQ(car->getAddButton()->position(), engine::Vec2(158, 397 - 81 * 3));
    EXPECT_EQ(cCar::create(5), nullptr);
    EXPECT_EQ(errorsAbout("lane 5"), 1u);
}

// --- the add button ------------------------------------------------------------------------------

TEST_F(Car, TheAddButtonSpendsACarItemAndTheCarIsSavedAtOnce) {
    // Item 1 is the car item. Pressing only changes the button's picture; the item is spent, and
    // the car comes back, on release.
    m_items_number[1] = 1;
    cCar* car = goneCar(1);
    const engine::Vec2 button = car->getAddButton()->position();
    car->onTouchBegan(button);
    EXPECT_EQ(car->getAddButton()->normalImage().name, "btnAdd_press.png");
    car->onTouchRelease(button);
    EXPECT_EQ(car->getAddButton()->normalImage().name, "btnAdd.png");
    EXPECT_EQ(level->itemsUsed, std::vector<int>{1});
    EXPECT_EQ(m_items_number[1], 0);
    EXPECT_TRUE(m_slot_have_car[1]);
    // Both the item it cost and the car are in the store before another frame runs.
    EXPECT_TRUE(savedCar(1));
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("itemNumber1", -1), 0);
    EXPECT_TRUE(car->isStand());
    // The car stands at once but still arrives visibly after lane 1's delay of 0.2 seconds.
    // Clearing the log leaves only the sound of that arrival to be counted.
    SoundLog::clear();
    tick(ticksIn(0.2f) + 2);
    EXPECT_TRUE(car->getArmature()->isVisible());
    EXPECT_EQ(SoundLog::count(SOUND_LAWN_MOWER), 1);
}

// The argument handed to the shop is the item that was lacking, and the lane stays without its car
// until one is bought.
TEST_F(Car, WithNoCarItemTheAddButtonOpensTheShopAtIt) {
    m_items_number[1] = 0;
    cCar* car = goneCar(1);
    car->onTouchRelease(car->getAddButton()->position());
    EXPECT_EQ(level->shopsOpened, std::vector<int>{1});
    EXPECT_TRUE(level->itemsUsed.empty());
    EXPECT_TRUE(car->isRemoved());
}

struct ReleaseCase {
    const char* why;
    engine::Vec2 offset;  // from the button's centre
    bool onBubble;
};
void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << c.why;
}
class AddButtonMiss : public Car, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(AddButtonMiss, BringsNoCar) {
    // With items in stock a release that counted would spend one, so an empty itemsUsed shows that
    // the release was ignored. The second case hits the button's very centre and is refused only
    // because the confirm bubble holds the touch.
    m_items_number[1] = 3;
    cCar* car = goneCar(1);
    level->bubbleTouched = GetParam().onBubble;
    car->onTouchRelease(car->getAddButton()->position() + GetParam().offset);
    EXPECT_TRUE(car->isRemoved());
    EXPECT_TRUE(level->itemsUsed.empty());
    EXPECT_TRUE(level->shopsOpened.empty());
}

INSTANTIATE_TEST_SUITE_P(Releases, AddButtonMiss,
                         ::testing::Values(ReleaseCase{"released off the button", {60, 0}, false},
                                           ReleaseCase{"released on the confirm bubble", {0, 0}, true}));

// One car goes through all the marks in turn. The two that light it come first, so the last two
// also show that the highlight goes out again.
TEST_F(Car, AGoneCarsHighlightLightsForEnemiesInItsLanesFirstThreeColumns) {
    cCar* car = goneCar(1);
    struct Mark {
        CellArray<bool>* flags;
        int row, col;
        bool lights;
    };
    for (Mark m : {Mark{&m_enemy_in_lane, 1, 2, true}, Mark{&m_balloon_in_lane, 1, 0, true},
                   Mark{&m_enemy_in_lane, 1, 3, false}, Mark{&m_enemy_in_lane, 2, 0, false}}) {
        // Without this the marks of earlier passes would stay set and keep the highlight lit.
        clearLaneFlags();
        m.flags->set(m.row, m.col, true);
        car->update();
        EXPECT_EQ(car->getHighlight()->isVisible(), m.lights) << "row " << m.row << ", column " << m.col;
    }
}

// --- the win -----------------------------------------------------------------------------------------

class CarWin : public Car {
  protected:
    void SetUp() override {
        Car::SetUp();
        m_level = m_levelSave = 8;  // the newest level, bringing no new item
    }
};

TEST_F(CarWin, StandingCarsTurnIntoCoinsAndTheLastOneShowsTheWinDialog) {
    for (int lane = 0; lane < NUM_LANES; ++lane) addCar(lane);
    tick(ticksIn(kArrival));
    win();
    EXPECT_FALSE(winShown());
    SoundLog::clear();
    // Lane l starts after 0.2 l seconds; its coins take about 1.2 seconds more.
    drive(ticksIn(1.87f));
    EXPECT_TRUE(level->m_list_cars.at(3)->isRemoved());
    EXPECT_EQ(level->m_list_cars.at(4)->getState(), cCar::STATE_TO_COINS);
    EXPECT_FALSE(winShown()) << "lane 4 is the last";
    drive(ticksIn(0.2f));
    EXPECT_TRUE(winShown());
    EXPECT_FALSE(level->m_isWinShown) << "not through the win panel: the back key stays without effect";
    EXPECT_EQ(level->coinTextUpdates, NUM_LANES);
    EXPECT_EQ(SoundLog::count(SOUND_COIN_ADD), NUM_LANES);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        cCar* car = level->m_list_cars.at(static_cast<std::size_t>(lane));
        EXPECT_TRUE(car->isRemoved());
        EXPECT_FALSE(car->getAddButton()->isVisible()) << "no add button after a win";
        EXPECT_EQ(car->getCoinAnimation(), nullptr);
    }
}

// The four standing cars are finished after about 2 seconds, but the running one needs some 186
// frames to cross the lawn. Whichever car leaves last has to show the dialog, here one that turned
// into no coins.
TEST_F(CarWin, WithACarStillRunningTheWinDialogWaitsForItToLeave) {
    for (int lane = 0; lane < NUM_LANES; ++lane) addCar(lane);
    tick(ticksIn(kArrival));
    level->m_list_cars.at(0)->setState(cCar::STATE_RUNNING);
    win();
    drive(ticksIn(2.2f));
    for (int lane = 1; lane < NUM_LANES; ++lane) EXPECT_TRUE(level->m_list_cars.at(lane)->isRemoved());
    EXPECT_TRUE(level->m_list_cars.at(0)->isMoving());
    EXPECT_FALSE(winShown());
    drive(60);
    EXPECT_TRUE(level->m_list_cars.at(0)->isRemoved());
    EXPECT_TRUE(winShown());
}

TEST_F(CarWin, ADialogShownAtTheWinIsNotShownAgainByACarLeavingLater) {
    addCar(0);
    tick(ticksIn(kArrival));
    level->m_list_cars.at(0)->setState(cCar::STATE_RUNNING);
    win();  // no standing car: the dialog is shown at once
    ASSERT_TRUE(winShown());
    // The number of children is taken with the dialog already attached, so a second dialog would
    // show up as a difference.
    const std::size_t children = level->childCount();
    drive(200);
    EXPECT_TRUE(level->m_list_cars.at(0)->isRemoved());
    EXPECT_EQ(level->childCount(), children);
}

// All five cars leave, but setEndGame() is not called, so their leaving alone must not be taken
// for the end of a win.
TEST_F(Car, ACarLeavingTheLawnDuringTheFightShowsNoDialog) {
    for (int lane = 0; lane < NUM_LANES; ++lane) addCar(lane);
    tick(ticksIn(kArrival));
    for (int lane = 0; lane < NUM_LANES; ++lane) level->m_list_cars.at(lane)->setState(cCar::STATE_RUNNING);
    drive(200);
    EXPECT_EQ(level->getNumberCarStanding(), NUM_LANES);
    EXPECT_FALSE(winShown());
}

}  // namespace
