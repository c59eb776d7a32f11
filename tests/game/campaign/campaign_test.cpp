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
//     level won. A car or item used stays gone for the levels after; before
//     each fight the player buys what it wants in the shop over the level,
//     by touches, with the coins it has and those rewarded videos bring (the
//     desktop host's simulated Java side answers them). Each level won
//     writes its line (tries, coins earned, from videos and spent, the packs
//     bought) into campaign_results/in_order.txt for docs/levels.md. Its
//     twin restores the cars and the item stocks between levels without the
//     shop, and must win all thirty too.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../level/level_test_env.h"
#include "core/SaveStore.h"
#include "engine/random.h"
#include "game/meta/ShopItemTables.h"
#include "level_player.h"
#include "simulated_host.h"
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
    void SetUp() override {
        // The host's methods are there before the game starts, as on a phone.
        host_ = std::make_unique<SimulatedHost>(runtime());
        LevelTest::SetUp();
        host_->connect();
    }
    void TearDown() override {
        LevelTest::TearDown();
        host_.reset();
    }
    // A frame of the game, then the host's due answers, as the desktop host runs them.
    void frame() {
        tick();
        host_->afterFrame();
    }
    static std::string resultsFolder() {
        const std::string folder = std::string(LAWN_BINARY_DIR) + "/campaign_results";
        std::filesystem::create_directories(folder);
        return folder;
    }
    void playEveryLevelInOrder(bool restock);
    // Every lane's car, and every item stock up to a fresh save's, saved.
    static void restockAsTheShopWould() {
        for (bool& car : m_slot_have_car) car = true;
        for (int i = 0; i < NUM_ITEMS; ++i)
            m_items_number[i] = std::max(m_items_number[i], NUM_ITEM_DEFAULT[i]);
        RMS_Save(RMS_CAR_SLOTS);
        RMS_Save(RMS_ITEMS);
    }
    // A life for the next level, as waiting for one gives it.
    static void giveALife() {
        LevelPlayer::waitForALife();
        ASSERT_GE(LivesManager::getInstance()->getLives(), 1);
    }
    // The running level played to its end by the player; with `shop`, the
    // player first buys in the shop what it wants for the fight.
    LevelPlayResult playToTheEnd(StateGamePlay* level, LevelPlayer& player, bool shop = false) {
        bool loadoutChosen = true;
        LevelPlayResult result = player.playLevel(level, kMostFramesALevel, shop, &loadoutChosen);
        EXPECT_TRUE(loadoutChosen) << "level " << m_level << ": the loadout did not come or go";
        EXPECT_FALSE(result.shopFailed) << "level " << m_level << ": the shop let the player down";
        EXPECT_TRUE(m_isGameEnd) << "level " << m_level << " still runs after " << result.frames << " frames";
        return result;
    }

    std::unique_ptr<SimulatedHost> host_;
};

namespace {
// One level of the in-order run: level, tries, frames of the winning try,
// coins earned in its tries, from videos and spent, and the packs bought.
struct InOrderLine {
    int level = 0;
    int tries = 0;
    int frames = 0;
    int earned = 0;
    int video = 0;
    int spent = 0;
    std::vector<int> bought;
};

std::string lineOf(const InOrderLine& l) {
    std::string packs;
    for (int item : l.bought) {
        if (!packs.empty()) packs += ",";
        std::string name = ITEM_NAME_BUY[item];
        std::replace(name.begin(), name.end(), ' ', '_');
        packs += name;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%d\t%d\t%d\t%d\t%d\t%d\t", l.level, l.tries, l.frames, l.earned,
                  l.video, l.spent);
    return line + (packs.empty() ? std::string("-") : packs) + "\n";
}
}  // namespace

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
    const std::string folder = resultsFolder();
    char name[32];
    std::snprintf(name, sizeof name, "/level_%02d.tsv", n);
    std::ofstream(folder + name) << tableOf({result});
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::Range(1, kLevels + 1));

// The player's run through levels 1 to 30 in order from one fresh save.
// With `restock`, every lane's car and every item stock come back to a fresh
// save's between one level and the next, by the test; without it the player
// buys what it wants in the shop before each fight.
void Campaign::playEveryLevelInOrder(bool restock) {
    engine::Random::seedGlobal(kSeed);
    LevelPlayer player([this] { frame(); });
    StateGamePlay* level = enterLevel(1, 1);
    // The next level, or the same one again, once the one played is gone.
    auto nextLevel = [&] {
        level = nullptr;
        tickUntil([] { return runningLevel() == nullptr; }, 60);
        if (restock) restockAsTheShopWould();
        tickUntil([&level] { return (level = runningLevel()) != nullptr; }, 600);
    };
    std::string table;
    for (int n = 1; n <= kLevels; ++n) {
        InOrderLine line;
        line.level = n;
        const int coinsAtStart = m_currentCoin;
        for (int attempt = 1;; ++attempt) {
            ASSERT_NE(level, nullptr) << "level " << n << " did not start";
            ASSERT_EQ(m_level, n);
            const LevelPlayResult result = playToTheEnd(level, player, !restock);
            line.tries = attempt;
            line.frames = result.frames;
            line.video += result.videoCoins;
            line.spent += result.coinsSpent;
            line.bought.insert(line.bought.end(), result.bought.begin(), result.bought.end());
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
        if (n < kLevels) {
            nextLevel();
        } else {
            tickUntil([] { return runningLevel() == nullptr; }, 60);
        }
        // What the level's tries brought: the coins now, less those it began
        // with, those the videos gave and those the shop took.
        line.earned = m_currentCoin - coinsAtStart - line.video + line.spent;
        table += lineOf(line);
    }
    if (!restock) std::ofstream(resultsFolder() + "/in_order.txt") << table;
}

TEST_F(Campaign, ThePlayerWinsEveryClassicLevelInOrderFromAFreshSave) {
    playEveryLevelInOrder(false);
}

TEST_F(Campaign, ThePlayerWinsEveryClassicLevelInOrderWithItsStockRestoredBetweenLevels) {
    playEveryLevelInOrder(true);
}
