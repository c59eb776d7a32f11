// A level plays the same whether its frames are drawn or not: the same run,
// once drawing every frame and once drawing none, leaves the same trace frame
// by frame and the same last picture. Headless runs rely on it: they draw
// only the frames they write.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "game/actors/cSun.h"
#include "level_test_env.h"

class DrawnOrNot : public LevelTest {
  protected:
    struct Run {
        std::vector<std::string> trace;
        engine::Image last;
    };

    // What the level is doing after a frame: its counters and every actor's place and state.
    static std::string frameTrace(StateGamePlay* level) {
        std::ostringstream out;
        out << m_scoreSun << ' ' << m_scoreInScrease << ' ' << m_frameAutoSun << ' ' << level->m_countBeforeWave
            << ' ' << m_currentCoin << " |";
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
            const cZombie* z = level->m_list_zombies.at(i);
            out << " z" << z->m_posX << ',' << z->m_health << ',' << z->m_state;
        }
        for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
            const cBullet* b = m_list_plant_bullets.at(i);
            out << " b" << b->m_posX << ',' << b->m_posY << ',' << b->m_state;
        }
        for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
            const cSun* s = m_list_suns.at(i);
            out << " s" << s->m_posX << ',' << s->m_posY << ',' << s->getState();
        }
        for (std::size_t i = 0; i < level->m_list_plants.size(); ++i) out << " p" << level->m_list_plants.at(i)->m_health;
        out << " c" << level->m_list_coins.size() << " r" << level->m_list_raw_items.size();
        return out.str();
    }

    Run play(bool drawEveryFrame) {
        Run run;
        if (drawEveryFrame) {
            EXPECT_NE(runtime().openDisplay(engine::Display::Drawing::EveryFrame), nullptr);
        }
        StateGamePlay* level = enterLevel(12, 12);
        if (!level) return run;
        startBattle(level);
        for (int row = 0; row < NUM_LANES; ++row) {
            level->insertPlantToGP(row % 2 ? PLANT_GUN : PLANT_FROZEN_GUN, row, 0);
            level->insertPlantToGP(PLANT_SUN_FLOWER, row, 1);
            addZombie(level, row % 4, row, 640.f + 20.f * static_cast<float>(row), 120)->m_hasMoney = true;
        }
        for (int frame = 0; frame < 900; ++frame) {
            for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
                cZombie* zombie = level->m_list_zombies.at(i);
                if (zombie->m_state == cZombie::STATE_KILLED) zombie->setState(cZombie::STATE_REMOVED);
            }
            tick();
            run.trace.push_back(frameTrace(level));
        }
        engine::Display* display = runtime().openDisplay(engine::Display::Drawing::OnRequest);
        if (!display) return run;
        if (!display->drawsEveryFrame()) display->drawFrame();
        run.last = display->renderer().frameImage();
        return run;
    }
    // The next run of the app on a fresh save, as the first one started.
    void startAgain() {
        restart();
        reset();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        launch();
        tick(5);
    }
};

TEST_F(DrawnOrNot, APlayedLevelDoesNotDependOnWhetherItsFramesWereDrawn) {
    if (!engine::Renderer::createOffscreen(8, 8)) GTEST_SKIP() << "no off-screen renderer here";
    const Run drawn = play(true);
    startAgain();
    const Run undrawn = play(false);
    ASSERT_EQ(drawn.trace.size(), undrawn.trace.size());
    for (std::size_t i = 0; i < drawn.trace.size(); ++i) ASSERT_EQ(drawn.trace[i], undrawn.trace[i]) << "frame " << i;
    EXPECT_NE(drawn.trace.front(), drawn.trace.back()) << "the fight moved on";
    ASSERT_FALSE(drawn.last.empty());
    EXPECT_EQ(drawn.last.width(), undrawn.last.width());
    EXPECT_TRUE(drawn.last.pixels() == undrawn.last.pixels()) << "the same last picture";
}
