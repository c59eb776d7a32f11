// Coins: the pool that hands a finished coin out again as new, the collect
// sequence that pays through changeCurrentCoin, the touch box, and a coin
// collected in the last moments of its life.

#include <ostream>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "engine/anim/armature.h"
#include "engine/bitmap_label.h"
#include "engine/key_value_store.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cCoin.h"
#include "game/actors/cRawItem.h"
#include "lawn_fakes.h"

namespace {

// Fixture whose coins are dropped through the level, so each test goes through the pool as the
// game does.
class Coin : public LawnTest {
  protected:
    // Returns the last coin in the list, which is the one just dropped if the pool had to grow or
    // holds a single coin. In a longer pool a reused coin may stand elsewhere in the list. The
    // list must not be empty after the drop.
    cCoin* drop(int value, float x, float y) {
        level->createCoin(value, engine::Vec2(x, y));
        return level->m_list_coins.at(level->m_list_coins.size() - 1);
    }
};

TEST_F(Coin, ADropLies50PixelsLeftOfThePointOnTheScene) {
    cCoin* coin = drop(3, 450.5f, 200.7f);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->parent(), _nodeGP);
    EXPECT_EQ(coin->zOrder(), 99998);
    EXPECT_EQ(coin->getArmature()->position(), engine::Vec2(400, 200));
    EXPECT_EQ(coin->getState(), cCoin::STATE_LYING);
    EXPECT_EQ(coin->getValue(), 3);
}

// A coin lies for 15 seconds and fades for 0.3. The checks fall three ticks before and three after
// that moment, so the coin is still lying, though partly faded, in the first and finished in the
// second.
TEST_F(Coin, AnUntouchedCoinFinishesAfter15SecondsAndAFadeAndIsHandedOutAgainAsNew) {
    cCoin* coin = drop(3, 450, 200);
    tick(ticksIn(15.3f) - 3);
    EXPECT_EQ(coin->getState(), cCoin::STATE_LYING);
    EXPECT_LT(coin->getArmature()->opacity(), 255) << "it is fading";
    tick(6);
    EXPECT_TRUE(coin->isFinished());
    EXPECT_FALSE(coin->getArmature()->isVisible());

    // Everything the first life changed has to be put back, including the opacity the fade took
    // away. The list keeps its size of 1 because the same object is used.
    cCoin* again = drop(7, 650, 300);
    EXPECT_EQ(again, coin);
    EXPECT_EQ(level->m_list_coins.size(), 1u);
    EXPECT_EQ(again->getState(), cCoin::STATE_LYING);
    EXPECT_EQ(again->getValue(), 7);
    EXPECT_TRUE(again->getArmature()->isVisible());
    EXPECT_EQ(again->getArmature()->opacity(), 255);
    EXPECT_EQ(again->getArmature()->position(), engine::Vec2(600, 300));
    // Its own fade-out timer again: whole, as if new.
    tick(ticksIn(15.3f) - 3);
    EXPECT_EQ(again->getState(), cCoin::STATE_LYING);
    tick(6);
    EXPECT_TRUE(again->isFinished());
}

// A lying coin can still be collected and a flying one has yet to pay, so handing out either would
// lose its value. The pool grows instead.
TEST_F(Coin, OnlyAFinishedCoinIsReused) {
    cCoin* lying = drop(1, 300, 200);
    cCoin* flying = drop(1, 400, 200);
    flying->moveToEat();
    cCoin* third = drop(1, 500, 200);
    EXPECT_NE(third, lying);
    EXPECT_NE(third, flying);
    EXPECT_EQ(level->m_list_coins.size(), 3u);
}

