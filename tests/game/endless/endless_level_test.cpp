// The endless level's own rules: its entry, the coins every zombie leaves,
// the end of a level (the next one or the end dialog), the end dialog's
// answers and the continue deadline its exit leaves.

#include <ostream>
#include <string>

#include "core/cDialogConfirm.h"
#include "core/cUtils.h"
#include "endless_test_env.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cCoin.h"

class EndlessLevel : public EndlessTest {};

TEST_F(EndlessLevel, EnteringPlaysTheSavedEndlessLevelOnAllFiveLanesWithWavesAndTwoLivesSpent) {
    setLives(4);
    store().setBool("savedTimeEndless", true);
    StateEndless* level = enterEndless(3, 16);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(m_level, 3);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), 2) << "one for the endless entry, one for the classic";
    EXPECT_TRUE(level->m_isWaveEnabled);
    EXPECT_FALSE(store().getBool("savedTimeEndless", true)) << "no continue deadline while a level is played";
    ASSERT_TRUE(level->m_dialogEndlessEnd);
    EXPECT_EQ(level->m_dialogEndlessEnd->parent(), nullptr);
}

TEST_F(EndlessLevel, WithOneLifeLeftEnteringLeavesNone) {
    setLives(1);
    ASSERT_NE(enterEndless(2, 16), nullptr);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), 0);
}

// --- coins -------------------------------------------------------------------------------------

struct CoinCase {
    const char* name;
    int type, zombieLevel;
    double chance, extra;  // the two draws: the extra's chance, then its size
    int coins;
};
void PrintTo(const CoinCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_F(EndlessLevel, EveryDeadZombieLeavesCoinsByItsTypeAndLevel) {
    const CoinCase cases[] = {
        {"a_big_zombie_of_level_3", 4, 3, 0.5, 0.9, 7},
        {"the_same_with_the_extra", 4, 3, 0.09, 0.9, 10},
        {"the_extra_at_its_least", 4, 3, 0.0, 0.0, 7},
        {"the_chance_just_missed", 4, 3, 0.1, 0.9, 7},
        {"a_plain_zombie_of_level_1_with_the_extra", 0, 1, 0.0, 0.99, 1},
        {"a_helmet_of_level_2", 2, 2, 0.7, 0.0, 4},
    };
    StateEndless* level = fightEndless(2, 16);
    ASSERT_NE(level, nullptr);
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        level->m_list_coins.clear();
        // The two coin draws, then the raw item's: none.
        script({c.chance, c.extra}, 0.999);
        FakeZombie* zombie = addZombie(level, c.type, 2, 600.f);
        zombie->m_zombieLevel = c.zombieLevel;
        zombie->setState(cZombie::STATE_REMOVED);
        recorder().clearCalls();
        tick();
        ASSERT_EQ(level->m_list_coins.size(), 1u);
        EXPECT_EQ(level->m_list_coins.at(0)->getValue(), c.coins);
        EXPECT_EQ(played(SOUND_COIN_DROP), 1);
        EXPECT_TRUE(level->m_list_zombies.empty());
    }
}

