// Pictures of how a level ends, drawn as the game draws them over the running
// level (or the main menu) and written to <build>/snapshots/results/ for
// looking at: the win and lose dialogs, the pause menu, the new item's
// announcement, an information card and both endless dialogs. Each is checked
// to be drawn where its box belongs, changing the picture under it.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "game/states/cDialogContinueEndless.h"
#include "game/states/cDialogEndlessEnd.h"
#include "results_test_env.h"

class ResultsSnapshot : public ResultsTest {
  protected:
    // Draws the running scene; writes it as <name>.png unless name is empty.
    engine::Image draw(const std::string& name) {
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return engine::Image();
        display->drawFrame();
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/results";
        std::filesystem::create_directories(dir);
        if (!name.empty()) {
            EXPECT_TRUE(display->writePng(dir + "/" + name + ".png"));
        }
        return display->renderer().frameImage();
    }
    // The picture before and after `show` differs around the middle of the
    // screen, where every dialog's box is.
    void snapshot(const std::string& name, const std::function<cState*()>& show) {
        const engine::Image before = draw("");
        cState* dialog = show();
        ASSERT_NE(dialog, nullptr);
        waitShown(dialog);
        tick(2);
        const engine::Image after = draw(name);
        EXPECT_GT(pixelsChangedAround(before, after, engine::Vec2(400.f, 240.f), 60), 1000) << name;
    }
};

TEST_F(ResultsSnapshot, TheWinDialogOverTheWonLevel) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(8, 8);
    sendCarsAway(level);
    level->insertPlantToGP(PLANT_GUN, 2, 1);
    tick(30);
    snapshot("win", [&] {
        win(level);
        return level->m_dialogWin.get();
    });
}

TEST_F(ResultsSnapshot, TheLoseDialogOverTheLostLevel) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(8, 8);
    m_currentCoin = 1234;
    addZombie(level, 0, 2, 220.f);
    tick(30);
    snapshot("lose", [&] {
        lose(level);
        return level->m_dialogLose.get();
    });
}

TEST_F(ResultsSnapshot, ThePauseMenuOverTheFight) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(8, 8);
    m_musicVolumn = 70;
    m_soundVolumn = 30;
    level->insertPlantToGP(PLANT_SUN_FLOWER, 1, 0);
    addZombie(level, 1, 3, 600.f);
    tick(30);
    snapshot("pause_menu", [&] {
        pressBack();
        return level->m_dialogIGM;
    });
}

TEST_F(ResultsSnapshot, TheNewItemsIconOnTheLawnAndItsAnnouncement) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(7, 7);
    sendCarsAway(level);
    win(level, 560.f);
    tick(static_cast<int>(3.9f * 60));
    draw("new_item_icon");
    snapshot("new_item", [&] {
        tap(centreOf(level->m_dialogNewItem->itemIcon()));
        tickUntil([level] { return level->m_dialogNewItem->parent() != nullptr; }, 90);
        return level->m_dialogNewItem.get();
    });
}

TEST_F(ResultsSnapshot, AnInformationCardOverTheFight) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(6, 6);
    tickUntil([level] { return level->m_infoIndex != -1 && !isPlaying("showLayout"); }, 200);
    snapshot("info_card", [&] {
        m_isIGM = true;
        level->m_dialogNewInfo->show(level->m_infoIndex, level);
        return level->m_dialogNewInfo.get();
    });
}

TEST_F(ResultsSnapshot, TheEndlessContinueOfferOverTheMainMenu) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(8, 8);
    lose(level);
    waitShown(level->m_dialogLose.get());
    tapOn(level->m_dialogLose.get(), "btnEndGame");
    tickUntil([] { return currentState == STATE_MAIN_MENU && curLayer && curLayer->isRunning(); }, 600);
    tick(120);
    m_levelEndlessSave = 12;
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 95'000;
    snapshot("continue_endless", [&] {
        cDialogContinueEndless* offer = cDialogContinueEndless::create();
        offer->show(curLayer);
        return offer;
    });
}

TEST_F(ResultsSnapshot, TheEndOfAnEndlessRunOverTheLawn) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    StateGamePlay* level = fight(8, 8);
    tick(30);
    snapshot("endless_end", [&] {
        cDialogEndlessEnd* end = cDialogEndlessEnd::create();
        end->show(level);
        return end;
    });
}