TEST_F(Coin, ACollectedCoinFliesToTheCounterPaysAndCountsTheCounterUp) {
    m_currentCoin = 100;
    cCoin* coin = drop(3, 450, 200);
    tick(30);
    SoundLog::clear();
    ASSERT_TRUE(coin->touchIt(engine::Vec2(400, 200)));
    EXPECT_EQ(coin->getState(), cCoin::STATE_FLYING);
    EXPECT_EQ(SoundLog::played(), std::vector<int>{SOUND_MONEY});
    EXPECT_EQ(coin->getLabel()->string(), "+3");
    EXPECT_EQ(coin->getLabel()->color(), engine::Color3(255, 255, 0));

    // The money is added on arrival after 0.7 seconds, not at the touch: two ticks before, the
    // total is still 100, and two ticks after, it is 103.
    tick(ticksIn(0.7f) - 2);
    EXPECT_EQ(m_currentCoin, 100);
    tick(4);
    EXPECT_EQ(m_currentCoin, 103);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", 0), 103) << "saved at once";
    EXPECT_EQ(SoundLog::count(SOUND_COIN_ADD), 1);
    EXPECT_EQ(coin->getArmature()->position(), engine::Vec2(20, 30));
    // The total jumps at once, but the counter's label runs up to it and needs half a second to
    // show 103.
    tick(ticksIn(0.5f) + 2);
    EXPECT_EQ(level->coinLabel->string(), "103");

    tick(ticksIn(0.7f));
    EXPECT_TRUE(coin->isFinished());
    EXPECT_FALSE(coin->getArmature()->isVisible());
    EXPECT_FALSE(coin->getLabel()->isVisible());
    EXPECT_EQ(m_currentCoin, 103) << "paid once";
}

TEST_F(Coin, CollectedInTheLastMomentsOfItsLifeItStillPays) {
    // Touched at 14.9 s its flight ends at 15.6 s, after the end of its own fade-out.
    m_currentCoin = 0;
    cCoin* coin = drop(5, 450, 200);
    tick(ticksIn(14.9f));
    ASSERT_TRUE(coin->touchIt(engine::Vec2(400, 200)));
    // This is 15.5 seconds into its life, past the end of the fade at 15.3 and before the landing
    // at 15.6. A fade-out left running would have finished the coin by now.
    tick(ticksIn(0.6f));
    EXPECT_EQ(coin->getState(), cCoin::STATE_FLYING) << "not finished in mid-flight";
    EXPECT_NE(drop(1, 300, 300), coin) << "not handed out again in mid-flight";
    tick(ticksIn(1.f));
    EXPECT_EQ(m_currentCoin, 5);
    EXPECT_TRUE(coin->isFinished());
}

// touchIt() reports false for a finished coin, and the 1.4 seconds that follow are twice the
// length of a flight, so a late payment would be seen.
TEST_F(Coin, AtTheEndOfAFadeOutAlreadyFinishedItCannotBeCollected) {
    const int before = m_currentCoin;
    cCoin* coin = drop(5, 450, 200);
    tick(ticksIn(15.3f) + 3);
    EXPECT_FALSE(coin->touchIt(engine::Vec2(400, 200)));
    tick(ticksIn(1.4f));
    EXPECT_EQ(m_currentCoin, before);
}

// A zombie may die off the screen: a bungee still waiting above it, one
// just entering on the right. What it drops lands where a finger reaches it.
struct OffScreenDrop {
    const char* why;
    float x, y;            // where the zombie died
    float coinX, coinY;    // where its coin lies
};
void PrintTo(const OffScreenDrop& c, std::ostream* out) {
    *out << c.why;
}
class OffScreenCoin : public Coin, public ::testing::WithParamInterface<OffScreenDrop> {};

TEST_P(OffScreenCoin, LandsInsideTheScreen) {
    const OffScreenDrop& c = GetParam();
    cCoin* coin = drop(2, c.x, c.y);
    EXPECT_EQ(coin->getArmature()->position(), engine::Vec2(c.coinX, c.coinY));
    EXPECT_TRUE(coin->touchIt(engine::Vec2(c.coinX, c.coinY)));
}

INSTANTIATE_TEST_SUITE_P(
    Drops, OffScreenCoin,
    ::testing::Values(OffScreenDrop{"a bungee waiting above the screen", 450, 900, 400, 440},
                      OffScreenDrop{"a zombie entering on the right", 900, 200, 760, 200},
                      OffScreenDrop{"below and left of the screen", -100, -50, 40, 40},
                      OffScreenDrop{"just inside the corner stays", 91, 41, 41, 41}));

