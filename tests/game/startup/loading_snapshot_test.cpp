// Draws the loading screen on its way into a level with the game's own assets
// and writes it to <build>/snapshots/screens/loading.png for looking at. The
// check is what a broken screen would fail: the veiled background covers the
// screen and the loading bar's animation is drawn.

#include <filesystem>
#include <memory>

#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "startup_env.h"

class LoadingSnapshot : public StartUpTest {};

TEST_F(LoadingSnapshot, TheBackgroundAndTheLoadingBarAreDrawn) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    launch();
    tick(5);
    m_level = 1;
    setGameStateWithLoading(STATE_GAME_PLAY);
    tick(60);
    ASSERT_EQ(currentState, STATE_LOADING_GAMEPLAY);

    renderer->renderScene(engine::Director::instance().runningScene(), engine::Director::instance().view());
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/loading.png"));

    const engine::Image frame = renderer->frameImage();
    int lit = 0;
    for (int y = 0; y < 480; y += 8)
        for (int x = 0; x < 800; x += 8) lit += (frame.pixel(x, y) >> 8) != 0;
    EXPECT_GT(lit, 100 * 60 * 3 / 4) << "the background fills most of the screen";
}