struct UnfoughtCase {
    const char* name;
    int type;
    bool plantToTake;  // a wall on the lawn, which shoots nothing at the bungee
    bool killedWhileHanging;
    int coins;
};
void PrintTo(const UnfoughtCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_F(EndlessLevel, AZombieThatLeavesTheLawnUnfoughtLeavesNoCoin) {
    const UnfoughtCase cases[] = {
        {"a_bungee_with_nothing_to_take_leaves_at_once", ZOMBIE_BUNGEE, false, false, 0},
        {"a_bungee_rises_away_with_a_wall", ZOMBIE_BUNGEE, true, false, 0},
        {"a_dropper_sets_its_zombie_down_and_rises_away", ZOMBIE_BUNGEE_DROPPER, false, false, 0},
        {"but_a_bungee_killed_while_it_hangs_pays", ZOMBIE_BUNGEE, true, true, 1},
    };
    StateEndless* level = fightEndless(3, 16);
    ASSERT_NE(level, nullptr);
    level->m_isWaveEnabled = false;  // the bungee alone on the lawn
    for (const UnfoughtCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        if (c.plantToTake) {
            ASSERT_TRUE(level->insertPlantToGP(PLANT_WALL, 2, 4));
        }
        engine::RefPtr<cZombie> bungee(createZombie(c.type, false));
        ASSERT_TRUE(bungee);
        laneNode(bungee->m_lane)->addChild(bungee.get(), Z_BUNGEE_ZOMBIE);
        level->m_list_zombies.add(bungee.get());
        auto onTheLawn = [&] {
            for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
                if (level->m_list_zombies.at(i) == bungee.get()) return true;
            return false;
        };
        for (int frame = 0; frame < 2000 && onTheLawn(); ++frame) {
            if (c.killedWhileHanging && bungee->m_state == cZombie::STATE_BUNGEE_HANG) bungee->boom(0);
            tick();
        }
        ASSERT_FALSE(onTheLawn());
        int coins = 0;
        for (std::size_t i = 0; i < level->m_list_coins.size(); ++i)
            if (!level->m_list_coins.at(i)->isFinished()) coins += level->m_list_coins.at(i)->getValue();
        EXPECT_EQ(coins, c.coins);
        if (c.coins == 0) {
            EXPECT_TRUE(level->m_list_raw_items.empty()) << "nor any raw item";
        }
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
            level->m_list_zombies.at(i)->setState(cZombie::STATE_REMOVED);  // the zombie a dropper set down
        for (std::size_t i = 0; i < level->m_list_plants.size(); ++i)
            level->m_list_plants.at(i)->setState(cPlant::STATE_REMOVED);
        tick();
        level->m_list_coins.clear();
    }
}

// --- the end of a level ------------------------------------------------------------------------

struct EndCase {
    const char* name;
    int speed;
};
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_F(EndlessLevel, BelowLevelSixteenTheEndDialogComesOnThe121stFrameAfterTheWinAtAnySpeed) {
    for (const EndCase& c : {EndCase{"normal_speed", 1}, EndCase{"double_speed", 2}}) {
        SCOPED_TRACE(::testing::PrintToString(c));
        StateEndless* level = fightEndless(4, 15);
        ASSERT_NE(level, nullptr);
        m_game_speed = c.speed;
        level->createCoin(5, engine::Vec2(500.f, 300.f));
        winNow(level);
        int frames = 0;
        while (level->m_list_coins.at(0)->getState() == cCoin::STATE_LYING && frames < 200) {
            tick();
            ++frames;
        }
        EXPECT_EQ(frames, 31) << "the coins left on the lawn fly in on the 31st frame";
        while (!level->m_dialogEndlessEnd->parent() && frames < 400) {
            tick();
            ++frames;
        }
        EXPECT_EQ(frames, 121);
        tick(200);
        EXPECT_EQ(runningEndless(), level) << "the run is this one level: nothing follows";
        EXPECT_EQ(m_levelEndlessSave, 4);
        EXPECT_EQ(store().getInt("levelEndlessSave", 0), 4);
        EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), "") << "no board is saved";
        m_game_speed = 1;
        level->handleEndlessEnd(cDialogEndlessEnd::ANSWER_END_GAME);
        tickUntil([] { return curLayer && currentState == STATE_MAIN_MENU; }, 400);
    }
}