TEST_F(Coin, ARawItemOfAZombieDeadAboveTheScreenLandsOnIt) {
    // The first draw picks the kind; the next three are its jump's spread, at both extremes.
    for (double spread : {0.0, 0.999}) {
        script({0.0, spread, spread, spread, 0.0, spread, spread, spread});
        level->generateRawItem(0, engine::Vec2(450, 900));
        level->generateRawItem(0, engine::Vec2(900, -100));
    }
    ASSERT_EQ(level->m_list_raw_items.size(), 4u);
    for (std::size_t i = 0; i < level->m_list_raw_items.size(); ++i) {
        const engine::Vec2 at = level->m_list_raw_items.at(i)->getArmature()->position();
        EXPECT_TRUE(at.x > 0 && at.x < 800 && at.y > 0 && at.y < 480) << at.x << "," << at.y;
    }
}

struct TouchCase {
    const char* why;
    float dx, dy;  // from the coin's centre
    bool collects;
};
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.why;
}
class CoinTouch : public Coin, public ::testing::WithParamInterface<TouchCase> {};

// The box reaches 50 pixels from the centre on each side with its edges included, so 50 collects
// and 50.5 does not.
TEST_P(CoinTouch, CollectsInsideItsHundredPixelBox) {
    cCoin* coin = drop(1, 450, 200);
    const TouchCase& c = GetParam();
    EXPECT_EQ(coin->touchIt(engine::Vec2(400 + c.dx, 200 + c.dy)), c.collects);
    EXPECT_EQ(coin->getState(), c.collects ? cCoin::STATE_FLYING : cCoin::STATE_LYING);
}

INSTANTIATE_TEST_SUITE_P(Points, CoinTouch,
                         ::testing::Values(TouchCase{"the centre", 0, 0, true},
                                           TouchCase{"the right edge", 50, 0, true},
                                           TouchCase{"the bottom-left corner", -50, -50, true},
                                           TouchCase{"just right of the box", 50.5f, 0, false},
                                           TouchCase{"just above it", 0, 50.5f, false}));

// The coins lie at (400, 200) and (470, 230). The finger at (440, 220) is 40 and 20 pixels from
// the first and 30 and 10 from the second, inside both boxes, so the total becomes 1 + 2 = 3.
TEST_F(Coin, OneTouchCollectsEveryCoinWhoseBoxHoldsIt) {
    m_currentCoin = 0;
    cCoin* a = drop(1, 450, 200);
    cCoin* b = drop(2, 520, 230);
    const engine::Vec2 finger(440, 220);
    int collected = 0;
    for (cCoin* c : {a, b}) collected += c->touchIt(finger) ? 1 : 0;
    EXPECT_EQ(collected, 2);
    tick(ticksIn(0.7f) + 2);
    EXPECT_EQ(m_currentCoin, 3);
}

// The state is set before the flight starts, and the coin ends at (550, 440) instead of the (20,
// 30) of the classic levels. The payment is the same.
TEST_F(Coin, InThePuzzleItFliesToThePuzzlesCounter) {
    currentState = STATE_MINIGAME_ZOMBIE;
    m_currentCoin = 0;
    cCoin* coin = drop(3, 450, 200);
    coin->moveToEat();
    tick(ticksIn(0.7f) + 2);
    EXPECT_EQ(coin->getArmature()->position(), engine::Vec2(550, 440));
    EXPECT_EQ(m_currentCoin, 3);
}

TEST_F(Coin, WithNoLevelSceneNoCoinIsDropped) {
    engine::Node* scene = _nodeGP;
    _nodeGP = nullptr;
    level->createCoin(3, engine::Vec2(450, 200));
    // The scene pointer is put back before the checks, so the fixture's teardown finds it as it
    // was.
    _nodeGP = scene;
    EXPECT_TRUE(level->m_list_coins.empty());
    EXPECT_EQ(errorsAbout("createCoin"), 1u);
}

}  // namespace
