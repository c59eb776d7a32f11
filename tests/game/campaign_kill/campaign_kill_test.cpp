// The campaign played on one save by a process that is killed (SIGKILL) at
// random moments and started again, a fresh process each time, on the same
// save folder, playing on from what the save holds.
//
// The player (a child: this program run again on the disabled child test)
// writes a journal through a pipe: at each frame's commit, just before the
// store writes, the whole store as it is about to be committed ("S" line,
// only when it changed) or a bare frame mark ("F" line); and, after the save
// is loaded and at each level's entry, the game's own level, coin and item
// counts ("G" line). After each kill the parent checks that:
//   - the store opens clean: no error line, nothing renamed aside;
//   - it holds exactly the last state journaled, or the one before it when
//     the kill came during that frame's commit: never a part of a frame,
//     never anything older;
//   - the saved level never goes back;
// and, on each start and level entry, that the game's counts are the store's:
// no coin or item is lost or counted twice across a kill.
//
// LAWN_CAMPAIGN_KILLS sets how many kills (10 by default).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../level/level_test_env.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/StateGamePlay.h"
#include "journaled_child.h"
#include "level_player.h"
#include "simulated_host.h"
#include "temp_dir.h"

namespace {

constexpr uint64_t kSeed = 20261227;
constexpr int kLevels = 30;
constexpr int kDefaultKills = 10;
// Frames a child plays before its kill: anywhere from its first to this many.
constexpr int kMostFramesBeforeAKill = 20000;
constexpr const char* kSaveDirVar = "LAWN_KILL_SAVE_DIR";
constexpr const char* kStartVar = "LAWN_KILL_START";

// The store's whole contents, one "key=value" per key in key order, joined by ';'.
std::string contentsOf(engine::KeyValueStore& store) {
    std::string out;
    for (const std::string& key : store.keys()) out += key + "=" + store.getString(key) + ";";
    return out;
}

std::map<std::string, std::string> parse(const std::string& contents) {
    std::map<std::string, std::string> out;
    std::stringstream in(contents);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return out;
}

int levelIn(const std::string& contents) {
    const auto values = parse(contents);
    const auto it = values.find("level");
    return it == values.end() ? 1 : std::atoi(it->second.c_str());
}

// The saved counts a player earns and spends, as "key=value;" in the store's form.
std::string gameCounts() {
    std::string out = "highscore=" + std::to_string(m_currentCoin) + ";level=" + std::to_string(m_levelSave) +
                      ";levelLoop=" + std::to_string(m_levelLoop) +
                      ";numberHoaMai=" + std::to_string(m_number_hoaMai) + ";";
    for (int i = 0; i < NUM_ITEMS; ++i)
        out += "itemNumber" + std::to_string(i) + "=" + std::to_string(m_items_number[i]) + ";";
    for (int i = 0; i < NUM_RAW_ITEMS; ++i)
        out += "rawItemNumber" + std::to_string(i) + "=" + std::to_string(m_raw_items_number[i]) + ";";
    return out;
}

// --- the child --------------------------------------------------------------------------------

// One start of the game on the save folder, as the host starts it, played on
// from the level the save has reached until it is killed.
class CampaignChild {
  public:
    CampaignChild(const std::string& saveDir, int journalFd, int start) : journal_(journalFd) {
        resetAll();
        runtime_ = childEngineOn(saveDir, kSeed + static_cast<uint64_t>(start));
        // The host's methods are there before the game starts: its videos pay for the shop.
        host_ = std::make_unique<SimulatedHost>(*runtime_);
        // Right before the frame's commit: what the store is about to hold.
        engine::Director::instance().addFrameHook(engine::FramePhase::Commit, [this] {
            pending_ = contentsOf(engine::KeyValueStore::instance());
            ++frame_;
            if (pending_ != journaled_) {
                ok_ = ok_ && journal_.write("S " + std::to_string(frame_) + " " + pending_);
                journaled_ = pending_;
            } else {
                ok_ = ok_ && journal_.write("F " + std::to_string(frame_));
            }
        });
    }

