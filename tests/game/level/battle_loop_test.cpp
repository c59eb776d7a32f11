// The battle frame of a running level: the contact rules for bullets and
// cars, sky suns, card cool-downs, the wave release, removals in the middle
// of the walk, fog, grave stones, the pause menu, the win (shown exactly once,
// whatever the cars are doing) and the loss. Plants are set with
// insertPlantToGP and zombies stand where the test puts them.

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/widget_search.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cSun.h"
#include "game/states/CardTables.h"
#include "game/states/LevelEnd.h"
#include "game/states/cDialogIGM.h"
#include "level_test_env.h"

namespace {

// A zombie that walks left two pixels a frame and, once across the lawn,
// ends the level lost, as every zombie of a level does.
class WalkingZombie : public cZombie {
  public:
    // The zombie goes to the autorelease pool, so the caller owns nothing and must put it on the
    // lawn before the pool is emptied.
    static WalkingZombie* create(int lane, float x) {
        auto* zombie = new WalkingZombie(lane, x);
        zombie->autorelease();
        return zombie;
    }
    // The step comes before the check, so the frame in which the zombie crosses is also the frame
    // that ends the level. setEndGame(1) is the loss, which the tests read back as m_state_endgame
    // 1; a win reads as 2.
    void update() override {
        m_posX -= 2.f;
        if (hasCrossedLawn(m_posX)) setEndGame(1);
        cZombie::update();
    }

  private:
    WalkingZombie(int lane, float x) : cZombie(0, lane, false) {
        m_posX = x;
        m_posY = FakeZombie::feetY(lane);
        m_health = m_maxHealth = 1000;
        m_body = createLawnArmature(0);
        addChild(m_body.get());
    }
};

engine::Vec2 bodyCentre(const cZombie* zombie) {
    const engine::Rect box = zombie->getBody()->boundingBox();
    return engine::Vec2(box.midX(), box.midY());
}

}  // namespace

class BattleLoop : public LevelTest {
  protected:
    // A level of the given reached level in its fight.
    StateGamePlay* fight(int level, int levelSave) {
        // A null from enterLevel is passed on without starting a battle. Otherwise the frames a
        // test ticks afterwards count from the start of the fight.
        StateGamePlay* running = enterLevel(level, levelSave);
        if (running) startBattle(running);
        return running;
    }
};

// --- contacts ----------------------------------------------------------------------------------

struct BulletCase {
    // This becomes the last part of the GoogleTest name, so it may hold only letters, digits and
    // underscores and must differ from the other names of its table.
    const char* name;
    int bulletType, bulletLane;
    int zombieType, zombieLane;
    bool dying;
    // One flag covers two results, the hit the zombie records and the end of the bullet's flight,
    // because a contact must bring both and a miss neither.
    bool hit;
};
void PrintTo(const BulletCase& c, std::ostream* out) {
    *out << c.name;
}

class BulletContact : public BattleLoop, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletContact, ReachesTheZombiesTheRulesLetItReach) {
    const BulletCase& c = GetParam();
    StateGamePlay* level = fight(8, 8);
    // The zombie comes first because the homing carrot's start point is measured from its body.
    FakeZombie* zombie = addZombie(level, c.zombieType, c.zombieLane, 600.f);
    if (c.dying) zombie->setState(cZombie::STATE_KILLED);
    // A straight bullet just behind the zombie; the homing carrot at its body's middle.
    const engine::Vec2 at =
        c.bulletType == BULLET_HOMING_CARROT ? bodyCentre(zombie) : engine::Vec2(585.f, 240.f);
    cBullet* bullet = level->createBullet(c.bulletLane, 5, at, static_cast<int>(at.y), c.bulletType);
    ASSERT_NE(bullet, nullptr);
    // Writing the two fields fixes the point from which the single frame below starts. Every case
    // but the homing one begins 15 pixels left of the zombie at height 240.
    bullet->m_posX = at.x;
    bullet->m_posY = at.y;
    tick();
    EXPECT_EQ(!zombie->hits.empty(), c.hit);
    EXPECT_EQ(!bullet->isFlying(), c.hit) << "a bullet that hits stops flying";
}

