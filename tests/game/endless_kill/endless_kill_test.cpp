// The endless run's save across kills (SIGKILL) at the end of a level and
// at a run's reset, each time a fresh process (this program run again on a
// disabled child test) started on the same save folder.
//
//   - At every store write of the frame that ends a level (the next level's
//     number and the board), and of the frame that resets the run (a lost
//     level), and once just after that frame's commit: the store then holds
//     the run as it was before that frame or as the frame left it, whole.
//   - After each of those kills the game is started again on the save and
//     enters the endless level the save names: the lawn it shows is the board
//     the store holds for that level, exactly.
//   - At random frames of runs of three levels, played by touches: the store
//     holds the last frame journaled whole (or the one before, for a kill
//     during a commit), every level number beside the board that the end of
//     the level before it left, and every entry shows the stored board.
//
// LAWN_ENDLESS_KILLS sets how many random kills (8 by default).

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../endless/endless_test_env.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game/states/LevelEnd.h"
#include "journaled_child.h"
#include "level_player.h"
#include "temp_dir.h"

namespace {

constexpr uint64_t kSeed = 20270104;
constexpr int kDefaultKills = 8;
// Frames a run child plays before its kill: anywhere from its first to this many.
constexpr int kMostFramesBeforeAKill = 24000;
constexpr int kRunLevels = 3;
// Frames a run child plays a level by touches before the test cuts it short.
constexpr int kLeastPlayed = 300, kMostPlayed = 4000;
constexpr const char* kSaveDirVar = "LAWN_ENDLESS_KILL_SAVE_DIR";
constexpr const char* kModeVar = "LAWN_ENDLESS_KILL_MODE";
constexpr const char* kKillAtVar = "LAWN_ENDLESS_KILL_AT";
constexpr const char* kStartVar = "LAWN_ENDLESS_KILL_START";

// The board a lawn shows, in the store's text forms.
std::string boardText(const EndlessBoard& b) {
    return plantRecordsText(b.plants) + "|" + std::to_string(b.suns) + "|" + carsText(b.cars) + "|" +
           cratersText(b.craters) + "|" + ringsText(b.rings);
}
// The run as the store holds it: the level to play next and the board as the
// reader takes it (an empty car text is five cars), one text.
std::string runIn(engine::KeyValueStore& store) {
    return std::to_string(store.getInt("levelEndlessSave", 1)) + "|" + boardText(loadEndlessBoard(store));
}
int levelOf(const std::string& run) {
    return std::atoi(run.c_str());
}
// The board part of a run text (all but the level).
std::string boardOf(const std::string& run) {
    const std::size_t bar = run.find('|');
    return bar == std::string::npos ? "" : run.substr(bar + 1);
}
// --- the child ------------------------------------------------------------------------------------

class EndlessChild {
  public:
    EndlessChild(const std::string& saveDir, int journalFd, int start)
        : journal_(journalFd), rng_(kSeed + static_cast<uint64_t>(start)) {
        Globals::reset();
        m_isResetEndless = false;
        runtime_ = childEngineOn(saveDir, kSeed + static_cast<uint64_t>(start));
        engine::Director::instance().addFrameHook(engine::FramePhase::Commit, [this] { onCommit(); });
        runtime_->setFrameSize(engine::Size(800, 480));
        launched_ = runtime_->launch(engine::createApplication());
        for (int i = 0; i < 5; ++i) tick();  // the logo has loaded the save
    }
    // The engine stops first: its last commit runs the hook, which reads the members.
    ~EndlessChild() { runtime_.reset(); }

    // The end of a level (`sequence` "level-end") or a lost level ("reset")
    // on a run at endless level 3, killed at the `killAt`-th store write of
    // that frame, or after its commit when it has fewer.
    void endOrResetAndDie(const std::string& sequence, int killAt) {
        ASSERT_TRUE(launched_);
        m_levelSave = 16;
        RMS_Save(RMS_LEVEL);
        StateEndless* level = enter(2);
        ASSERT_NE(level, nullptr);
        level->insertPlantToGP(PLANT_GUN, 1, 2);
        cPlant* wall = level->insertPlantToGP(PLANT_WALL, 2, 3);
        wall->startBoost();
        wall->m_health -= 700;
        wall->HandleEating(700);
        level = winAndFollow(level);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(m_level, 3);
        startFight(level);
        level->insertPlantToGP(PLANT_SUN_FLOWER, 0, 0);
        level->insertPlantToGP(PLANT_FROZEN_GUN, 3, 1)->levelUp();
        level->createHoleNuclear(engine::Vec2(6, 4));
        tick(60);
        if (sequence == "level-end") {
            Globals::winNow(level);
            for (int i = 0; i < 400 && level->m_delayAutoSun < StateEndless::END_FRAME; ++i) tick();
            ASSERT_EQ(level->m_delayAutoSun, StateEndless::END_FRAME);
            EndlessBoard next = level->boardOnLawn();
            journal_.write("O " + runIn(engine::KeyValueStore::instance()));
            journal_.write("N 4|" + boardText(next));
            arm(killAt);
            tick();  // the end step
        } else {
            journal_.write("O " + runIn(engine::KeyValueStore::instance()));
            journal_.write("N 1|" + boardText(EndlessBoard()));
            arm(killAt);
            setEndGame(1);  // a zombie across the lawn
            tick();
        }
        tick();  // the frame's commit has finished when the next frame's hook runs
        ADD_FAILURE() << "not killed";
    }