    void tick() {
        runtime_->frame();
        host_->afterFrame();
        // Nothing is written to the store after the hook has looked at it.
        if (contentsOf(engine::KeyValueStore::instance()) != pending_) {
            ADD_FAILURE() << "the store changed after the commit hook in frame " << frame_;
            ok_ = false;
        }
        if (engine::KeyValueStore::instance().hasPendingChanges()) {
            ADD_FAILURE() << "frame " << frame_ << " did not commit";
            ok_ = false;
        }
        if (!ok_) ::_exit(3);
    }

    void run() {
        runtime_->setFrameSize(engine::Size(800, 480));
        ASSERT_TRUE(runtime_->launch(engine::createApplication()));
        ASSERT_TRUE(host_->connect());
        for (int i = 0; i < 5; ++i) tick();  // the logo has loaded the level data and the save
        journal_.write("G " + gameCounts());
        LevelPlayer player([this] { tick(); });
        for (;;) {
            LevelPlayer::waitForALife();
            m_level = std::min(m_levelSave, kLevels);
            setGameStateWithLoading(STATE_GAME_PLAY);
            StateGamePlay* level = waitForLevel();
            ASSERT_NE(level, nullptr) << "level " << m_level << " did not start";
            for (;;) {
                journal_.write("G " + gameCounts());
                bool loadoutChosen = true;
                const LevelPlayResult result = player.playLevel(level, 60 * 60 * 9, true, &loadoutChosen);
                ASSERT_TRUE(loadoutChosen);
                ASSERT_TRUE(m_isGameEnd) << "level " << m_level << " still runs";
                LevelPlayer::waitForALife();
                if (result.won) {
                    if (m_level >= kLevels || !player.goToNextLevel(level, 1200)) break;
                } else if (!player.retryLevel(level, 1200)) {
                    break;
                }
                for (int i = 0; i < 60 && runningLevel() == level; ++i) tick();
                level = waitForLevel();
                ASSERT_NE(level, nullptr) << "level " << m_level << " did not start";
            }
            // The campaign's end, or no way on by the dialogs: the level is entered again.
            for (int i = 0; i < 60; ++i) tick();
        }
    }

  private:
    // The level fixture's reset of every global a run leaves behind, and its running level.
    struct Globals : LevelTest {
        using LevelTest::reset;
        using LevelTest::runningLevel;
    };
    static void resetAll() { Globals::reset(); }
    static StateGamePlay* runningLevel() { return Globals::runningLevel(); }
    StateGamePlay* waitForLevel() {
        for (int i = 0; i < 600 && !runningLevel(); ++i) tick();
        return runningLevel();
    }
    Journal journal_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<SimulatedHost> host_;
    std::string pending_;
    std::string journaled_;
    int frame_ = 0;
    bool ok_ = true;
};

// --- the parent -------------------------------------------------------------------------------

// What the parent knows of the save from the journal.
struct SaveHistory {
    std::string committed;  // the last state surely committed
    std::string inFlight;   // a state journaled whose commit may not have finished; empty: none
    int levelReached = 1;   // by the states committed, or journaled since the last start
    long frames = 0;
    std::vector<std::string> failures;

