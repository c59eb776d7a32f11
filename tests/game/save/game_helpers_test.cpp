#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/GameStates.h"
#include "engine/director.h"
#include "engine/java_bridge.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/LevelEnd.h"
#include "save_test_env.h"

class GameHelpers : public SaveTest {};

// The old balance and the change are kept beside the new balance because the counter animation
// needs a starting point. Spending takes the same route as earning: 160 with -30 leaves 130, and
// the store follows each change without a separate save.
TEST_F(GameHelpers, ACoinChangeRemembersTheOldBalanceAndSavesTheCoins) {
    m_currentCoin = 100;
    changeCurrentCoin(60);
    EXPECT_EQ(m_iOldCoin, 100);
    EXPECT_EQ(m_iChangeCoin, 60);
    EXPECT_EQ(m_currentCoin, 160);
    EXPECT_EQ(store().getInt("highscore", -1), 160);
    changeCurrentCoin(-30, true);
    EXPECT_EQ(m_iOldCoin, 160);
    EXPECT_EQ(m_currentCoin, 130);
    EXPECT_EQ(store().getInt("highscore", -1), 130);
}

// A plain int sum of INT_MAX - 5 and 1000 would overflow, which is undefined in C++, so the
// balance has to stop at INT_MAX.
TEST_F(GameHelpers, ACoinChangeNeverWrapsTheBalance) {
    m_currentCoin = INT_MAX - 5;
    changeCurrentCoin(1000);
    EXPECT_EQ(m_currentCoin, INT_MAX);
}

// Ten ticks fall inside the half second of counting, so the label must be strictly between 200 and
// 250; forty ticks lie past its end, where it must show exactly 250. The balance itself is already
// 250 before the counting starts.
TEST_F(GameHelpers, TheCoinCounterCountsFromTheOldBalanceToTheNewOne) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto* label = engine::Label::create("0", "", 20);
    scene->addChild(label);
    tick();
    m_currentCoin = 200;
    changeCurrentCoin(50);
    showAnimChangingCoin(label, 0.5);
    tick(10);
    int shown = std::stoi(label->string());
    EXPECT_GT(shown, 200);
    EXPECT_LT(shown, 250);
    tick(30);
    EXPECT_EQ(label->string(), "250");
}

struct NewItemCase {
    int level;
    int levelSave;
    int expected;
};

class NewItem : public GameHelpers, public ::testing::WithParamInterface<NewItemCase> {};

// An item comes only when the level played is also the saved one: level 14 gives item 9 at save
// 14, but -1 at save 15, where it is a replay. Level 8 gives -1 even as the newest, having no
// item.
TEST_P(NewItem, OnlyTheNewestLevelOfTheListBringsAnItem) {
    m_levelSave = GetParam().levelSave;
    EXPECT_EQ(findNewItemID(GetParam().level), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewItem,
                         ::testing::Values(NewItemCase{14, 14, 9}, NewItemCase{14, 15, -1},
                                           NewItemCase{8, 8, -1}, NewItemCase{1, 1, 0},
                                           NewItemCase{15, 15, 10}, NewItemCase{7, 7, 6}));

struct OfferCase {
    bool fanpage;  // else rating
    int level;
    bool beforeFlag;
};

class Offer : public GameHelpers, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offer, IsMadeOnItsLevelsUntilItsFlagIsSet) {
    const OfferCase& c = GetParam();
    // Asked again on each call, so the second check sees the flag set in between.
    auto available = [&] { return c.fanpage ? isFanpageAvailable(c.level) : isRatingAvailable(c.level); };
    EXPECT_EQ(available(), c.beforeFlag);
    RMS_setBoolValue(c.fanpage ? RMS_FLAG_FANPAGE_LIKED : RMS_FLAG_RATED, true);
    EXPECT_FALSE(available());
}

// Level 3 tells the two offers apart, being a rating level but not a fanpage one. Level 0 brings
// neither.
INSTANTIATE_TEST_SUITE_P(Levels, Offer,
                         ::testing::Values(OfferCase{false, 20, true}, OfferCase{false, 3, true},
                                           OfferCase{false, 6, false}, OfferCase{false, 0, false},
                                           OfferCase{true, 23, true}, OfferCase{true, 3, false},
                                           OfferCase{true, 10, true}, OfferCase{true, 0, false}));