// The second pea flies at the same x and height as the first and differs only in its lane number,
// 1 against the zombie's 2, so the lane decides and not the height. The homing carrot has lane 0
// and its zombie lane 1, to show that its lane does not count.
INSTANTIATE_TEST_SUITE_P(
    Rules, BulletContact,
    ::testing::Values(BulletCase{"APeaMeetsTheZombieOfItsLane", BULLET_PEA, 2, 0, 2, false, true},
                      BulletCase{"APeaPassesAZombieOfAnotherLane", BULLET_PEA, 1, 0, 2, false, false},
                      BulletCase{"TheHomingCarrotMeetsAZombieOfAnyLane", BULLET_HOMING_CARROT, 0, 0, 1, false,
                                 true},
                      BulletCase{"ACarrotNotAimedAtABalloonPassesUnderIt", BULLET_CARROT, 2,
                                 cZombie::TYPE_BALLOON, 2, false, false},
                      BulletCase{"ADyingZombieTakesNoBullet", BULLET_PEA, 2, 0, 2, true, false}),
    [](const ::testing::TestParamInfo<BulletCase>& info) { return std::string(info.param.name); });

TEST_F(BattleLoop, ABulletThatStoppedOnOneZombieIsNotFlyingForTheNext) {
    StateGamePlay* level = fight(8, 8);
    // Both zombies stand on the same spot, so the bullet reaches both in one frame. The one added
    // first takes it, and the second meets a bullet that has already stopped.
    FakeZombie* first = addZombie(level, 0, 2, 600.f);
    FakeZombie* second = addZombie(level, 0, 2, 600.f);
    cBullet* bullet = level->createBullet(2, 5, engine::Vec2(585, 240), 240, BULLET_PEA);
    bullet->m_posX = 585.f;
    tick();
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_TRUE(second->hits.empty());
}

TEST_F(BattleLoop, GraveStonesStopTheBulletsOfTheirLane) {
    StateGamePlay* level = fight(8, 8);
    // Stones the level set itself leave the list, so the bullet can only meet the one made here,
    // in row 2 and column 6.
    level->m_list_graves.clear();
    cGraveStone* stone = cGraveStone::create(2, 6);
    laneNode(2)->addChild(stone, Z_GRAVE_STONE);
    level->m_list_graves.add(stone);
    // The gap of 15 pixels is the same as from 585 to 600 in the zombie cases. Below, only a drop
    // under HEALTH is asked for, not an exact amount.
    const float x = static_cast<float>(stone->getPosX()) - 15.f;
    cBullet* bullet = level->createBullet(2, 5, engine::Vec2(x, 240), 240, BULLET_PEA);
    bullet->m_posX = x;
    tick();
    EXPECT_LT(stone->getHealth(), cGraveStone::HEALTH);
    EXPECT_FALSE(bullet->isFlying());
}

struct CarCase {
    const char* name;
    int zombieType;
    float ahead;  // the zombie's x minus the car's front
    bool running, dying;
    bool carStarts, runOver;
    int zombieLane = 2;  // the car's is 2
};
void PrintTo(const CarCase& c, std::ostream* out) {
    *out << c.name;
}

class CarContact : public BattleLoop, public ::testing::WithParamInterface<CarCase> {};

