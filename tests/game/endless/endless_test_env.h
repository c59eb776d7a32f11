#pragma once
// The endless level in the running game, as the level suite runs the classic
// one: the real application on the shipped assets with a fresh save, an
// endless level entered through the loading state, and helpers that win it
// (the waves gone, the lawn clear) and follow the run to its next level.

#include <string>

#include "../level/level_test_env.h"
#include "game/states/EndlessBoard.h"
#include "game/states/EndlessRun.h"
#include "game/states/StateEndless.h"
#include "game/states/cDialogEndlessEnd.h"
#include "level_player.h"
#include "social/LivesManager.h"

class EndlessTest : public LevelTest {
  protected:
    void SetUp() override {
        m_isResetEndless = false;
        LevelTest::SetUp();
    }
    void TearDown() override {
        LevelTest::TearDown();
        m_isResetEndless = false;
    }

    // Endless level `level` on a save that has reached classic level
    // `levelSave`, entered through the loading state.
    StateEndless* enterEndless(int level, int levelSave) {
        m_levelEndlessSave = level;
        m_levelSave = levelSave;
        setGameStateWithLoading(STATE_ENDLESS);
        tickUntil([] { return runningEndless() != nullptr; }, 400);
        return runningEndless();
    }
    // The same, then the loadout (from classic level 15 on) and the pan, up to the fight.
    StateEndless* fightEndless(int level, int levelSave) {
        StateEndless* endless = enterEndless(level, levelSave);
        if (!endless) return nullptr;
        if (levelSave >= StateGamePlay::LOADOUT_LEVEL) {
            LevelPlayer player([this] { tick(); });
            EXPECT_TRUE(player.chooseLoadout(endless, 600));
        }
        startBattle(endless);
        return endless;
    }
    static StateEndless* runningEndless() {
        auto* level = dynamic_cast<StateEndless*>(curLayer);
        return level && level->isRunning() && currentState == STATE_ENDLESS ? level : nullptr;
    }
    // The level won from the next wave frame on: its rows gone, the pre-wave wait over.
    static void winNow(StateEndless* level) {
        exhaustWaves();
        level->m_countBeforeWave = StateGamePlay::TICKS_BEFORE_WAVES;
    }
    // From a won level to the next one's entry (the run goes on): the frames
    // until the loading state has come and gone; the next level, or null.
    StateEndless* followToNextLevel(StateEndless* level) {
        tickUntil([level] { return runningEndless() != level; }, 200);
        tickUntil([] { return runningEndless() != nullptr; }, 400);
        return runningEndless();
    }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    static void setLives(int lives) {
        LivesManager* m = LivesManager::getInstance();
        while (m->getLives() > lives) m->takeLife();
        while (m->getLives() < lives) m->addLife();
    }
};