    // Enters the endless level the save names and journals what its lawn shows.
    void enterAndShow() {
        ASSERT_TRUE(launched_);
        StateEndless* level = enter(m_levelEndlessSave);
        ASSERT_NE(level, nullptr);
        showEntry(level);
    }

    // Endless runs of kRunLevels levels played by touches, one after another,
    // until killed.
    void playRuns() {
        ASSERT_TRUE(launched_);
        if (m_levelSave < StateEndless::LEVEL_SAVE_TO_GO_ON) {
            m_levelSave = StateEndless::LEVEL_SAVE_TO_GO_ON;
            RMS_Save(RMS_LEVEL);
        }
        LevelPlayer player([this] { tick(); });
        for (;;) {
            // A run that has played its levels makes way for a new one, as the menu starts one.
            const bool newRun = m_levelEndlessSave > kRunLevels;
            if (newRun) m_isResetEndless = true;
            LevelPlayer::waitForALife();
            LevelPlayer::waitForALife();
            StateEndless* level = enter(newRun ? 1 : m_levelEndlessSave);
            ASSERT_NE(level, nullptr);
            for (;;) {
                showEntry(level);
                ASSERT_TRUE(player.chooseLoadout(level, 600));
                LevelPlayResult result =
                    player.playEndlessLevel(level, rng_.nextInt(kLeastPlayed, kMostPlayed));
                if (!result.leftLevel && !m_isGameEnd) {
                    // The test cuts the level short, so the run comes to its ends:
                    // the waves are over and the zombies on the lawn go.
                    Globals::winNow(level);
                    for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i)
                        level->m_list_zombies.at(i)->setState(cZombie::STATE_REMOVED);
                    result = player.playEndlessLevel(level, 600);
                }
                if (result.leftLevel) {
                    LevelPlayer::waitForALife();
                    LevelPlayer::waitForALife();
                    level = waitForLevel();
                    ASSERT_NE(level, nullptr);
                    if (m_level > kRunLevels) break;
                    continue;
                }
                ASSERT_TRUE(m_isGameEnd) << "endless level " << m_level << " neither ended nor went on";
                break;  // lost: the run is over, the next one starts afresh
            }
            if (curLayer) {
                setGameState(STATE_MAIN_MENU);
                tick();
            }
        }
    }

  private:
    // The level fixture's reset of every global a run leaves behind, and the endless fixture's helpers.
    struct Globals : EndlessTest {
        using EndlessTest::runningEndless;
        using EndlessTest::winNow;
        using LevelTest::reset;
    };

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) runtime_->frame();
    }
    void onCommit() {
        ++frame_;
        // The frame after the armed one: the armed frame's commit has finished.
        if (killNext_) ::raise(SIGKILL);
        if (armed_) {
            // The armed frame's writes are all in; its commit comes right after this.
            journal_.write("W " + std::to_string(writes_));
            engine::KeyValueStore::instance().setWriteObserverForTests(nullptr);
            armed_ = false;
            killNext_ = true;
        }
        const std::string run = runIn(engine::KeyValueStore::instance());
        if (run != journaled_) {
            journal_.write("S " + std::to_string(frame_) + " " + run);
            journaled_ = run;
        } else {
            journal_.write("F " + std::to_string(frame_));
        }
    }
    void arm(int killAt) {
        armed_ = true;
        engine::KeyValueStore::instance().setWriteObserverForTests([this, killAt](const std::string&) {
            if (++writes_ == killAt) ::raise(SIGKILL);
        });
    }
    StateEndless* enter(int level) {
        m_levelEndlessSave = level;
        setGameStateWithLoading(STATE_ENDLESS);
        return waitForLevel();
    }
    StateEndless* waitForLevel() {
        for (int i = 0; i < 700 && !Globals::runningEndless(); ++i) tick();
        return Globals::runningEndless();
    }
    void startFight(StateEndless* level) {
        LevelPlayer player([this] { tick(); });
        EXPECT_TRUE(player.chooseLoadout(level, 600));
        for (int i = 0; i < 600 && !level->m_isBattleStarted; ++i) tick();
    }
    StateEndless* winAndFollow(StateEndless* level) {
        startFight(level);
        Globals::winNow(level);
        for (int i = 0; i < 300 && Globals::runningEndless() == level; ++i) tick();
        return waitForLevel();
    }
    void showEntry(StateEndless* level) {
        journal_.write("E " + std::to_string(m_level) + "|" + boardText(level->boardOnLawn()) + "\t" +
                       runIn(engine::KeyValueStore::instance()));
    }

    Journal journal_;
    engine::SeededRandom rng_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool launched_ = false;
    std::string journaled_;
    int frame_ = 0;
    bool armed_ = false;
    bool killNext_ = false;
    int writes_ = 0;
};

