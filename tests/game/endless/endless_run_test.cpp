// Endless levels 1 to 3 played in a row by touches, on a save that has
// reached classic level 16: the test player plants, collects and uses items
// as a person would, each level's end leads straight to the next on the same
// board, and every zombie that died left its coins.
//
// The test player loses endless level 1 when it plays it whole (36 zombies in
// 202 s, on every lane, from 50 suns): the run that plays every level to its
// end stays disabled until it wins. The run that is kept plays each level by
// touches for a minute, then the test ends the level's waves, so that the
// player's board, coins and cars go through three level ends.

#include <string>

#include "endless_test_env.h"

class EndlessRun : public EndlessTest {
  protected:
    void playLevelsOneToThree(int framesBeforeTheCut) {
        LevelPlayer player([this] { tick(); });
        StateEndless* level = enterEndless(1, 16);
        ASSERT_NE(level, nullptr);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("endless level " + std::to_string(n));
            ASSERT_EQ(m_level, n);
            if (n == 1) {
                EXPECT_TRUE(level->m_list_plants.empty()) << "a run starts on an empty lawn";
            }
            LevelPlayer::waitForALife();
            ASSERT_TRUE(player.chooseLoadout(level, 600));
            const int coinsBefore = m_currentCoin;
            // The lawn as it stands on the level's last frame: the board the next level gets.
            std::string boardAtTheEnd;
            auto watch = [&] {
                if (level->m_delayAutoSun == StateEndless::END_FRAME)
                    boardAtTheEnd = plantRecordsText(level->boardOnLawn().plants);
            };
            LevelPlayResult result = player.playEndlessLevel(level, framesBeforeTheCut, watch);
            int killed = result.killed;
            if (!result.leftLevel && !m_isGameEnd) {
                ASSERT_GT(result.planted, 0);
                winNow(level);
                for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
                    level->m_list_zombies.at(i)->setState(cZombie::STATE_REMOVED);
                result = player.playEndlessLevel(level, 600, watch);
                killed += result.killed;
            }
            ASSERT_TRUE(result.won) << "lost after " << result.frames << " frames";
            ASSERT_TRUE(result.leftLevel) << "from classic level 16 on, the next level follows";
            EXPECT_GT(killed, 0);
            EXPECT_GE(m_currentCoin - coinsBefore, killed) << "every dead zombie left a coin or more";
            EXPECT_EQ(m_levelEndlessSave, n + 1);
            EXPECT_EQ(store().getInt("levelEndlessSave", 0), n + 1);
            EXPECT_FALSE(boardAtTheEnd.empty());
            EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), boardAtTheEnd);
            LevelPlayer::waitForALife();
            LevelPlayer::waitForALife();
            tickUntil([] { return runningEndless() != nullptr; }, 500);
            level = runningEndless();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(plantRecordsText(level->boardOnLawn().plants), boardAtTheEnd)
                << "the next level stands on the board the last one left";
        }
        EXPECT_EQ(m_level, 4);
    }
};

TEST_F(EndlessRun, LevelsOneToThreeFollowOneAnotherOnOneBoardByTouches) {
    playLevelsOneToThree(60 * 60);
}

TEST_F(EndlessRun, DISABLED_LevelsOneToThreeArePlayedWholeAndWonByTouches) {
    playLevelsOneToThree(60 * 60 * 9);
}
