#pragma once
// A test program run again as a child process, on one of its own disabled
// tests, that writes a journal of whole lines through a pipe while it plays,
// and may be killed (SIGKILL) at a chosen moment: the kill tests' way to stop
// the game at any point and start it again on the same save.
//
// Journal lines that begin with "F" (a bare frame mark) or "S" (a frame
// whose store changed) count the child's frames; any other line is the
// test's own. The child finds its journal's descriptor in the environment
// variable JOURNALED_CHILD_FD.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "temp_dir.h"

constexpr const char* JOURNALED_CHILD_FD = "LAWN_JOURNAL_FD";

// Writes whole lines to the journal; a line is one write, so a kill never leaves half of one.
class Journal {
  public:
    explicit Journal(int fd) : fd_(fd) {}
    // The journal the parent handed this child.
    static int fdFromEnvironment() {
        const char* fd = std::getenv(JOURNALED_CHILD_FD);
        return fd ? std::atoi(fd) : -1;
    }
    bool write(const std::string& line) {
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

  private:
    int fd_;
};

// A fresh engine for a child's start of the game on the save folder and the
// built assets, with a manual clock and that seed (the app is not launched yet).
inline std::unique_ptr<engine::Runtime> childEngineOn(const std::string& saveDir, uint64_t seed) {
    engine::RuntimeConfig config;
    config.resourceRoot = LAWN_BINARY_DIR;
    config.writableDirectory = saveDir;
    config.seed = seed;
    auto runtime = std::make_unique<engine::Runtime>(config);
    engine::Clock::setGlobal(std::make_unique<engine::ManualClock>());
    engine::Random::seedGlobal(seed);
    return runtime;
}

// When the child is killed: past `frames` frames (and, when `atAChange`, the
// first "S" line after them), `pastMarkUs` later. No frames: never; the child
// ends by itself.
struct KillMoment {
    long frames = 0;
    bool atAChange = false;
    int pastMarkUs = 0;
};

// The n-th (from 0) of a series of kills at random moments: past 1 to
// `mostFrames` frames, anywhere within a frame; every other one aimed at the
// first change of the store past that mark, so that some land while that
// change is being committed.
inline KillMoment randomKillMoment(engine::SeededRandom& rng, int n, int mostFrames) {
    constexpr int kMostMicrosecondsPastTheMark = 3000;
    constexpr int kMostMicrosecondsPastAChange = 300;
    KillMoment moment;
    moment.frames = rng.nextInt(1, mostFrames);
    moment.atAChange = n % 2 == 1;
    moment.pastMarkUs =
        rng.nextInt(0, moment.atAChange ? kMostMicrosecondsPastAChange : kMostMicrosecondsPastTheMark);
    return moment;
}

// How many kills a series makes: the environment variable's whole number, or `otherwise`.
inline int killsWanted(const char* variable, int otherwise) {
    const char* v = std::getenv(variable);
    return v && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

struct ChildRun {
    long frames = 0;
    bool killed = false;  // by SIGKILL, ours or its own
    int status = 0;
    std::string output;  // what it printed, when it was not killed
};

// A child that journals nothing for this long is stuck, and killed.
constexpr int JOURNALED_CHILD_STUCK_MS = 120'000;

// Runs this program again on the gtest filter `childTest` with the
// environment `env`, hands each journal line to `onLine` as it comes, and
// kills the child at `moment`. Its output goes to `outputFile` (removed after).
inline ChildRun runJournaledChild(const std::string& childTest,
                                  const std::vector<std::pair<std::string, std::string>>& env,
                                  const std::string& outputFile, KillMoment moment,
                                  const std::function<void(const std::string&)>& onLine) {
    ChildRun run;
    int journal[2];
    if (::pipe(journal) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a parent stopped by a time-out
        ::close(journal[0]);
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        ::setenv(JOURNALED_CHILD_FD, std::to_string(journal[1]).c_str(), 1);
        std::string filter = "--gtest_filter=" + childTest;
        char self[] = "/proc/self/exe";
        char disabled[] = "--gtest_also_run_disabled_tests";
        char* argv[] = {self, filter.data(), disabled, nullptr};
        ::execv(self, argv);
        ::_exit(127);
    }
    ::close(journal[1]);
    if (pid < 0) {
        ::close(journal[0]);
        return run;
    }
    std::string buffer;
    bool open = true, changeSeen = false;
    auto readSome = [&](int timeoutMs) {
        pollfd p{journal[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char chunk[65536];
        const ssize_t n = ::read(journal[0], chunk, sizeof chunk);
        if (n <= 0) {
            open = false;
            return true;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (line.empty()) continue;
            if (line[0] == 'F' || line[0] == 'S') run.frames += 1;
            changeSeen = changeSeen || (line[0] == 'S' && run.frames >= moment.frames);
            if (onLine) onLine(line);
        }
        return true;
    };
    if (moment.frames > 0) {
        while (open && (run.frames < moment.frames || (moment.atAChange && !changeSeen)))
            if (!readSome(JOURNALED_CHILD_STUCK_MS)) break;
        if (open) {
            ::usleep(static_cast<useconds_t>(moment.pastMarkUs));
            ::kill(pid, SIGKILL);
        }
    }
    while (open)
        if (!readSome(JOURNALED_CHILD_STUCK_MS)) {
            ::kill(pid, SIGKILL);  // stuck
            break;
        }
    ::waitpid(pid, &run.status, 0);
    while (open) readSome(-1);  // what it wrote before it died
    ::close(journal[0]);
    run.killed = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
    if (!run.killed) run.output = readAll(outputFile);
    std::filesystem::remove(outputFile);
    return run;
}
