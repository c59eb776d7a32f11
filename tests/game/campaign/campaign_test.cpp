// The test-side player on the classic levels, headless, by touches alone:
//   - each level 1 to 30 on a fresh save that has just reached it, with a
//     fixed seed: every level comes to its end within its time and is
//     won (each has every lane's car); each writes its line of results
//     into campaign_results/ in the build folder, which
//     tools/levels/results.py puts into docs/levels.md;
//   - levels 1 to 30 in order from a fresh save, moving on by the win
//     dialog's "btnNextLevel" as a person does, playing a lost level again
//     by the lose dialog's "btnRetry" (at most kMostAttempts times) and
//     waiting (on the game's clock) for a life when none is left: every
//     level won. A car or item used stays gone for the levels after, so
//     this one is disabled until the shop sells them again; its twin
//     restores the cars and the item stocks between levels, as buying them
//     there would, and must win all thirty.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../level/level_test_env.h"
#include "core/SaveStore.h"
#include "engine/random.h"
#include "level_player.h"
#include "social/LivesManager.h"

namespace {

constexpr int kLevels = 30;
constexpr uint64_t kSeed = 20261227;
// A level's schedule runs at most four and a half minutes; a flag wave may
// hold it three minutes more.
constexpr int kMostFramesALevel = 60 * 60 * 9;
// The levels the player must win on a fresh save that has reached them.
constexpr int kSurelyWonUpTo = kLevels;
// A lost level is played again, as a person would, this many times at most.
constexpr int kMostAttempts = 4;

// Level, won, frames, suns collected, plants planted, zombies killed, cars used.
std::string tableOf(const std::vector<LevelPlayResult>& results) {
    std::string out;
    char line[160];
    for (const LevelPlayResult& r : results) {
        std::snprintf(line, sizeof line, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", r.level, r.won ? 1 : 0, r.frames,
                      r.suns, r.planted, r.killed, r.carsUsed);
        out += line;
    }
    return out;
}

}  // namespace

class Campaign : public LevelTest {
  protected:
    void playEveryLevelInOrder(bool restock);
    // Every lane's car, and every item stock up to a fresh save's, saved.
    static void restockAsTheShopWould() {
        for (bool& car : m_slot_have_car) car = true;
        for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = std::max(m_items_number[i], NUM_ITEM_DEFAULT[i]);
        RMS_Save(RMS_CAR_SLOTS);
        RMS_Save(RMS_ITEMS);
    }
    // A life for the next level, as waiting for one gives it.
    static void giveALife() {
        LevelPlayer::waitForALife();
        ASSERT_GE(LivesManager::getInstance()->getLives(), 1);
    }
    // The running level played to its end by the player.
    LevelPlayResult playToTheEnd(StateGamePlay* level, LevelPlayer& player) {
        if (m_levelSave >= StateGamePlay::LOADOUT_LEVEL) {
            EXPECT_TRUE(player.chooseLoadout(level, 600));
        }
        LevelPlayResult result = player.playFight(level, kMostFramesALevel);
        EXPECT_TRUE(m_isGameEnd) << "level " << m_level << " still runs after " << result.frames << " frames";
        return result;
    }
};

class CampaignLevel : public Campaign, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignLevel, ComesToItsEndOnAFreshSaveThatHasReachedIt) {
    const int n = GetParam();
    engine::Random::seedGlobal(kSeed + static_cast<uint64_t>(n));
    LevelPlayer player([this] { tick(); });
    StateGamePlay* level = enterLevel(n, n);
    ASSERT_NE(level, nullptr) << "level " << n << " did not start";
    const LevelPlayResult result = playToTheEnd(level, player);
    if (n <= kSurelyWonUpTo) {
        EXPECT_TRUE(result.won) << "lost after " << result.frames << " frames";
    }
    const std::string folder = std::string(LAWN_BINARY_DIR) + "/campaign_results";
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "/level_%02d.tsv", n);
    std::ofstream(folder + name) << tableOf({result});
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::Range(1, kLevels + 1));

// The player's run through levels 1 to 30 in order from one fresh save.
// With `restock`, every lane's car and every item stock come back to a fresh
// save's between one level and the next, as a player buying them in the shop
// would have them.
void Campaign::playEveryLevelInOrder(bool restock) {
    engine::Random::seedGlobal(kSeed);
    LevelPlayer player([this] { tick(); });
    StateGamePlay* level = enterLevel(1, 1);
    // The next level, or the same one again, once the one played is gone.
    auto nextLevel = [&] {
        level = nullptr;
        tickUntil([] { return runningLevel() == nullptr; }, 60);
        if (restock) restockAsTheShopWould();
        tickUntil([&level] { return (level = runningLevel()) != nullptr; }, 600);
    };
    for (int n = 1; n <= kLevels; ++n) {
        for (int attempt = 1;; ++attempt) {
            ASSERT_NE(level, nullptr) << "level " << n << " did not start";
            ASSERT_EQ(m_level, n);
            const LevelPlayResult result = playToTheEnd(level, player);
            std::printf("%s", tableOf({result}).c_str());
            giveALife();
            if (result.won) {
                ASSERT_TRUE(player.goToNextLevel(level, 1200)) << "no way on after level " << n;
                EXPECT_EQ(m_levelSave, n + 1) << "the win of level " << n << " is kept";
                break;
            }
            ASSERT_LT(attempt, kMostAttempts) << "level " << n << " lost " << attempt << " times";
            ASSERT_TRUE(player.retryLevel(level, 1200)) << "no way to play level " << n << " again";
            EXPECT_EQ(m_levelSave, n) << "a loss keeps the level reached";
            nextLevel();
        }
        if (n < kLevels) nextLevel();
    }
}

// Only the shop sells cars, BOOST and WATER again, and it is not built yet, so
// from one fresh save this player has spent them all by level 10 and cannot
// get through the levels after (docs/levels.md says how far it gets).
TEST_F(Campaign, DISABLED_ThePlayerWinsEveryClassicLevelInOrderFromAFreshSave) {
    playEveryLevelInOrder(false);
}

TEST_F(Campaign, ThePlayerWinsEveryClassicLevelInOrderWithItsStockRestoredBetweenLevels) {
    playEveryLevelInOrder(true);
}
