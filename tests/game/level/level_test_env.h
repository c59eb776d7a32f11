#pragma once
// The classic level in the running game: the real application launched on
// the shipped assets with a fresh save, a manual clock and recorded sounds,
// its logo's loading done, and a level entered through the loading state as
// every level is. Helpers place the lawn's actors the way the level does
// (insertPlantToGP for plants, FakeZombie for zombies, which stand where
// they are put), run frames until something holds, and check at the end that
// no object of the run outlives it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cUtils.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cTutorial.h"
#include "game_fixture.h"
#include "lawn_fakes.h"
#include "touches.h"

class LevelTest : public GameTest {
  protected:
    // The global random source answers these fractions in turn, then `after`.
    ScriptedRandom& script(std::vector<double> fractions, double after = 0.5) {
        return useScriptedRandom(std::move(fractions), after);
    }

    void SetUp() override {
        GameTest::SetUp();
        reset();
        engine::Clock::setGlobal(std::make_unique<engine::ManualClock>());
        liveAtStart_ = engine::Ref::liveObjects();
        launch();
        tick(5);  // the logo has loaded the level data and the save, and handed the sounds over
    }
    void TearDown() override {
        GameTest::TearDown();
        reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects outlived the run";
    }
    static void reset() {
        releaseLevelPreloads();
        releasePooledBullets();
        cTutorial::DestroyInstance();
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        resetGameStateGlobals();
    }

    // Classic level `level` on a save that has reached `levelSave`, entered
    // through the loading state: the frames run until the level has entered.
    StateGamePlay* enterLevel(int level, int levelSave) {
        m_level = level;
        m_levelSave = levelSave;
        setGameStateWithLoading(STATE_GAME_PLAY);
        tickUntil([] { return runningLevel() != nullptr; }, 400);
        return runningLevel();
    }
    // The level state of the running scene, once it has entered.
    static StateGamePlay* runningLevel() {
        auto* level = dynamic_cast<StateGamePlay*>(curLayer);
        return level && level->isRunning() && currentState == STATE_GAME_PLAY ? level : nullptr;
    }
    // The fight begun (below level 15: the preview plays and the view pans back).
    int startBattle(StateGamePlay* level) {
        return tickUntil([level] { return level->m_isBattleStarted; }, 600);
    }

    // From level 15 on: waits for the loadout dialog, chooses six plants and
    // five items on it by taps and presses "btnFighting".
    void chooseLoadout(const std::vector<int>& plantTypes, const std::vector<int>& cardItems) {
        tickUntil([] { return !isPlaying("showZombieBG"); }, 400);
        cDialogEquip* loadout = cDialogEquip::getInstance();
        for (int type : plantTypes) tapOn(loadout, "btnChoose" + std::to_string(type + 1));
        for (int item : cardItems) tapOn(loadout, "btnChooseItem" + std::to_string(item + 1));
        tapOn(loadout, "btnFighting");
    }

    // A zombie standing at x in the lane, as the wave schedule puts one on the lawn.
    FakeZombie* addZombie(StateGamePlay* level, int type, int lane, float x, int health = 10000) {
        FakeZombie* zombie = FakeZombie::create(type, lane, x, health);
        laneNode(lane)->addChild(zombie, Z_ZOMBIE);
        level->m_list_zombies.add(zombie);
        return zombie;
    }
    // The level's wave rows gone: the schedule is exhausted from the next wave frame on.
    static void exhaustWaves() { cWaveManagement::getInstance()->clearWave(); }

    static bool isPlaying(const char* layout, const char* timeline) {
        return engine::TimelineManager::instance().isPlaying(layout, timeline);
    }
    static bool isPlaying(const char* timeline) { return isPlaying(StateGamePlay::BATTLE_LAYOUT, timeline); }
    static engine::Widget* widget(StateGamePlay* level, const std::string& name) {
        return engine::findWidgetByName(level->m_uiGamePlay, name);
    }
    // The world point at the middle of a widget.
    void tapOn(engine::Node* root, const std::string& name) {
        engine::Widget* w = engine::findWidgetByName(root, name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    static int childCount(engine::Node* parent, engine::Node* child) {
        int n = 0;
        for (engine::Node* c : parent->children()) n += c == child;
        return n;
    }
    static engine::RecordingAudioBackend& recorder() { return *engine::Audio::instance().recorder(); }
    static int played(int soundId) {
        int n = 0;
        for (const engine::AudioCall& c : recorder().callsOf(engine::AudioCallKind::PlayEffect))
            n += c.path.find(SOUND_LIST[soundId]) != std::string::npos;
        return n;
    }
    static std::vector<int> intsOf(const int* values, int count) {
        return std::vector<int>(values, values + count);
    }

    std::size_t liveAtStart_ = 0;
};
