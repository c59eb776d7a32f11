// Pictures of the menus as a player sees them, written to
// <build>/snapshots/menus/ for looking at: the home menu, the main menu with
// its badges, the settings panel open, the endless continue offer and the
// exit prompt. Each picture is also checked for what a broken layout or
// asset path would lose: the menu's background is drawn, and a dialog dims it.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/image.h"
#include "engine/render/renderer.h"
#include "game/meta/cMail.h"
#include "game/meta/cMailBox.h"
#include "menus_test_env.h"

namespace {

struct MenuSnapshot {
    const char* name;
    // Brings the screen to what the picture shows.
    std::function<void(MenuTest&)> show;
    // Whether a dialog dims the menu.
    bool dimmed;
};
void PrintTo(const MenuSnapshot& s, std::ostream* os) {
    *os << s.name;
}

// A point of the menus' background that no widget covers: the sky between the play button and the buttons on the right.
const engine::Vec2 kSky(600, 330);

}  // namespace

class MenuSnapshots : public MenuTest, public ::testing::WithParamInterface<MenuSnapshot> {};

TEST_P(MenuSnapshots, ShowTheMenuAsAPlayerSeesIt) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    GetParam().show(*this);
    renderer->renderScene(engine::Director::instance().runningScene(), nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/menus";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/" + GetParam().name + ".png"));

    const engine::Image frame = renderer->frameImage();
    const uint32_t sky = frame.pixel(static_cast<int>(kSky.x), 479 - static_cast<int>(kSky.y));
    const int blue = sky >> 8 & 0xff, red = sky >> 24 & 0xff;
    if (GetParam().dimmed)
        EXPECT_LT(blue, 200) << "a dialog dims the sky";
    else
        EXPECT_GT(blue, red + 40) << "the sky of the background is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuSnapshots,
    ::testing::Values(
        MenuSnapshot{"home",
                     [](MenuTest& t) {
                         t.enterHomeMenu();
                         t.tick(60);
                     },
                     false},
        MenuSnapshot{"main_menu_badges",
                     [](MenuTest& t) {
                         m_levelSave = 12;
                         m_currentCoin = 1250;
                         m_isEatRawItem = true;
                         m_raw_items_number[0] = m_raw_items_number[1] = 3;
                         cMailBox::GetInstance()->addMail(std::make_unique<cMail>(
                             cMail::TYPE_MESSAGE, "Welcome!", 1700000000, cMail::STATUS_NEW, ""));
                         t.enterMainMenu();
                         t.tick(MenuTest::kSlideTicks);
                     },
                     false},
        MenuSnapshot{"settings_open",
                     [](MenuTest& t) {
                         t.enterMainMenu()->routeButton("btnSetting");
                         t.tick(30);
                     },
                     true},
        MenuSnapshot{"continue_dialog",
                     [](MenuTest& t) {
                         m_levelSave = 20;
                         m_levelEndlessSave = 4;
                         m_lastTimeEndless = cUtils::currentTimeMillis() + 90'000;
                         StateMainMenu* menu = t.enterMainMenu();
                         t.tick(MenuTest::kSlideTicks);
                         menu->routeButton("btnEndless");
                         t.tick(30);
                     },
                     true},
        MenuSnapshot{"exit_prompt",
                     [](MenuTest& t) {
                         t.enterHomeMenu();
                         t.tick(30);
                         MenuTest::backKey();
                         t.tick(30);
                     },
                     true}));