TEST_P(CarContact, StartsAndRunsOverAsTheRulesSay) {
    const CarCase& c = GetParam();
    StateGamePlay* level = fight(8, 8);
    cCar* car = level->m_list_cars.at(2);
    ASSERT_TRUE(car->isStand());
    tick(60);  // the car has arrived
    if (c.running) {
        car->setState(cCar::STATE_RUNNING);
        tick();
    }
    // The running car moves before the zombies are looked at.
    const float front = static_cast<float>(car->getPosX()) + (c.running ? cCar::SPEED : 0.f);
    FakeZombie* zombie = addZombie(level, c.zombieType, c.zombieLane, front + c.ahead);
    if (c.dying) zombie->setState(cZombie::STATE_KILLED);
    tick();
    EXPECT_EQ(!c.running && car->isMoving(), c.carStarts);
    EXPECT_EQ(zombie->m_state == cZombie::STATE_RUN_OVER, c.runOver);
    if (c.runOver) {
        EXPECT_TRUE(car->isBraking());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CarContact,
    ::testing::Values(
        CarCase{"AZombie29PixelsAheadStartsAStandingCar", 0, 29.f, false, false, true, false},
        CarCase{"AZombie30PixelsAheadDoesNot", 0, 30.f, false, false, false, false},
        CarCase{"TheHopperStartsItOnlyOncePast", 4, 10.f, false, false, false, false},
        CarCase{"TheHopperPastTheFrontStartsIt", 4, -5.f, false, false, true, false},
        CarCase{"ARunningCarRunsOverAZombieItReaches", 0, 5.f, true, false, false, true},
        CarCase{"ARunningCarRunsOverAZombieItHasPassed", 0, -40.f, true, false, false, true},
        CarCase{"ARunningCarLeavesADyingZombieAlone", 0, 5.f, true, true, false, false},
        CarCase{"ARunningCarDoesNotReachAZombieFarAhead", 0, 60.f, true, false, false, false},
        CarCase{"AZombieOfTheNextLaneLeavesTheCarStanding", 0, 10.f, false, false, false, false, 3},
        CarCase{"ARunningCarLeavesAZombieOfTheNextLaneAlone", 0, 5.f, true, false, false, false, 1}),
    [](const ::testing::TestParamInfo<CarCase>& info) { return std::string(info.param.name); });

// --- sky suns, cool-downs, waves ------------------------------------------------------------------

struct SkySunCase {
    int speed;
    // Both are frame counts as tickUntil returns them, the first from the start of the fight and
    // the second from the first sun.
    int firstFrame, nextAfter;
};
void PrintTo(const SkySunCase& c, std::ostream* out) {
    *out << "speed " << c.speed;
}

class SkySun : public BattleLoop, public ::testing::WithParamInterface<SkySunCase> {};

TEST_P(SkySun, FallsOnItsFrameOfTheFightAndThenEveryTurnOfTheCounter) {
    const SkySunCase& c = GetParam();
    StateGamePlay* level = fight(8, 8);
    // m_game_speed is global and outlives the level, so the end of the test puts it back to 1.
    m_game_speed = c.speed;
    // With no scripted values each random draw gives 0.5, which makes the sun's x exact: 250 + 0.5
    // * 450 = 475.
    script({}, 0.5);
    auto suns = [] { return m_list_suns.size(); };
    const int first = tickUntil([&] { return suns() == 1; }, 1000);
    EXPECT_EQ(first, c.firstFrame);
    ASSERT_EQ(suns(), 1u);
    const cSun* sun = m_list_suns.at(0);
    EXPECT_EQ(sun->getType(), cSun::TYPE_FROM_SKY);
    EXPECT_EQ(sun->m_posX, 475.f) << "250 + half of 450";
    EXPECT_EQ(sun->parent(), m_batchNodeAnimSun.get());
    EXPECT_EQ(tickUntil([&] { return suns() == 2; }, 1000), c.nextAfter);
    m_game_speed = 1;
    (void)level;
}

// The numbers fit a counter that grows by the speed and must pass 420: 421 steps of one, or 211
// steps of two, which reach 422. The second sun takes as long as the first, so the counter starts
// again from zero; carrying over the extra 2 would bring that sun after 210 frames.
INSTANTIATE_TEST_SUITE_P(Speeds, SkySun, ::testing::Values(SkySunCase{1, 421, 421}, SkySunCase{2, 211, 211}));

TEST_F(BattleLoop, NoSkySunFallsInTheTutorialsFirstStepsNorWhileItsDelayRuns) {
    StateGamePlay* level = fight(1, 1);
    tick(180);
    EXPECT_TRUE(m_list_suns.empty()) << "steps 0 to 3 drop none";
    cTutorial::getInstance()->setStep(cTutorial::STEP_CLOSED);
    // The delay works as a switch here: at 1 it still blocks after 500 frames, more than the 421
    // that one sun needs.
    level->m_delayAutoSun = 1;
    tick(500);
    EXPECT_TRUE(m_list_suns.empty());
    level->m_delayAutoSun = 0;
    // This is one full turn of the counter, enough for one sun and too short for a second.
    tick(421);
    EXPECT_EQ(m_list_suns.size(), 1u);
}

TEST_F(BattleLoop, CardsCoolDownFromTheLoadoutOnAndTheCarCardIsReadyAtOnce) {
    StateGamePlay* level = enterLevel(8, 8);  // plants SUN..TOMATO, items CAR, GLOBAL, BOOST, WATER
    ASSERT_EQ(cDialogEquip::getItemTypeAtIndex(0), 1);
    EXPECT_FALSE(level->getLoadingBuyItem(0)->isVisible()) << "CAR cools down for 0 ticks";
    EXPECT_TRUE(level->getLoadingBuyItem(1)->isVisible());
    EXPECT_EQ(level->getLoadingBuyItem(1)->percent(), 99.f);
    tick(44);
    // The entry's own frame counts as well: 1 + 44 ticks leave 450 - 45 = 405, and 405 / 450 is 90
    // percent.
    EXPECT_EQ(level->getLoadingBuy(0)->percent(), 90.f) << "405 of the sun flower's 450 left";
    EXPECT_TRUE(level->getLoadingBuy(0)->isVisible());
}

TEST_F(BattleLoop, ACardIsUsableWhenCooledAndAffordableAndGreyWhileTheSunsAreShort) {
    StateGamePlay* level = fight(10, 10);                   // plants SUN, GUN, WALL, FROZEN, TOMATO, CACTUS
    for (int& left : m_time_buy_plant_countdown) left = 1;  // one tick of cool-down left
    m_scoreSun = 300;
    tick(2);
    for (int slot = 0; slot < 6; ++slot) EXPECT_FALSE(level->getLoadingBuy(slot)->isVisible()) << slot;
    // The tomato (slot 4) and the gun (slot 1) bought: 50 suns left.
    m_scoreSun = 50;
    // The purchase is imitated by its effects: suns gone, count-down refilled, bar full and
    // visible. The count-down is looked up by the plant type in the slot, not by the slot's
    // number.
    for (int slot : {1, 4}) {
        m_time_buy_plant_countdown[slot] = BUY_COUNTDOWN_PLANT[cDialogEquip::getPlantTypeAtIndex(slot)];
        level->getLoadingBuy(slot)->setPercent(100);
        level->getLoadingBuy(slot)->setVisible(true);
    }
    for (int slot = 0; slot < 6; ++slot) level->updateSlotBuyState(slot, false);
    EXPECT_TRUE(level->getLoadingBuy(5)->isVisible()) << "the cactus (155) greys";
    EXPECT_TRUE(level->getLoadingBuy(3)->isVisible()) << "the frozen gun (135) greys";
    // With 50 suns for a price of 50, an equal amount is enough; the cactus shows the same at 155
    // below.
    EXPECT_FALSE(level->getLoadingBuy(0)->isVisible()) << "the sun flower (50) stays usable";
    tick();
    EXPECT_TRUE(level->getLoadingBuy(5)->isVisible());
    // A visible bar at 0 percent means that the card has cooled down and is grey for its price
    // alone, so percent and visibility have to be read together.
    EXPECT_EQ(level->getLoadingBuy(5)->percent(), 0.f) << "cooled down, not affordable";
    m_scoreSun = 155;
    tick();
    EXPECT_FALSE(level->getLoadingBuy(5)->isVisible());
    EXPECT_TRUE(level->getLoadingBuy(4)->isVisible()) << "the tomato still cools down";
}

TEST_F(BattleLoop, AReadyCardsCostTurnsRedWhileTheSunsAreShortAndBackOnceTheyAreThere) {
    StateGamePlay* level = fight(10, 10);  // the cactus (slot 5) costs 155
    for (int& left : m_time_buy_plant_countdown) left = 0;
    engine::Widget* cost = engine::findChildWidgetByName(level->getButtonBuy(5), "[r]lbMoney");
    ASSERT_NE(cost, nullptr);
    const engine::Color3 red{255, 0, 0};
    for (int suns : {300, 100, 100, 155, 154, 1000}) {
        m_scoreSun = suns;
        tick();
        EXPECT_EQ(cost->displayedColor(), suns >= 155 ? engine::Color3::white() : red) << suns << " suns";
    }
}

TEST_F(BattleLoop, TheWavesStart600TicksIntoTheFight) {
    fight(8, 8);
    recorder().clearCalls();
    // The wait takes 600 frames and the row comes in the one after, hence 601. The bar's animation
    // is the sign that the waves have begun.
    EXPECT_EQ(tickUntil([] { return isPlaying("showBarTime"); }, 1000), 601)
        << "the first row starts at once";
    EXPECT_EQ(played(SOUND_AWOOGA), 1);
}

TEST_F(BattleLoop, LevelOnesWavesWaitForItsPlants) {
    StateGamePlay* level = fight(1, 1);
    // 700 frames are more than the 600 of a normal wait, so a counter still at 0 was never
    // started. Once the flag is set it gains one a frame.
    tick(700);
    EXPECT_EQ(level->m_countBeforeWave, 0);
    level->m_isWaveEnabled = true;  // as the second plant does
    tick(10);
    EXPECT_EQ(level->m_countBeforeWave, 10);
}

TEST_F(BattleLoop, TheProgressBarFollowsTheSchedule) {
    StateGamePlay* level = fight(8, 8);
    exhaustWaves();
    level->m_countBeforeWave = StateGamePlay::TICKS_BEFORE_WAVES;
    addZombie(level, 0, 2, 700.f);  // the level is not won while a zombie stands
    tick();
    EXPECT_EQ(level->m_pbTimeLine->percent(), 100.f);
    // The head is placed by percent + 1, so at 100 it stands at 227 - 205 * 1.01 = 19.95, a little
    // past the 22 that 100 alone would give.
    EXPECT_FLOAT_EQ(level->m_imgHead->positionX(), 227.f - 205.f * 101.f / 100.f);
    EXPECT_FALSE(m_isGameEnd);
}

// --- removals ----------------------------------------------------------------------------------

TEST_F(BattleLoop, DeadZombiesLeaveTheirCoinsAndRawItemsAndGoInTheSameFrame) {
    StateGamePlay* level = fight(8, 8);
    script({}, 0.0);  // every draw 0: a zombie of type 0 drops an eye
    // Two finished zombies are added one after the other, ahead of a standing one. A walk that
    // removed the first and then stepped on would skip its neighbour, and the list would still
    // hold two.
    FakeZombie* rich = addZombie(level, 3, 2, 600.f);
    FakeZombie* poor = addZombie(level, 0, 1, 500.f);
    FakeZombie* standing = addZombie(level, 0, 0, 500.f);
    const engine::RefPtr<FakeZombie> keptRich(rich);  // to look at after its removal
    rich->m_hasMoney = true;
    rich->m_health = 0;
    rich->setState(cZombie::STATE_REMOVED);
    poor->setState(cZombie::STATE_REMOVED);
    recorder().clearCalls();
    tick();
    ASSERT_EQ(level->m_list_zombies.size(), 1u);
    EXPECT_EQ(level->m_list_zombies.at(0), standing);
    EXPECT_EQ(rich->parent(), nullptr);
    ASSERT_EQ(level->m_list_coins.size(), 1u) << "only the zombie carrying money";
    const cCoin* coin = level->m_list_coins.at(0);
    // The value is looked up by the zombie's type, here 3. The poor zombie leaves no coin but
    // still draws its item.
    EXPECT_EQ(coin->getValue(), COIN_FROM_ZOMBIE[3]);
    EXPECT_EQ(coin->parent(), _nodeGP);
    EXPECT_EQ(coin->zOrder(), Z_COIN);
    EXPECT_EQ(played(SOUND_COIN_DROP), 2) << "one for the coin, one after the pass";
    EXPECT_EQ(level->m_list_raw_items.size(), 2u) << "each dead zombie draws its drop";
}

TEST_F(BattleLoop, FinishedActorsLeaveTheirListsAndParentsInTheFrameTheyFinish) {
    StateGamePlay* level = fight(8, 8);
    cPlant* gone = level->insertPlantToGP(PLANT_WALL, 1, 1);
    cPlant* kept = level->insertPlantToGP(PLANT_WALL, 1, 2);
    const engine::RefPtr<cPlant> keptGone(gone);  // to look at after their removal
    level->createHoleNuclear(engine::Vec2(4, 3));
    cNuclearHole* hole = level->m_list_holes.at(0);
    level->m_list_graves.clear();
    cGraveStone* stone = cGraveStone::create(0, 8);
    const engine::RefPtr<cGraveStone> keptStone(stone);
    laneNode(0)->addChild(stone, Z_GRAVE_STONE);
    level->m_list_graves.add(stone);
    tick();
    gone->setState(cPlant::STATE_REMOVED);
    hole->setState(cNuclearHole::STATE_REMOVED);
    // The stone is given no removed state by hand: blows of its whole HEALTH wear it down, so its
    // own way of finishing is covered too.
    for (int i = 0; i < 3; ++i) stone->hitStone(cGraveStone::HEALTH);
    tick();
    EXPECT_EQ(level->m_list_plants.size(), 1u);
    // The pointer is compared as well as the count, so taking the wrong one of two equal walls
    // would be noticed.
    EXPECT_EQ(level->m_list_plants.at(0), kept);
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_TRUE(level->m_list_holes.empty());
    EXPECT_TRUE(level->m_list_graves.empty());
    EXPECT_EQ(stone->parent(), nullptr);
}

TEST_F(BattleLoop, AFinishedLightPlantPushesTheFogBackUntilItReturns) {
    StateGamePlay* level = fight(11, 11);  // fog over two columns
    tick(60);
    const engine::Vec2 home = convertIndexToPos(engine::Vec2(6, 2));
    ASSERT_EQ(level->m_sprFog->position(), home);
    cPlant* light = level->insertPlantToGP(PLANT_LIGHT, 2, 3);
    EXPECT_EQ(light->parent(), level->m_gameNode);
    light->setState(cPlant::STATE_REMOVED);
    tick();
    // The push is noted in the frame the plant goes, while the fog needs another half second to
    // move, hence the wait before its position is read. The target is two columns further right, 6
    // + 2 = 8, less 20 pixels.
    EXPECT_EQ(level->m_fogPushed, 2);
    tick(ticksIn(0.5f) + 1);
    EXPECT_EQ(level->m_sprFog->position(), convertIndexToPos(engine::Vec2(8, 2)) - engine::Vec2(20, 0));
    // A second light meanwhile pushes it no further.
    level->insertPlantToGP(PLANT_LIGHT, 2, 4)->setState(cPlant::STATE_REMOVED);
    tick();
    EXPECT_EQ(level->m_fogPushed, 2);
    // m_fogPushed falls to 0 when the fog sets off for home, not when it arrives, so the 3.5
    // seconds of the way back are waited for separately.
    tickUntil([level] { return level->m_fogPushed == 0; }, StateGamePlay::FOG_RETURN_TICKS + 10);
    tick(ticksIn(3.5f) + 1);
    EXPECT_EQ(level->m_sprFog->position(), home);
}

TEST_F(BattleLoop, MoreGraveStonesThanCellsStopAtTheCellsThereAre) {
    StateGamePlay* level = fight(8, 8);
    // Stones already standing would take up cells. Without them 5 lanes * 1 column give 5 cells
    // for the 8 stones asked for, so 3 find no place.
    level->m_list_graves.clear();
    cWaveManagement* waves = cWaveManagement::getInstance();
    waves->m_graveMaxPerRow = 1;
    waves->m_graveCount = 8;
    waves->m_graveColumns = 1;
    level->createGraveStone();
    ASSERT_EQ(level->m_list_graves.size(), 5u) << "one a lane in the last column";
    for (std::size_t i = 0; i < level->m_list_graves.size(); ++i)
        EXPECT_EQ(level->m_list_graves.at(i)->getCol(), 8);
    EXPECT_EQ(logs.count("asks for 8 grave stones; only 5 fit"), 1u);
}

// --- pausing ---------------------------------------------------------------------------------------

TEST_F(BattleLoop, ThePauseMenuStopsTheFightAndOpensOnlyOnce) {
    StateGamePlay* level = enterLevel(8, 8);
    level->showIGM(true);
    EXPECT_EQ(level->m_dialogIGM, nullptr) << "no pause before the fight";
    startBattle(level);
    FakeZombie* zombie = addZombie(level, 0, 2, 700.f);
    level->showIGM(true);
    cDialogIGM* menu = level->m_dialogIGM;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), level);
    EXPECT_EQ(menu->zOrder(), cDialogIGM::Z_ORDER);
    EXPECT_TRUE(m_isIGM);
    EXPECT_TRUE(zombie->getBody()->animation().isPaused());
    level->showIGM(true);
    EXPECT_EQ(level->m_dialogIGM, menu) << "a second pause opens no second menu";
    // The counter goes up in a running fight, so an unchanged value after 30 frames shows that the
    // battle steps are skipped. The bodies' animations are paused on their own, which is why they
    // are checked apart.
    const int frameAutoSun = m_frameAutoSun;
    tick(30);
    EXPECT_EQ(m_frameAutoSun, frameAutoSun) << "the fight stands still";
    level->showIGM(false);
    EXPECT_EQ(level->m_dialogIGM, nullptr);
    EXPECT_FALSE(m_isIGM);
    EXPECT_FALSE(zombie->getBody()->animation().isPaused());
    level->showIGM(false);  // none open: nothing to close
    tick(20);
}