    void read(const std::string& line) {
        if (line.size() < 2) return;
        const char kind = line[0];
        if (kind == 'F' || kind == 'S') {
            frames += 1;
            // A frame's hook runs after the previous frame's commit finished.
            if (!inFlight.empty()) committed = inFlight;
            inFlight.clear();
        }
        if (kind == 'S') {
            const std::size_t space = line.find(' ', 2);
            inFlight = space == std::string::npos ? "" : line.substr(space + 1);
            const int level = levelIn(inFlight);
            if (level < levelReached)
                failures.push_back("the level went back from " + std::to_string(levelReached) + " to " +
                                   std::to_string(level));
            levelReached = std::max(levelReached, level);
        }
        if (kind == 'G') {
            // The game's counts are what the store holds (or is about to).
            const std::string& now = inFlight.empty() ? committed : inFlight;
            const auto stored = parse(now);
            for (const auto& [key, value] : parse(line.substr(2))) {
                const auto it = stored.find(key);
                // A key never saved yet holds its first-run value.
                if (it != stored.end() && it->second != value)
                    failures.push_back("the game holds " + key + "=" + value + " but the store " +
                                       it->second);
            }
        }
    }
};

class CampaignKill : public ::testing::Test {
  protected:
    // Starts the child on the save, lets it play `frames` frames and a little
    // more, and kills it; its journal goes into `history`.
    ChildRun playAndKill(const std::string& saveDir, int start, KillMoment moment, SaveHistory& history) {
        return runJournaledChild("CampaignKillChild.*",
                                 {{kSaveDirVar, saveDir}, {kStartVar, std::to_string(start)}},
                                 saveDir + "/../child-" + std::to_string(start) + ".txt", moment,
                                 [&history](const std::string& line) { history.read(line); });
    }
};

}  // namespace

// The child's part; runs only when the parent starts it.
TEST(CampaignKillChild, DISABLED_PlaysOnFromTheSave) {
    const char* saveDir = std::getenv(kSaveDirVar);
    const int fd = Journal::fdFromEnvironment();
    const char* start = std::getenv(kStartVar);
    if (!saveDir || fd < 0 || !start) GTEST_SKIP() << "started by CampaignKill only";
    CampaignChild child(saveDir, fd, std::atoi(start));
    child.run();
}

TEST_F(CampaignKill, TheSaveKeepsEveryFrameWholeAcrossKillsAtRandomMoments) {
    TempDir dir;
    const std::string saveDir = dir.file("save");
    std::filesystem::create_directories(saveDir);
    const std::string savePath = saveDir + "/" + engine::KeyValueStore::kDefaultFileName;
    engine::SeededRandom rng(kSeed);
    SaveHistory history;
    int storedLevel = 1;
    int cutInACommit = 0;  // kills that came before the last change's commit had finished
    const int kills = killsWanted("LAWN_CAMPAIGN_KILLS", kDefaultKills);
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const KillMoment moment = randomKillMoment(rng, k, kMostFramesBeforeAKill);
        const ChildRun run = playAndKill(saveDir, k, moment, history);
        ASSERT_TRUE(run.killed) << "the player stopped by itself (status " << run.status << ") after "
                                << run.frames << " frames:\n"
                                << run.output;
        for (const std::string& failure : history.failures) ADD_FAILURE() << failure;
        ASSERT_TRUE(history.failures.empty());

        engine::LogCapture log;
        engine::KeyValueStore store;
        store.open(savePath);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_EQ(log.errors(), 0u);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << entry.path().filename();
        const std::string held = contentsOf(store);
        store.close();
        // A kill during the last frame's commit leaves the frame before it.
        const bool whole =
            held == history.committed || (!history.inFlight.empty() && held == history.inFlight);
        ASSERT_TRUE(whole) << "after " << run.frames << " frames the store holds\n  " << held
                           << "\nnot the last frame\n  " << history.committed << "\nnor the one in flight\n  "
                           << history.inFlight;
        cutInACommit += !history.inFlight.empty() && history.inFlight != held;
        const int level = levelIn(held);
        EXPECT_GE(level, storedLevel) << "the saved level went back";
        storedLevel = std::max(storedLevel, level);
        // What the store holds is what the next start begins from. A level
        // journaled in the commit the kill cut short was never reached.
        history.committed = held;
        history.inFlight.clear();
        history.levelReached = level;
    }
    std::printf(
        "kills %d (%d before the last change's commit had finished), frames played %ld, levels reached %d "
        "(saved level %d), failures %zu\n",
        kills, cutInACommit, history.frames, history.levelReached, storedLevel, history.failures.size());
}
