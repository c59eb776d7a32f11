// Endless runs played by touches, on a save that has reached classic level
// 16, with a fixed seed:
//   - levels 1 to 3 played whole, in a row: before each fight the test player
//     buys in the shop what it wants for it (earning the coins it lacks with
//     rewarded videos, which the desktop host's simulated Java side answers),
//     then plants, collects and uses its items as a person would; each
//     level's end leads straight to the next on the same board, and every
//     zombie that died fighting left at least the coins its type and level
//     are worth. Level 4 is then left for the main menu from the pause menu: the
//     continue offer counts down to the deadline the exit set, and is paid
//     for by touches, and level 4 comes back on the board level 3 left;
//   - a level lost: the lose dialog, the saved board and the run's level
//     wiped, and its retry starting a fresh run on an empty lawn.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "core/cDialogConfirm.h"
#include "core/cUtils.h"
#include "endless_test_env.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/ui/widget_search.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cCoin.h"
#include "game/menus/StateMainMenu.h"
#include "game/states/cDialogContinueEndless.h"
#include "game/states/cDialogIGM.h"
#include "simulated_host.h"

namespace {

constexpr uint64_t kSeed = 20270104;
// An endless level's schedule runs under four minutes; a flag wave may hold it three minutes more.
constexpr int kMostFramesALevel = 60 * 60 * 8;

// A level watched frame by frame: what the zombies that died after a fight
// are worth by the drop tables, at the least, and the coins that faded on the
// lawn uncollected (and how many of those a finger could have reached). A
// zombie gone in the frame a new one takes its address goes uncounted, so
// the sum stays a lower bound.
class LevelWatch {
  public:
    void look(StateGamePlay* level) {
        std::map<const cZombie*, Seen> now;
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
            const cZombie* z = level->m_list_zombies.at(i);
            // A bungee rising away (with a plant, or having set its zombie
            // down) leaves the lawn unfought, for nothing.
            now[z] = Seen{z->m_type, z->m_zombieLevel,
                          z->m_state == cZombie::STATE_BUNGEE_RISE || !z->leavesRawItem()};
        }
        for (const auto& [zombie, seen] : seen_)
            if (!now.count(zombie) && !seen.unfought && isZombieType(seen.type))
                leastCoins += COIN_FROM_ZOMBIE_ENDLESS_DEFAULT[seen.type][std::clamp(seen.level, 1, 3) - 1];
        seen_.swap(now);
        // Coins are pooled: one that goes from lying to finished faded where it lay.
        for (std::size_t i = 0; i < level->m_list_coins.size(); ++i) {
            cCoin* coin = level->m_list_coins.at(i);
            const auto was = coinStates_.find(coin);
            if (was != coinStates_.end() && was->second == cCoin::STATE_LYING && coin->isFinished()) {
                fadedCoins += coin->getValue();
                if (LevelPlayer::isReachable(level, coin->getArmature()->position())) reachableFaded += 1;
            }
            coinStates_[coin] = coin->getState();
        }
    }
    int leastCoins = 0;
    int fadedCoins = 0;
    int reachableFaded = 0;

  private:
    struct Seen {
        int type, level;
        bool unfought;
    };
    std::map<const cZombie*, Seen> seen_;
    std::map<const cCoin*, int> coinStates_;
};

}  // namespace

class EndlessRun : public EndlessTest {
  protected:
    void SetUp() override {
        // The host's methods are there before the game starts, as on a phone.
        host_ = std::make_unique<SimulatedHost>(runtime());
        EndlessTest::SetUp();
        host_->connect();
        engine::Random::seedGlobal(kSeed);
    }
    void TearDown() override {
        EndlessTest::TearDown();
        host_.reset();
    }
    // A frame of the game, then the host's due answers, as the desktop host runs them.
    void frame() {
        tick();
        host_->afterFrame();
    }
    static engine::ManualClock& clock() { return static_cast<engine::ManualClock&>(engine::Clock::global()); }
    // The one widget named `name` that a finger could press now, pressed at its centre.
    static void press(const char* name) {
        const std::vector<engine::Widget*> found =
            engine::findTouchableWidgets(engine::Director::instance().runningScene(), name);
        ASSERT_EQ(found.size(), 1u) << name;
        tap(centreOf(found.front()));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::unique_ptr<SimulatedHost> host_;
};

TEST_F(EndlessRun, LevelsOneToThreeArePlayedWholeAndWonByTouchesAndALeftRunIsContinuedForItsPrice) {
    LevelPlayer player([this] { frame(); });
    StateEndless* level = enterEndless(1, 16);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->m_list_plants.empty()) << "a run starts on an empty lawn";
    std::string boardAtTheEnd;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("endless level " + std::to_string(n));
        ASSERT_EQ(m_level, n);
        LevelPlayer::waitForALife();
        LevelPlayResult shop;
        ASSERT_TRUE(player.chooseLoadout(level, LevelPlayer::kMostLoadoutFrames, &shop));
        EXPECT_FALSE(shop.shopFailed) << "the shop let the player down";
        for (int item : {LevelPlayer::ITEM_BOOST, LevelPlayer::ITEM_WATER})
            EXPECT_GE(m_items_number[itemStockIndex(item)], NUM_ITEM_DEFAULT[itemStockIndex(item)])
                << "the items spent in the last level are bought again";
        const int coinsBefore = m_currentCoin;
        LevelWatch watched;
        // The lawn as it stands on the level's last frame: the board the next level gets.
        auto watch = [&] {
            watched.look(level);
            if (level->m_delayAutoSun == StateEndless::END_FRAME)
                boardAtTheEnd = plantRecordsText(level->boardOnLawn().plants);
        };
        const LevelPlayResult result = player.playEndlessLevel(level, kMostFramesALevel, watch);
        ASSERT_TRUE(result.won) << "lost after " << result.frames << " frames";
        ASSERT_TRUE(result.leftLevel) << "from classic level 16 on, the next level follows";
        EXPECT_GT(result.killed, 0);
        EXPECT_GE(m_currentCoin - coinsBefore + watched.fadedCoins, watched.leastCoins)
            << "every zombie that died fighting left its coins";
        EXPECT_EQ(watched.reachableFaded, 0) << "the player collected every coin it could reach";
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
    ASSERT_EQ(m_level, 4);