// Columns are 65 apart from x 223 and rows 81 apart downwards from y 387, so cell (4, 2) lies at
// 223 + 260 = 483 and 387 - 162 = 225.
TEST_F(GameHelpers, ABoardCellMapsToItsScreenPoint) {
    struct Case {
        float col, row, x, y;
    };
    for (Case c : {Case{8, 4, 743, 63}, Case{0, 0, 223, 387}, Case{4, 2, 483, 225}}) {
        engine::Vec2 p = convertIndexToPos(engine::Vec2(c.col, c.row));
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

// currentState picks which of the two car arrays is read and written, so a car lost in one mode
// still stands in the other. Both calls change memory only; the store stays empty until a section
// is saved.
TEST_F(GameHelpers, TheEndlessLevelHasItsOwnCarsAndNothingIsSaved) {
    currentState = STATE_ENDLESS;
    setSlotCar(2, false);
    EXPECT_FALSE(getSlotCar(2));
    EXPECT_FALSE(m_slot_have_car_endless[2]);
    EXPECT_TRUE(m_slot_have_car[2]);
    currentState = STATE_GAME_PLAY;
    EXPECT_TRUE(getSlotCar(2));
    setSlotCar(4, false);
    EXPECT_FALSE(m_slot_have_car[4]);
    EXPECT_TRUE(m_slot_have_car_endless[4]);
    EXPECT_TRUE(store().keys().empty());
    // Lanes run from 0 to 4. These two calls fall off either end and log one error between them.
    setSlotCar(5, false);
    EXPECT_FALSE(getSlotCar(-1));
    EXPECT_EQ(logs.errors(), 1u);
}

TEST_F(GameHelpers, TheInterstitialIsAskedAtEveryLevelEndAndTheCountSaved) {
    // The host activity is the one the deployment settings name.
    engine::FileUtils::instance().setSearchPaths({"res"});
    int asked = 0;
    // Stands in for the host's method and counts the calls. Class, method and signature must all
    // match what the game asks for; "()V" takes no arguments and returns nothing.
    engine::JavaBridge::instance().registerStaticMethod("com/vantrelix/lawn/GameActivity",
                                                        "showInterstitialAdmob", "()V",
                                                        [&](const std::vector<engine::JavaValue>&) {
                                                            ++asked;
                                                            return engine::JavaValue();
                                                        });
    showFullAds();
    showFullAds();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m_iLevelCount, 0);
    EXPECT_EQ(store().getInt("levelCount", -1), 0);
}

// Valid indices end at 46. Both 47 and -1 give an empty string, with one error logged for each,
// and the path builders refuse a bad index just as getAnim does.
TEST_F(GameHelpers, AnimationNamesBuildTheirAssetPaths) {
    EXPECT_EQ(getAnim(0), "animZombie");
    EXPECT_EQ(getAnim(17), "anim_loading_bar");
    EXPECT_EQ(getAnim(46), "animCarrot_upgrade");
    EXPECT_EQ(getExportFromAnim(12), "publish/animBrainTransformCoin.ExportJson");
    EXPECT_EQ(getPlistFromAnim(19), "publish/animSun0.plist");
    EXPECT_EQ(getImageFromAnim(22), "publish/animGround0.png");
    EXPECT_EQ(getPVRFromAnim(1), "publish/animZombie20.pvr.ccz");
    EXPECT_EQ(getAnim(47), "");
    EXPECT_EQ(getExportFromAnim(-1), "");
    EXPECT_EQ(logs.errors(), 2u);
}

// The chance that 200 uniform draws miss a given element of three is (2/3)^200, far too small to
// make this test flaky. An empty list has nothing to draw and gives -1.
TEST_F(GameHelpers, ARandomElementIsDrawnUniformlyFromTheList) {
    const std::vector<int> list = {4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(getRandomFromListIndex(list));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
    EXPECT_EQ(getRandomFromListIndex({}), -1);
}

// The overloads take a type, then optionally a lane and a column. Each call here breaks one limit
// and must return null with a message naming the value at fault, so callers have to check for
// null.
TEST_F(GameHelpers, TheZombieFactoriesRefuseATypeOrAPlaceOffTheBoard) {
    EXPECT_EQ(createZombie(8, false), nullptr);
    EXPECT_EQ(createZombie(-1, 2, true), nullptr);
    EXPECT_EQ(createZombie(0, 5, false), nullptr);
    EXPECT_EQ(createZombie(0, 2, 9, false), nullptr);
    EXPECT_EQ(logs.count("no zombie of type 8 (types are 0..7)"), 1u);
    EXPECT_EQ(logs.count("no zombie of type -1 (types are 0..7)"), 1u);
    EXPECT_EQ(logs.count("no zombie of type 0 on lane 5, off the board"), 1u);
    EXPECT_EQ(logs.count("no zombie of type 0 on column 9, off the board"), 1u);
}