TEST_F(BattleLoop, ComingBackFromTheBackgroundPausesARunningFightButNotTheShop) {
    StateGamePlay* level = fight(8, 8);
    isInterrupt = true;
    tick();
    EXPECT_NE(level->m_dialogIGM, nullptr);
    EXPECT_FALSE(isInterrupt);
    level->showIGM(false);
    tick(20);
    // Being a child of the level is what makes the shop count as open here, so it is taken out
    // again at the end.
    level->addChild(level->m_shopManager.get(), 20000);
    isInterrupt = true;
    tick();
    EXPECT_EQ(level->m_dialogIGM, nullptr) << "the shop is open";
    // The flag is used up even when no menu opens. Left set behind the shop, it would pause the
    // fight later, once the shop is closed.
    EXPECT_FALSE(isInterrupt);
    level->m_shopManager->removeFromParent();
}

// --- the end ---------------------------------------------------------------------------------------

struct WinCase {
    const char* name;
    int level, levelSave;
    // The cars at the win: every one gone, standing, or one still running.
    enum Cars { GONE, STANDING, ONE_RUNNING } cars;
    // These are the standing cars the win turns into coins. The next field goes with it: with none
    // to turn, the dialog is there in the frame of the win, otherwise it comes later.
    int carsToCoins;
    bool dialogAtOnce;
    int levelSaveAfter;
};
void PrintTo(const WinCase& c, std::ostream* out) {
    *out << c.name;
}

