#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace {

struct LawnRun {
    int status = -1;
    std::string out;
};

LawnRun runLawn(const std::string& args) {
    LawnRun r;
    std::string cmd = std::string(LAWN_PROGRAM) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

}  // namespace

TEST(LawnProgram, HeadlessTraceShowsTheLogoThenTheMainMenuOnFrame121) {
    TempDir data;
    LawnRun r = runLawn("--headless --frames 130 --trace --data " + data.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "frame 0: state 0 StateLogo\nframe 121: state 2 StateMainMenu\n");
}

TEST(LawnProgram, BadArgumentsAreRefusedWithUsage) {
    LawnRun r = runLawn("--frames nope");
    EXPECT_NE(r.status, 0);
    LawnRun unknown = runLawn("--fly");
    EXPECT_NE(unknown.status, 0);
}
