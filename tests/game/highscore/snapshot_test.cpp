// Pictures of the high-score screen as the game draws it, written to
// <build>/snapshots/highscore/ for looking at: the list with the player's row
// marked, and the name dialog over it. Each is checked to be drawn where its
// parts belong.

#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "highscore_test_env.h"

class HighScoreSnapshot : public HighScoreTest {
  protected:
    // Draws the running scene and writes it as <name>.png.
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/highscore";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        return display->renderer().frameImage();
    }
    static uint32_t at(const engine::Image& frame, engine::Vec2 p) {
        return frame.pixel(static_cast<int>(p.x), 479 - static_cast<int>(p.y));
    }
};

TEST_F(HighScoreSnapshot, TheListWithThePlayersRowMarked) {
    named("Ann");
    m_levelSave = 8;
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(server.lists.size(), 1u);
    LeaderBoardTransport::ListAnswer answer;
    answer.code = 0;
    const char* names[] = {"Zed", "Yan", "Ann", "Kim", "Lou", "Max", "Noa", "Oli", "Pia", "Rex"};
    int score = 60;
    for (const char* n : names) answer.rows.push_back({n, score -= 4});
    answer.playerRank = 3;
    server.lists.back()(answer);
    tick(2);
    const engine::Image frame = draw("list");
    if (frame.empty()) GTEST_SKIP() << "no display here";
    engine::BitmapLabel* mine = s->rowLabel(2, 1);
    const engine::Vec2 onName = mine->toWorldSpace(engine::Vec2(4, mine->contentSize().height / 2));
    const uint32_t pixel = at(frame, onName);
    EXPECT_GT((pixel >> 24) & 0xff, 150u) << "the player's row is drawn in yellow";
    EXPECT_GT((pixel >> 16) & 0xff, 150u);
}

TEST_F(HighScoreSnapshot, TheNameDialogOverTheList) {
    named("");
    StateHighScore* s = enterAndBuild();
    ASSERT_NE(s, nullptr);
    tick(20);
    type("Ann");
    const engine::Image frame = draw("name_dialog");
    if (frame.empty()) GTEST_SKIP() << "no display here";
    const uint32_t field = at(frame, engine::Vec2(400, s->getEditBox()->positionY() + 320));
    EXPECT_EQ(field & 0xf0f0f000u, 0xf0f0f000u) << "the white name field is in the panel";
}