// --- the parent -----------------------------------------------------------------------------------

// What a child journaled, and how it ended.
struct ChildLines {
    ChildRun run;
    std::vector<std::string> lines;
};

// Starts the child in `mode` on the save and reads its journal until it dies
// (or, with a moment, kills it then).
ChildLines runChild(const std::string& saveDir, const std::string& mode, int killAt, int start,
                    KillMoment moment = {}, const std::function<void(const std::string&)>& onLine = nullptr) {
    ChildLines out;
    out.run = runJournaledChild("EndlessKillChild.*",
                                {{kSaveDirVar, saveDir},
                                 {kModeVar, mode},
                                 {kKillAtVar, std::to_string(killAt)},
                                 {kStartVar, std::to_string(start)}},
                                saveDir + "/../child-" + std::to_string(start) + ".txt", moment,
                                [&](const std::string& line) {
                                    if (onLine) onLine(line);
                                    out.lines.push_back(line);
                                });
    return out;
}

std::string lineStarting(const ChildLines& child, char kind) {
    for (const std::string& line : child.lines)
        if (line.size() > 2 && line[0] == kind) return line.substr(2);
    return "";
}

std::string storedRun(const std::string& saveDir) {
    engine::KeyValueStore store;
    store.open(saveDir + "/" + engine::KeyValueStore::kDefaultFileName);
    const std::string run = runIn(store);
    store.close();
    return run;
}

// An entry line: the level entered and the board its lawn shows, then the
// run the store held. The lawn shows the stored board of the level entered.
void checkEntry(const std::string& entry, std::vector<std::string>& failures) {
    const std::size_t tab = entry.find('\t');
    if (tab == std::string::npos) {
        failures.push_back("an entry line without the store: " + entry);
        return;
    }
    const std::string shown = entry.substr(0, tab), stored = entry.substr(tab + 1);
    if (levelOf(shown) != levelOf(stored) || boardOf(shown) != boardOf(stored))
        failures.push_back("endless level " + std::to_string(levelOf(shown)) + " shows the board\n  " +
                           boardOf(shown) + "\nbut the store holds level " + std::to_string(levelOf(stored)) +
                           " with\n  " + boardOf(stored));
}

class EndlessKill : public ::testing::Test {
  protected:
    // The save after a kill, started again: the level it names shows its board.
    void enterAgain(const std::string& saveDir, int start, const std::string& expected) {
        const ChildLines verify = runChild(saveDir, "show", 0, start);
        ASSERT_FALSE(verify.run.killed);
        ASSERT_EQ(WEXITSTATUS(verify.run.status), 0) << verify.run.output;
        std::vector<std::string> failures;
        const std::string entry = lineStarting(verify, 'E');
        checkEntry(entry, failures);
        for (const std::string& f : failures) ADD_FAILURE() << f;
        const std::size_t tab = entry.find('\t');
        EXPECT_EQ(entry.substr(tab + 1), expected) << "the start itself changed the run";
    }