class Win : public BattleLoop, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, ShowsTheWinDialogExactlyOnce) {
    const WinCase& c = GetParam();
    StateGamePlay* level = fight(c.level, c.levelSave);
    exhaustWaves();
    tick(60);  // the cars have arrived
    if (c.cars == WinCase::GONE)
        for (std::size_t i = 0; i < level->m_list_cars.size(); ++i)
            level->m_list_cars.at(i)->setState(cCar::STATE_GONE);
    // The wait is stopped ten frames short, so that a car started next is still on its way when
    // the win comes. Started much earlier, it could already have left the lawn.
    tickUntil([level] { return level->m_countBeforeWave >= StateGamePlay::TICKS_BEFORE_WAVES - 10; }, 700);
    if (c.cars == WinCase::ONE_RUNNING) level->m_list_cars.at(0)->setState(cCar::STATE_RUNNING);
    // Being shown means being a child of the level, so childCount tells whether the dialog is up
    // and whether it was added twice.
    cDialogWin* win = level->m_dialogWin.get();
    tickUntil([] { return m_isGameEnd; }, 100);
    EXPECT_EQ(m_state_endgame, 2);
    EXPECT_EQ(m_numberCarStand, c.carsToCoins);
    EXPECT_EQ(childCount(level, win), c.dialogAtOnce ? 1 : 0);
    // Turning cars into coins takes time, so up to 900 frames are allowed. The 600 after that give
    // a second showing the chance to happen.
    tickUntil([&] { return childCount(level, win) == 1; }, 900);
    tick(600);
    EXPECT_EQ(childCount(level, win), 1) << "shown once, and only once";
    EXPECT_EQ(m_levelSave, c.levelSaveAfter);
}

