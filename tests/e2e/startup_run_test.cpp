#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/key_value_store.h"
#include "temp_dir.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

ProgramRun lawn(const std::string& args) {
    ProgramRun r;
    std::string cmd = std::string(LAWN_PROGRAM) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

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

    ProgramRun first = lawn("--headless --frames 130 --trace --clock 1700000000000 --data " + data.path());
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

    ProgramRun second = lawn("--headless --frames 130 --trace --clock 1800000000000 --data " + data.path());
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, trace);
    EXPECT_DOUBLE_EQ(storedDouble(db, "firstStartGameTime"), 1700000000.0);
}

TEST(StartUpRun, TheProfileSectionIsWrittenOnTheLogosThirdUpdate) {
    for (int frames : {2, 3}) {
        TempDir data;
        ProgramRun r = lawn("--headless --frames " + std::to_string(frames) + " --data " + data.path());
        EXPECT_EQ(r.status, 0);
        engine::KeyValueStore store;
        store.open(data.file("save.db"));
        EXPECT_TRUE(store.has("firstStartGameTime")) << frames;
        EXPECT_EQ(store.has("userName"), frames == 3) << frames;
    }
}