    // Kills at each write of the sequence and once after its commit.
    void killAtEveryWrite(const std::string& sequence) {
        int writes = -1;
        for (int k = 1; writes < 0 || k <= writes + 1; ++k) {
            SCOPED_TRACE(sequence + ", kill at write " + std::to_string(k));
            TempDir dir;
            const std::string saveDir = dir.file("save");
            std::filesystem::create_directories(saveDir);
            const ChildLines run = runChild(saveDir, sequence, k, k);
            ASSERT_TRUE(run.run.killed) << "status " << run.run.status << ":\n" << run.run.output;
            const std::string before = lineStarting(run, 'O'), after = lineStarting(run, 'N');
            ASSERT_FALSE(before.empty());
            ASSERT_FALSE(after.empty());
            if (!lineStarting(run, 'W').empty()) writes = std::atoi(lineStarting(run, 'W').c_str());
            ASSERT_LT(k, 100) << "the sequence never came to its commit";
            const std::string held = storedRun(saveDir);
            if (writes < 0 || k <= writes)
                EXPECT_EQ(held, before) << "killed before the frame's commit: the run as it was";
            else
                EXPECT_EQ(held, after) << "killed after the commit: the run as the frame left it";
            enterAgain(saveDir, 1000 + k, held);
        }
        EXPECT_GT(writes, 3) << "the level number and the board are several writes";
        std::printf("%s: killed at each of %d store writes and after the commit\n", sequence.c_str(), writes);
    }
};

}  // namespace

TEST(EndlessKillChild, DISABLED_PlaysAsTold) {
    const char* saveDir = std::getenv(kSaveDirVar);
    const int fd = Journal::fdFromEnvironment();
    const char* mode = std::getenv(kModeVar);
    if (!saveDir || fd < 0 || !mode) GTEST_SKIP() << "started by EndlessKill only";
    const int start = std::atoi(std::getenv(kStartVar) ? std::getenv(kStartVar) : "0");
    EndlessChild child(saveDir, fd, start);
    const std::string m = mode;
    if (m == "show")
        child.enterAndShow();
    else if (m == "runs")
        child.playRuns();
    else
        child.endOrResetAndDie(m, std::atoi(std::getenv(kKillAtVar)));
}

TEST_F(EndlessKill, AtEveryWriteOfALevelsEndTheSaveHoldsOneLevelAndItsBoard) {
    killAtEveryWrite("level-end");
}

TEST_F(EndlessKill, AtEveryWriteOfAResetTheSaveHoldsTheOldRunOrTheFreshOne) {
    killAtEveryWrite("reset");
}

TEST_F(EndlessKill, AtRandomFramesOfThreeLevelRunsEveryEntryShowsTheStoredBoard) {
    TempDir dir;
    const std::string saveDir = dir.file("save");
    std::filesystem::create_directories(saveDir);
    engine::SeededRandom rng(kSeed);
    std::string committed, inFlight;
    // The board each level's entry was given, by the run text it came from.
    std::vector<std::string> failures;
    int cutInACommit = 0, entries = 0, levelEnds = 0;
    long frames = 0;
    const int kills = killsWanted("LAWN_ENDLESS_KILLS", kDefaultKills);
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const KillMoment moment = randomKillMoment(rng, k, kMostFramesBeforeAKill);
        const ChildRun run = runChild(saveDir, "runs", 0, k, moment, [&](const std::string& line) {
                                 if (line[0] == 'F' || line[0] == 'S') {
                                     if (!inFlight.empty()) committed = inFlight;
                                     inFlight.clear();
                                 }
                                 if (line[0] == 'S') {
                                     const std::size_t space = line.find(' ', 2);
                                     inFlight = line.substr(space + 1);
                                     levelEnds +=
                                         levelOf(inFlight) > 1 && boardOf(inFlight) != boardOf(committed);
                                 }
                                 if (line[0] == 'E') {
                                     ++entries;
                                     checkEntry(line.substr(2), failures);
                                 }
                             }).run;
        frames += run.frames;
        ASSERT_TRUE(run.killed) << "the player stopped by itself (status " << run.status << "):\n"
                                << run.output;
        for (const std::string& f : failures) ADD_FAILURE() << f;
        ASSERT_TRUE(failures.empty());
        const std::string held = storedRun(saveDir);
        const bool whole = held == committed || (!inFlight.empty() && held == inFlight) ||
                           (committed.empty() && levelOf(held) == 1);
        ASSERT_TRUE(whole) << "the store holds\n  " << held << "\nnot the last frame\n  " << committed
                           << "\nnor the one in flight\n  " << inFlight;
        cutInACommit += !inFlight.empty() && inFlight != held;
        committed = held;
        inFlight.clear();
    }
    std::printf(
        "endless kills %d (%d before the last change's commit had finished), frames %ld, entries %d, "
        "boards saved at a level's end %d, failures %zu\n",
        kills, cutInACommit, frames, entries, levelEnds, failures.size());
}
