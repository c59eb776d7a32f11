#pragma once
// The shared dialogs on the game's own layouts and text table (the build
// tree's res/), in a running root scene of zero content size like the ones
// state switching builds. tests/fixtures/dialogs comes first in the search
// paths: its deployment settings and its loading-bar animation stand in for
// the deployment's and the generated one. Time is a manual clock, sounds are
// recorded, and every object a test made must be gone at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cDialogFanpage.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/bitmap_font_cache.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_search.h"
#include "scene_test.h"
#include "temp_dir.h"
#include "touches.h"

// Ticks of the dialogs' timelines (60 a second).
constexpr int kShowTicks = 12;
constexpr int kHideTicks = 10;

class DialogTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        resetTextTable();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(LAWN_BINARY_DIR);
        const std::string fixtures = std::string(LAWN_FIXTURE_DIR) + "/dialogs";
        if (realAssetsFirst_)
            files.setSearchPaths({"res", fixtures});
        else
            files.setSearchPaths({fixtures, "res"});
        files.setWritableDirectory(data.path());
        auto clock = std::make_unique<engine::ManualClock>(kNow);
        this->clock = clock.get();
        engine::Clock::setGlobal(std::move(clock));
        cSoundManagement::GetInstance()->loadAllSounds(SOUND_COUNT, SOUND_LIST);
        recorder()->clearCalls();
        resetSaveStoreGlobals();
        runScene();
    }

    void TearDown() override {
        cDialogFanpage::destroyInstance();
        // The screen goes before the game's singletons it may call on its way out.
        engine::Director::instance().end();
        cSoundManagement::destroyInstance();
        cUserProfiles::destroyInstance();
        SceneTest::TearDown();
        resetSaveStoreGlobals();
        resetTextTable();
    }

    static void resetTextTable() {
        cUtils::clearUtilsData();
        cUtils::m_iLanguage = 0;
    }

    // A full-screen button under `parent` that counts the taps reaching it, to
    // show what a dialog keeps from the screen below.
    static engine::Button* addScreenBelow(engine::Node* parent, int* taps) {
        engine::Button* below = engine::Button::create();
        below->setSize(engine::Size(800, 480));
        below->setAnchor(engine::Vec2(0, 0));
        below->setTouchCallback([taps](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) ++*taps;
        });
        parent->addChild(below);
        return below;
    }

    // The world point at the middle of a widget, wherever its parents put it now.
    static engine::Widget* widget(engine::Node* root, const std::string& name) {
        return engine::findWidgetByName(root, name);
    }

    static engine::RecordingAudioBackend* recorder() { return engine::Audio::instance().recorder(); }
    // Plays of the click sound (sound 22) since the last clearCalls().
    static int clicks() {
        int n = 0;
        for (const engine::AudioCall& c : recorder()->callsOf(engine::AudioCallKind::PlayEffect))
            if (c.path.find(SOUND_LIST[SOUND_CLICK]) != std::string::npos) ++n;
        return n;
    }

    static constexpr int64_t kNow = 1'700'000'000'000LL;

    // Set before SetUp to let the generated art win over the fixtures.
    bool realAssetsFirst_ = false;
    TempDir data;
    engine::ManualClock* clock = nullptr;
    engine::LogCapture logs;
};
