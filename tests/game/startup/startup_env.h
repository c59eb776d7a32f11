#pragma once
// Start-up tests run the real creation entry and launch hook with the shipped
// assets, a deterministic clock and the recording audio backend.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameApplication.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/LevelEnd.h"
#include "error_lines.h"
#include "game_fixture.h"

class StartUpTest : public GameTest {
  protected:
    static constexpr int64_t kFirstClock = 1700000123000LL;

    void SetUp() override {
        GameTest::SetUp();
        reset();
        engine::Clock::setGlobal(std::make_unique<engine::ManualClock>(kFirstClock));
        liveAtStart_ = engine::Ref::liveObjects();
    }
    void TearDown() override {
        GameTest::TearDown();
        reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects outlived the run";
    }
    // What one run of the game leaves behind in this process, beyond the
    // engine, which every run makes afresh.
    void reset() {
        releaseLevelPreloads();
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        resetGameStateGlobals();
    }
    engine::RecordingAudioBackend& recorder() { return *engine::Audio::instance().recorder(); }
    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    // Counts the host activity's interstitial calls.
    void countInterstitials(int* asked) {
        engine::JavaBridge::instance().registerStaticMethod("com/vantrelix/lawn/GameActivity",
                                                            "showInterstitialAdmob", "()V",
                                                            [asked](const std::vector<engine::JavaValue>&) {
                                                                ++*asked;
                                                                return engine::JavaValue();
                                                            });
    }
    // The error lines logged so far, but for pictures not found: the screens'
    // images are generated art, which these tests do not depend on.
    std::string errorLines() const { return errorLinesButMissingImages(logs); }
    std::size_t liveAtStart_ = 0;

    static void writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
};
