// Seeing the game: `lawn` writes PNG snapshots headless, refuses to open a
// window where there is no display, and, under a virtual X server (when
// xvfb-run is installed), shows in its window exactly the frame it draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/image.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

// Runs a command line, collecting its standard output and error together.
ProgramRun run(const std::string& command) {
    return runCommand(command + " 2>&1");
}

std::string lawn(const std::string& args) {
    return lawnCommand(args);
}

bool haveXvfbRun() {
    return run("command -v xvfb-run").status == 0;
}

bool isBlack(uint32_t rgba) {
    return (rgba & 0xFFFFFF00u) == 0;
}

// A deterministic run: same seed, same clock, fresh save.
std::string fixedRun(const TempDir& data) {
    return "--seed 7 --clock 1700000000000 --data " + data.path() + "/save";
}

}  // namespace

TEST(ShowTheGame, HeadlessSnapshotsAreWrittenForTheLastFrameAndEveryKthFrame) {
    TempDir dir;
    ProgramRun r = run(lawn("--headless --frames 60 --snapshot " + dir.file("last.png") +
                            " --snapshot-every 20 " + dir.file("frames") + " " + fixedRun(dir)));
    ASSERT_EQ(r.status, 0) << r.out;
    std::shared_ptr<engine::Image> last = readPngFile(dir.file("last.png"));
    ASSERT_NE(last, nullptr) << r.out;
    EXPECT_EQ(last->width(), 800);
    EXPECT_EQ(last->height(), 480);
    for (const char* name : {"frame_000020.png", "frame_000040.png", "frame_000060.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("frames/") + name))) << name << "\n"
                                                                                      << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("frames/frame_000010.png")));
    // The 60th frame in the folder is the last frame.
    std::shared_ptr<engine::Image> sixty = readPngFile(dir.file("frames/frame_000060.png"));
    ASSERT_NE(sixty, nullptr);
    EXPECT_EQ(sixty->pixels(), last->pixels());
    EXPECT_NE(r.out.find(dir.file("frames")), std::string::npos)
        << "it says where the snapshots went: " << r.out;

    // Another size is another frame size.
    ProgramRun small = run(lawn("--headless --frames 5 --size 400x300 --snapshot " + dir.file("small.png") +
                                " " + fixedRun(dir)));
    ASSERT_EQ(small.status, 0) << small.out;
    std::shared_ptr<engine::Image> s = readPngFile(dir.file("small.png"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 400);
    EXPECT_EQ(s->height(), 300);
}

TEST(ShowTheGame, TheLogoFrameShowsTheLogoCentredOnBlack) {
    const std::string logo = std::string(LAWN_RES_DIR) + "/logos/pelruna_logo_green.png";
    if (!std::filesystem::exists(logo)) GTEST_SKIP() << "the generated logo art is not in " << LAWN_RES_DIR;
    TempDir dir;
    ProgramRun r =
        run(lawn("--headless --frames 60 --snapshot " + dir.file("logo.png") + " " + fixedRun(dir)));
    ASSERT_EQ(r.status, 0) << r.out;
    std::shared_ptr<engine::Image> frame = readPngFile(dir.file("logo.png"));
    ASSERT_NE(frame, nullptr);
    // Black all round; something lit whose box is centred on the frame.
    int x0 = frame->width(), y0 = frame->height(), x1 = -1, y1 = -1;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            if (isBlack(frame->pixel(x, y))) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    ASSERT_GE(x1, 0) << "nothing but black";
    EXPECT_TRUE(isBlack(frame->pixel(0, 0)) && isBlack(frame->pixel(799, 479)) &&
                isBlack(frame->pixel(799, 0)) && isBlack(frame->pixel(0, 479)));
    EXPECT_NEAR((x0 + x1) / 2.0, 399.5, 2.0);
    EXPECT_NEAR((y0 + y1) / 2.0, 239.5, 2.0);
}

TEST(ShowTheGame, WithoutADisplayTheWindowIsRefusedWithAPointerToHeadless) {
    TempDir dir;
    ProgramRun r =
        run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + lawn("--frames 5 " + fixedRun(dir)));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST(ShowTheGame, TheWindowShowsTheSameFrameAsTheHeadlessSnapshot) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir;
    ProgramRun headless =
        run(lawn("--headless --frames 60 --snapshot " + dir.file("headless.png") + " " + fixedRun(dir)));
    ASSERT_EQ(headless.status, 0) << headless.out;
    TempDir other;
    // A dummy sound device: the window's real audio backend runs, silently. Starting
    // SDL's video leaks a little inside libdbus and the modules it loads (a bare SDL
    // program does the same), so leak checking is off for this one run.
    ProgramRun window =
        run("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
            "xvfb-run -a -s '-screen 0 800x480x24' " +
            lawn("--frames 60 --snapshot " + dir.file("drawn.png") + " --snapshot-window " +
                 dir.file("window.png") + " " + fixedRun(other)));
    ASSERT_EQ(window.status, 0) << window.out;
    std::shared_ptr<engine::Image> drawn = readPngFile(dir.file("drawn.png"));
    std::shared_ptr<engine::Image> shown = readPngFile(dir.file("window.png"));
    std::shared_ptr<engine::Image> reference = readPngFile(dir.file("headless.png"));
    ASSERT_TRUE(drawn && shown && reference) << window.out;
    ASSERT_EQ(shown->width(), 800);
    ASSERT_EQ(shown->height(), 480);
    EXPECT_EQ(drawn->pixels(), reference->pixels()) << "the window run draws what the headless run draws";
    EXPECT_EQ(shown->pixels(), drawn->pixels()) << "the screen shows what was drawn";
}