TEST_F(EndlessLevel, FromLevelSixteenTheNextLevelFollowsWithItsNumberAndBoardSaved) {
    StateEndless* level = fightEndless(4, 16);
    ASSERT_NE(level, nullptr);
    level->insertPlantToGP(PLANT_GUN, 1, 2);
    winNow(level);
    tickUntil([level] { return level->m_isNextLevelPending || runningEndless() != level; }, 200);
    EXPECT_EQ(m_levelEndlessSave, 5);
    EXPECT_EQ(store().getInt("levelEndlessSave", 0), 5);
    EXPECT_EQ(store().getString(endless_keys::PLANTS, ""), "1,2,1,1,300|");
    EXPECT_EQ(level->m_dialogEndlessEnd->parent(), nullptr);
    StateEndless* next = followToNextLevel(level);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(m_level, 5);
    ASSERT_NE(next->getPlant(1, 2), nullptr) << "the board goes on";
    EXPECT_EQ(next->getPlant(1, 2)->m_type, PLANT_GUN);
}

TEST_F(EndlessLevel, TheEndDialogsRetryStartsAFreshRunThroughTheLoadingState) {
    StateEndless* level = fightEndless(4, 15);
    ASSERT_NE(level, nullptr);
    store().setString(endless_keys::PLANTS, "1,2,1,1,300|");
    m_levelEndlessSave = 6;
    setLives(3);
    level->handleEndlessEnd(cDialogEndlessEnd::ANSWER_RETRY);
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_EQ(store().getInt("levelEndlessSave", 0), 1);
    EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), "");
    EXPECT_EQ(m_loadingTo, STATE_ENDLESS);
    tick();
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
}

TEST_F(EndlessLevel, ARetryWithoutALifeShowsTheNoticeWhoseAnswerGoesToTheMenu) {
    StateEndless* level = fightEndless(4, 15);
    ASSERT_NE(level, nullptr);
    setLives(0);
    level->handleEndlessEnd(cDialogEndlessEnd::ANSWER_RETRY);
    cDialogConfirm* notice = nullptr;
    for (engine::Node* child : level->children())
        if (auto* d = dynamic_cast<cDialogConfirm*>(child); d && d != level->m_dialogConfirm) notice = d;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getType(), 27);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(currentState, STATE_ENDLESS) << "nothing else happens";
    tick(30);
    tapOn(notice, "btnClose");
    EXPECT_EQ(m_loadingTo, STATE_MAIN_MENU);
}

// --- the continue deadline -----------------------------------------------------------------------

struct DeadlineCase {
    const char* name;
    int coinToContinue;
    int64_t seconds;
};
void PrintTo(const DeadlineCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_F(EndlessLevel, LeavingTheLevelSetsTheContinueDeadlineByTheLevelsPrice) {
    const DeadlineCase cases[] = {
        {"a_price_of_100_waits_50_s", 100, 50},
        {"an_odd_101_waits_50_s", 101, 50},
        {"a_price_of_1000_waits_the_most_240_s", 1000, 240},
        {"no_price_no_wait", 0, 0},
    };
    for (const DeadlineCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        ASSERT_NE(enterEndless(2, 16), nullptr);
        m_coinToContinue = c.coinToContinue;
        const int64_t now = cUtils::currentTimeMillis();
        setGameState(STATE_MAIN_MENU);
        tick();
        EXPECT_TRUE(m_isSavedTimeEndless);
        EXPECT_EQ(m_lastTimeEndless, now + c.seconds * 1000);
        EXPECT_TRUE(store().getBool("savedTimeEndless", false));
        EXPECT_EQ(store().getInt64("lastTimeEndless", 0), now + c.seconds * 1000);
    }
}

// --- the suns ------------------------------------------------------------------------------------

TEST_F(EndlessLevel, TheFirstLevelStartsWithFiftySunsAndALaterOneWithTheSavedSuns) {
    store().setInt(endless_keys::SUNS, 275);
    ASSERT_NE(fightEndless(1, 16), nullptr);
    EXPECT_EQ(m_scoreSun, 50) << "whatever the store holds";
    setGameState(STATE_MAIN_MENU);
    tick();
    store().setInt(endless_keys::SUNS, 275);
    ASSERT_NE(fightEndless(3, 16), nullptr);
    EXPECT_EQ(m_scoreSun, 275);
}
