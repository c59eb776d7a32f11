#pragma once
// The zombie puzzle in the running game: the real application launched on the
// shipped assets with a fresh save, a manual clock and recorded sounds, and a
// puzzle level entered the way the level selection enters one (the zombie
// pool filled, then state 6). Helpers put a finger on the screen's widgets and
// cells, run frames until something holds, and check at the end that no object
// of the run outlives it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cZombieManager.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "game/states/cItemTutorial.h"
#include "game/states/cTutorial.h"
#include "game_fixture.h"
#include "lawn_fakes.h"
#include "social/LivesManager.h"
#include "touches.h"

class PuzzleTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        reset();
        engine::Clock::setGlobal(std::make_unique<engine::ManualClock>());
        engine::Random::seedGlobal(7);
        liveAtStart_ = engine::Ref::liveObjects();
        launch();
        tick(5);  // the logo has loaded the level data and the save
    }
    void TearDown() override {
        GameTest::TearDown();
        reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects outlived the run";
    }
    static void reset() {
        cZombieManager::DestroyInstance();
        releaseLevelPreloads();
        releasePooledBullets();
        cTutorial::DestroyInstance();
        LivesManager::destroyInstance();
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        resetGameStateGlobals();
    }

    // Puzzle level `level` (0-based), entered as the loading state enters it:
    // the zombie pool filled, then state 6; the frames run until the screen
    // takes touches. The level help is left open unless `closeHelp`.
    StateMinigameZombie* enterPuzzle(int level, bool closeHelp = true) {
        s_level_minigame_zombie = level;
        cZombieManager::GetInstance()->PreloadZombie();
        setGameState(STATE_MINIGAME_ZOMBIE);
        if (tickUntil([] { return running() && running()->CanStart(); }, 60) < 0) return nullptr;
        StateMinigameZombie* puzzle = running();
        if (closeHelp) this->closeHelp(puzzle);
        return puzzle;
    }
    // The puzzle screen of the running scene, once it has entered.
    static StateMinigameZombie* running() {
        auto* puzzle = dynamic_cast<StateMinigameZombie*>(curLayer);
        return puzzle && puzzle->isRunning() && currentState == STATE_MINIGAME_ZOMBIE ? puzzle : nullptr;
    }
    // A tap on the level help's panel once it takes touches; then its hide.
    void closeHelp(StateMinigameZombie* puzzle) {
        cItemTutorial* help = puzzle->tutorial();
        if (!help || !help->parent()) return;
        tickUntil([help] { return help->CanStart(); }, 60);
        tap(engine::Vec2(20, 20));
        tickUntil([help] { return help->parent() == nullptr; }, 60);
    }

    static engine::Widget* widget(engine::Node* root, const std::string& name) {
        return engine::findWidgetByName(root, name);
    }
    static engine::Widget* widget(StateMinigameZombie* puzzle, const std::string& name) {
        return engine::findWidgetByName(puzzle->getRootWidget(), name);
    }
    void tapOn(engine::Node* root, const std::string& name) {
        engine::Widget* w = widget(root, name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    void tapOn(StateMinigameZombie* puzzle, const std::string& name) { tapOn(puzzle->getRootWidget(), name); }
    static std::string textOf(engine::Widget* w);
    // The middle of a board cell on the drop surface.
    static engine::Vec2 cellPoint(StateMinigameZombie* puzzle, int row, int col) {
        const engine::Rect area = puzzle->dragArea();
        return engine::Vec2(area.minX() + 65.f * static_cast<float>(col) + 32.f,
                            area.minY() + 81.f * static_cast<float>(4 - row) + 40.f);
    }
    // A tap on the kind's button, then one on the cell: a drop as a player makes it.
    void dropAt(StateMinigameZombie* puzzle, int kind, int row, int col) {
        tapOn(puzzle, "btn_spawn" + std::to_string(kind));
        tap(cellPoint(puzzle, row, col));
    }
    static bool isPlaying(engine::Node* root, const char* layout, const char* timeline) {
        auto* widgetRoot = dynamic_cast<engine::Widget*>(root);
        return engine::TimelineManager::instance().isPlaying(widgetRoot, layout, timeline);
    }
    static engine::RecordingAudioBackend& recorder() { return *engine::Audio::instance().recorder(); }
    static int played(int soundId) {
        int n = 0;
        for (const engine::AudioCall& c : recorder().callsOf(engine::AudioCallKind::PlayEffect))
            n += c.path.find(SOUND_LIST[soundId]) != std::string::npos;
        return n;
    }
    static void backKey() {
        engine::EventDispatcher& keys = engine::Director::instance().eventDispatcher();
        keys.dispatchKeyPressed(engine::kKeyBack);
        keys.dispatchKeyReleased(engine::kKeyBack);
    }

    std::size_t liveAtStart_ = 0;
};

inline std::string PuzzleTest::textOf(engine::Widget* w) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(w)) return bitmap->string();
    if (auto* ttf = dynamic_cast<engine::Text*>(w)) return ttf->string();
    return "";
}