// One running car out of five leaves 4 to turn into coins. On the older level, 8 with 12 reached,
// all five stand but none is turned, so the dialog comes at once. The saved level moves from 8 to
// 9 only where the newest level was won.
INSTANTIATE_TEST_SUITE_P(
    Endings, Win,
    ::testing::Values(WinCase{"NoCarStanding", 8, 8, WinCase::GONE, 0, true, 9},
                      WinCase{"CarsStandingOnTheNewestLevel", 8, 8, WinCase::STANDING, 5, false, 9},
                      WinCase{"ACarStillRunningAtTheWin", 8, 8, WinCase::ONE_RUNNING, 4, false, 9},
                      WinCase{"AnOlderLevelKeepsItsCars", 8, 12, WinCase::STANDING, 0, true, 12}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(BattleLoop, NoWinWhileAZombieStands) {
    StateGamePlay* level = fight(8, 8);
    exhaustWaves();
    FakeZombie* zombie = addZombie(level, 0, 2, 700.f);
    // 700 frames run past the 600-frame wait with an empty schedule, so the zombie alone holds
    // back the win. Its removal then brings the win within 10 frames.
    tick(700);
    EXPECT_FALSE(m_isGameEnd);
    zombie->setState(cZombie::STATE_REMOVED);
    tickUntil([] { return m_isGameEnd; }, 10);
    EXPECT_EQ(m_state_endgame, 2);
}

TEST_F(BattleLoop, AZombieAcrossTheLawnLosesTheLevelAndTheFightStopsThere) {
    StateGamePlay* level = fight(8, 8);
    // At two pixels a frame, the limit of 100 frames below allows 200 pixels, from 170 down to
    // -30.
    WalkingZombie* walker = WalkingZombie::create(2, 170.f);
    laneNode(2)->addChild(walker, Z_ZOMBIE);
    level->m_list_zombies.add(walker);
    level->m_list_cars.at(2)->setState(cCar::STATE_GONE);  // no car to save the lane
    tickUntil([] { return m_isGameEnd; }, 100);
    EXPECT_EQ(m_state_endgame, 1);
    EXPECT_EQ(childCount(level, level->m_dialogLose.get()), 1);
    // The counter now stands still with no pause menu open: the loss itself stops the fight. The
    // dialog count taken 60 frames later shows that it is not added again.
    const int frameAutoSun = m_frameAutoSun;
    tick(60);
    EXPECT_EQ(m_frameAutoSun, frameAutoSun) << "the fight's steps no longer run";
    EXPECT_EQ(childCount(level, level->m_dialogLose.get()), 1);
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 0);
}

// --- real zombies ----------------------------------------------------------------------------------
// What depends on the zombies themselves: their walk, their dying animation
// and their own test of the house.

class RealZombies : public BattleLoop {
  protected:
    static bool onLawn(StateGamePlay* level, const cZombie* zombie) {
        return level->m_list_zombies.findFirst([zombie](cZombie* z) { return z == zombie; }) != nullptr;
    }
    // EXPECT is used because GoogleTest's ASSERT needs a function that returns void. A failed
    // creation is reported here and handed back as null for the caller to check.
    cZombie* addRealZombie(StateGamePlay* level, int lane, float x) {
        cZombie* zombie = createZombie(0, lane, false);
        EXPECT_NE(zombie, nullptr);
        if (!zombie) return nullptr;
        zombie->m_posX = x;
        laneNode(lane)->addChild(zombie, Z_ZOMBIE);
        level->m_list_zombies.add(zombie);
        return zombie;
    }
};

TEST_F(RealZombies, AZombieShotDownDiesItsDeathAndLeavesTheLawnWithItsCoin) {
    StateGamePlay* level = fight(8, 8);
    exhaustWaves();
    for (int col : {0, 1, 2}) level->insertPlantToGP(PLANT_GUN, 2, col);
    // This reference keeps the zombie alive past its removal, so its state and parent can still be
    // read.
    engine::RefPtr<cZombie> zombie(addRealZombie(level, 2, 640.f));
    ASSERT_TRUE(zombie);
    zombie->m_hasMoney = true;
    const float startX = zombie->m_posX;
    // The 0 lets the state be reached at any frame. The removal below asks for at least 1, so the
    // dying has to take some time.
    ASSERT_GE(tickUntil([&] { return zombie->m_state == cZombie::STATE_KILLED; }, 3000), 0);
    EXPECT_LT(zombie->m_posX, startX) << "it walked while it was shot at";
    EXPECT_TRUE(onLawn(level, zombie.get())) << "a dying zombie stays on the lawn";
    // Its dying animation ends it; the removal pass takes it in that frame.
    ASSERT_GE(tickUntil([&] { return !onLawn(level, zombie.get()); }, 600), 1);
    EXPECT_EQ(zombie->parent(), nullptr);
    EXPECT_EQ(level->m_list_coins.size(), 1u) << "its money";
    tickUntil([] { return m_isGameEnd; }, StateGamePlay::TICKS_BEFORE_WAVES + 10);
    EXPECT_EQ(m_state_endgame, 2) << "the last zombie of an exhausted schedule wins the level";
}

TEST_F(RealZombies, AZombieRunOverByItsLanesCarNeverReachesTheHouse) {
    StateGamePlay* level = fight(8, 8);
    exhaustWaves();
    cCar* car = level->m_list_cars.at(1);
    // No plant stands in this lane, so the car is the only defence. The two waits that follow fix
    // the order: the zombie's approach starts the car, and only then is it run over.
    cZombie* zombie = addRealZombie(level, 1, 320.f);
    ASSERT_NE(zombie, nullptr);
    ASSERT_GE(tickUntil([car] { return car->isMoving(); }, 3000), 0);
    ASSERT_GE(tickUntil([zombie] { return zombie->m_state == cZombie::STATE_RUN_OVER; }, 300), 0);
    tickUntil([] { return m_isGameEnd; }, 900);
    EXPECT_EQ(m_state_endgame, 2) << "won: the car took the lane's only zombie";
}

TEST_F(RealZombies, AZombieThatWalksIntoTheHouseLosesTheLevel) {
    StateGamePlay* level = fight(8, 8);
    level->m_list_cars.at(3)->setState(cCar::STATE_GONE);  // no car to save the lane
    ASSERT_NE(addRealZombie(level, 3, 260.f), nullptr);
    // At least one frame must pass, so the level may not be lost from the start. Unlike
    // WalkingZombie, this zombie finds the house by its own code.
    ASSERT_GE(tickUntil([] { return m_isGameEnd; }, 3000), 1);
    EXPECT_EQ(m_state_endgame, 1);
    EXPECT_EQ(childCount(level, level->m_dialogLose.get()), 1);
}