    // Level 4 played a while, then left for the main menu from the pause menu.
    LevelPlayResult shop;
    ASSERT_TRUE(player.chooseLoadout(level, LevelPlayer::kMostLoadoutFrames, &shop));
    ASSERT_FALSE(player.playEndlessLevel(level, 60 * 20).leftLevel);
    press("btnIGM");
    frames(20);
    ASSERT_NE(level->m_dialogIGM, nullptr);
    tapOn(level->m_dialogIGM, "btnMainMenu");
    frames(20);
    tapOn(level->m_dialogConfirm, "btnYes");
    const int64_t leftAt = cUtils::currentTimeMillis();
    tickUntil([] { return currentState == STATE_MAIN_MENU && curLayer && curLayer->isRunning(); }, 400);
    const int64_t window = std::min<int64_t>(m_coinToContinue / 2, 240);
    EXPECT_EQ(m_lastTimeEndless, leftAt + window * 1000) << "the exit set the deadline by the level's price";
    EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), boardAtTheEnd) << "leaving keeps level 3's board";

    // Ten seconds later the continue offer counts down to that deadline, and is paid for.
    clock().advance(10'000);
    frames(90);  // the menu's buttons slide in
    LevelPlayer::waitForALife();
    press("btnEndless");
    frames(20);
    auto countdown = [](int64_t seconds) {
        return TextFormat::format(cUtils::getText("TXT_CONTINUE_TIME"), {static_cast<long long>(seconds)});
    };
    auto shownCountdown = [] {
        engine::Widget* label = nullptr;
        for (engine::Node* child : curLayer->children())
            if (auto* offer = dynamic_cast<cDialogContinueEndless*>(child))
                label = engine::findWidgetByName(offer, "lbContinue");
        if (auto* text = dynamic_cast<engine::Text*>(label)) return text->string();
        if (auto* text = dynamic_cast<engine::TextBitmap*>(label)) return text->string();
        return std::string("(no continue offer)");
    };
    EXPECT_EQ(shownCountdown(), countdown(window - 10));
    clock().advance(1'000);
    frame();
    EXPECT_EQ(shownCountdown(), countdown(window - 11)) << "the countdown goes on as the clock does";
    const int coins = m_currentCoin;
    const int price = static_cast<int>(2 * (window - 11));
    ASSERT_GE(coins, price) << "the run's coins pay for its continue";
    press("btnRating");
    frames(20);
    press("btnYes");
    EXPECT_EQ(m_currentCoin, coins - price) << "2 coins a second left";
    tickUntil([] { return runningEndless() != nullptr; }, 500);
    level = runningEndless();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(m_level, 4) << "the level that was left is played again";
    EXPECT_EQ(plantRecordsText(level->boardOnLawn().plants), boardAtTheEnd) << "on the board level 3 left";
}

TEST_F(EndlessRun, ALostLevelShowsTheLoseDialogWipesTheRunAndItsRetryStartsAFreshOne) {
    // A run at its level 2 with every car gone: the first zombie across the lawn ends it.
    store().setString(endless_keys::PLANTS, "0,0,0,1,300|1,0,0,1,300|");
    store().setString(endless_keys::CARS, "0,0,0,0,0,");
    store().setInt(endless_keys::SUNS, 75);
    StateEndless* level = fightEndless(2, 16);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_list_plants.size(), 2u);
    for (int f = 0; f < kMostFramesALevel && !m_isGameEnd; ++f) frame();
    ASSERT_TRUE(m_isGameEnd);
    EXPECT_EQ(m_state_endgame, 1) << "lost";
    cDialogLose* lose = level->m_dialogLose.get();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->parent(), level);
    EXPECT_FALSE(lose->isSubmitVisible()) << "an endless loss posts no level score";
    EXPECT_EQ(m_levelEndlessSave, 1) << "the run is over";
    EXPECT_EQ(store().getInt("levelEndlessSave", 0), 1);
    EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), "");
    EXPECT_EQ(store().getString(endless_keys::CARS, "?"), "");
    LevelPlayer::waitForALife();
    LevelPlayer player([this] { frame(); });
    ASSERT_TRUE(player.retryLevel(level, 600));
    tickUntil([] { return currentState == STATE_LOADING_GAMEPLAY; }, 100);
    tickUntil([] { return runningEndless() != nullptr; }, 500);
    level = runningEndless();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(m_level, 1) << "a fresh run";
    EXPECT_TRUE(level->m_list_plants.empty()) << "on an empty lawn";
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_TRUE(getSlotCar(lane)) << "with every car, lane " << lane;
}
