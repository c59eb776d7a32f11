// Level 2 played to a win by scripted touches alone: `lawn --headless --level
// 2 --script FILE` plants sun flowers and guns, sweeps the suns up, waters and
// boosts with the items, taps the new item's icon and the announcement's OK,
// and ends on the win dialog. The trace shows the taps, the save holds the
// next level, and the last frame shows the win dialog's buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/key_value_store.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

const std::string kScript = std::string(LAWN_FIXTURE_DIR) + "/scripts/level2_win.txt";

// The win dialog's middle button, "NEXT", in design points (y up): the level
// has dirt there, so a green pixel is the dialog's.
constexpr int kNextX = 400, kNextY = 88, kNextHalfWidth = 70, kNextHalfHeight = 18;

}  // namespace

TEST(LevelTwoScript, PlantsCollectsAndWinsByTouchesAlone) {
    TempDir dir;
    const std::string last = dir.file("last.png");
    ProgramRun run = runLawn("--headless --level 2 --seed 7 --clock 1700000000000 --trace --data " +
                             dir.file("data") + " --script " + kScript + " --snapshot " + last);
    ASSERT_EQ(run.exitCode(), 0) << run.out;

    EXPECT_NE(run.out.find(": state 3 StateGamePlay\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": tapped btnBuy1\n"), std::string::npos) << "the sun flower's card";
    EXPECT_NE(run.out.find(": tapped btnBuy2\n"), std::string::npos) << "the gun's card";
    EXPECT_NE(run.out.find(": tapped btnBuyItem2\n"), std::string::npos) << "the WATER card";
    const std::size_t ok = run.out.find(": tapped btnOK\n");
    EXPECT_NE(ok, std::string::npos) << "the new item's announcement, which only a win brings";
    // The level never left for the lose dialog's screens.
    EXPECT_EQ(run.out.find("StateHighScore"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.rfind(": state "), run.out.find(": state 3 StateGamePlay"))
        << "no switch after the level";

    engine::KeyValueStore save;
    save.open(dir.file("data/save.db"));
    EXPECT_EQ(save.getInt("level", -1), 3) << "the win is kept: level 3 is reached";

    std::shared_ptr<engine::Image> picture = readPngFile(last);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 800);
    ASSERT_EQ(picture->height(), 480);
    // Most of the button is green; the lawn there is dirt.
    int green = 0, all = 0;
    for (int y = kNextY - kNextHalfHeight; y <= kNextY + kNextHalfHeight; ++y)
        for (int x = kNextX - kNextHalfWidth; x <= kNextX + kNextHalfWidth; ++x, ++all) {
            const uint32_t rgba = picture->pixel(x, picture->height() - 1 - y);
            const int r = static_cast<int>(rgba >> 24 & 0xFF), g = static_cast<int>(rgba >> 16 & 0xFF),
                      b = static_cast<int>(rgba >> 8 & 0xFF);
            green += g > r + 20 && g > b + 20;
        }
    EXPECT_GT(green * 2, all) << "the win dialog's green NEXT button: " << green << " of " << all;
}
