// A writer killed at a random moment leaves a save holding exactly the frames
// it committed: never part of a frame.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "temp_dir.h"

using engine::KeyValueStore;

namespace {

constexpr int kKeysPerFrame = 6;
constexpr int kSlots = 10;
// Far more frames than fit in the longest delay, so the kill always lands mid-run.
constexpr int kMaxFrames = 1'000'000;

// The frame number is part of the name, so no two frames share these keys. That lets the parent
// tell frame by frame which sets reached the save.
std::string frameKey(int frame, int i) {
    return "k_" + std::to_string(frame) + "_" + std::to_string(i);
}

// The child: one frame = a batch of sets, then the frame-end commit.
[[noreturn]] void runWriter(const std::string& path, int readyFd) {
    KeyValueStore store;
    store.open(path);
    // "frame" is set first and "last" after the per-frame keys, so a save cut inside a batch would
    // show the two disagreeing.
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        store.setInt("frame", frame);
        for (int i = 0; i < kKeysPerFrame; ++i) store.setInt(frameKey(frame, i), frame * 100 + i);
        store.setString("last", "frame " + std::to_string(frame));
        store.setInt("slot" + std::to_string(frame % kSlots), frame);  // keys rewritten over and over
        // _exit skips destructors and exit handlers, so the forked child neither closes the store
        // nor runs the test program's own shutdown.
        if (!store.commit()) ::_exit(2);
        // One byte goes out only after frame 0 is committed, so the parent's delay starts with at
        // least one frame to find.
        if (frame == 0 && ::write(readyFd, "r", 1) != 1) ::_exit(3);
    }
    ::_exit(0);
}

TEST(KeyValueStoreCrash, AKilledWriterLeavesExactlyTheCommittedFrames) {
    engine::SeededRandom rng(0x5eed);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        enginetest::TempDir dir;
        const std::string path = dir.file("save.db");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            runWriter(path, ready[1]);
        }
        ::close(ready[1]);
        char c = 0;
        // If the child dies early its end of the pipe closes and read returns 0 rather than
        // blocking. This relies on the parent having closed its own write end first.
        bool started = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (started) ::usleep(static_cast<useconds_t>(rng.nextInt(1'000, 80'000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Checked only after waitpid, so a failed round leaves no zombie behind and has a status
        // to print.
        ASSERT_TRUE(started) << "the writer failed before its first commit, status " << status;
        // A normal exit means the run ended before the kill: 2 is a failed commit, 3 a failed
        // write to the pipe, 0 all frames done.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << WEXITSTATUS(status);

        engine::LogCapture log;
        KeyValueStore store;
        store.open(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_EQ(log.errors(), 0u);
        const int last = store.getInt("frame", -1);
        ASSERT_GE(last, 0);
        EXPECT_EQ(store.getString("last"), "frame " + std::to_string(last));
        for (int frame = 0; frame <= last; ++frame)
            for (int i = 0; i < kKeysPerFrame; ++i)
                ASSERT_EQ(store.getInt(frameKey(frame, i), -1), frame * 100 + i) << frameKey(frame, i);
        // The batch under way at the kill belongs to frame last + 1, so none of its keys may show.
        for (int i = 0; i < kKeysPerFrame; ++i) EXPECT_FALSE(store.has(frameKey(last + 1, i)));
        for (int s = 0; s < kSlots && s <= last; ++s) {
            // With last = 23 and s = 5, (23 - 5) % 10 is 8 and the answer is frame 15; frame 25
            // would be the next to write that slot.
            int expected = last - ((last - s) % kSlots);  // the latest committed frame that wrote slot s
            EXPECT_EQ(store.getInt("slot" + std::to_string(s), -1), expected);
        }
        const size_t slots = static_cast<size_t>(std::min(last + 1, kSlots));
        // The 2 stands for "frame" and "last". With last = 23 the total is 2 + 10 + 6 * 24 = 156,
        // so a stray key fails even if no other check looks for it.
        EXPECT_EQ(store.keys().size(), 2 + slots + static_cast<size_t>(kKeysPerFrame) * (last + 1));
        std::printf("round %d: killed after frame %d\n", round, last);
    }
}

}  // namespace
