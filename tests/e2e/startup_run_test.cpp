/*
 * Checks what a run leaves in save.db by opening the file after the process has ended. One test
 * runs twice on the same data folder with different clocks, to show that the first start time is
 * not overwritten. The other stops after 2 and after 3 frames, to pin down when the profile keys
 * appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/key_value_store.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

// A missing key gives -1, which no expected start time equals.
double storedDouble(const std::string& db, const char* key) {
    engine::KeyValueStore store;
    store.open(db);
    return store.getDouble(key, -1.0);
}

}  // namespace

TEST(StartUpRun, AFreshDataDirectoryGetsItsSaveAndTheFirstStartIsKeptByLaterRuns) {
    TempDir data;
    const std::string db = data.file("save.db");
    const std::string trace = "frame 0: state 0 StateLogo\nframe 121: state 2 StateMainMenu\n";

    ProgramRun first = runLawn("--headless --frames 130 --trace --clock 1700000000000 --data " + data.path());
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, trace);
    ASSERT_TRUE(std::filesystem::exists(db));
    EXPECT_DOUBLE_EQ(storedDouble(db, "firstStartGameTime"), 1700000000.0);
    // The profile section is written on frame 3 of every run.
    {
        engine::KeyValueStore store;
        store.open(db);
        EXPECT_TRUE(store.has("userName"));
        EXPECT_TRUE(store.has("userRank"));
    }

    // The later clock would show up in the save if the second run stored its own start time.
    ProgramRun second =
        runLawn("--headless --frames 130 --trace --clock 1800000000000 --data " + data.path());
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, trace);
    EXPECT_DOUBLE_EQ(storedDouble(db, "firstStartGameTime"), 1700000000.0);
}

TEST(StartUpRun, TheProfileSectionIsWrittenOnTheLogosThirdUpdate) {
    for (int frames : {2, 3}) {
        TempDir data;
        ProgramRun r = runLawn("--headless --frames " + std::to_string(frames) + " --data " + data.path());
        EXPECT_EQ(r.status, 0);
        engine::KeyValueStore store;
        store.open(data.file("save.db"));
        EXPECT_TRUE(store.has("firstStartGameTime")) << frames;
        // Checks both sides at once: absent after 2 frames, present after 3.
        EXPECT_EQ(store.has("userName"), frames == 3) << frames;
    }
}
