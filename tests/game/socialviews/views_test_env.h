#pragma once
// The level selection and the lives, inbox and friends' scores pop-ups in the
// running game: the real application launched on the shipped assets with a
// fresh save, a manual clock and recorded sounds, and the desktop host's
// simulated Java side answering the game's host calls, signed out or signed
// in to an account the test writes (docs/social-fixture.md). Every frame
// runs the host's after-frame step, so the host's later answers arrive as on
// a phone. No object of the run may outlive it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cDialogConfirm.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game_fixture.h"
#include "simulated_host.h"
#include "social/FacebookManager.h"
#include "social/LivesManager.h"
#include "social/ScoreManager.h"
#include "social/SocialServices.h"
#include "touches.h"

// The user the signed-in account is, and two friends.
inline const char* kPlayerId = "100000000000001";
inline const char* kSamId = "100000000000002";
inline const char* kKimId = "100000000000003";
inline const std::string kAccount = std::string("user ") + kPlayerId + " Robin Gardener\nfriend " + kSamId +
                                    " Sam Hollis\nfriend " + kKimId + " Kim Alder\n";

class SocialViewsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        reset();
        engine::Clock::setGlobal(std::make_unique<engine::ManualClock>());
        liveAtStart_ = engine::Ref::liveObjects();
    }
    void TearDown() override {
        GameTest::TearDown();
        host_.reset();
        reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects outlived the run";
    }
    static void reset() {
        resetSocialServices();
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        resetGameStateGlobals();
    }

    // Launches the game with the host signed in to `account` (lines of the
    // account file), or signed out when it is empty; the logo has then
    // loaded the save, and the host's first answers (friends, requests) are in.
    void start(const std::string& account = "") {
        std::string file;
        if (!account.empty()) {
            file = data.file("account.txt");
            std::ofstream(file) << account;
        }
        host_ = std::make_unique<SimulatedHost>(runtime(), file);
        launch();
        host_->connect();
        frames(5);
    }
    // Frames as the host runs them: each followed by its after-frame step.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            host_->afterFrame();
        }
    }
    // Frames until `done` holds (checked before each frame); how many ran, or
    // -1 (with a failure) when it did not hold within `most`.
    int framesUntil(const std::function<bool()>& done, int most) {
        for (int n = 0; n <= most; ++n) {
            if (done()) return n;
            frames();
        }
        ADD_FAILURE() << "not reached in " << most << " frames";
        return -1;
    }
    // The host calls answered since the last read, as "Class.method(args)".
    std::vector<std::string> hostCalls() { return host_->takeCalls(); }

    // A profile picture in the cache the host's downloads fill: a PNG of the
    // given size (the engine decodes PNG) under the user's cache name.
    void writePicture(const std::string& userId, int width = 64, int height = 64) {
        std::filesystem::create_directories(data.file("avatars"));
        engine::Image image(width, height,
                            std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 200));
        ASSERT_TRUE(image.writePng(data.file("avatars/" + userId + ".jpg")));
    }

    // Began at `from`, `steps` moves to `to`, ended there, in one frame.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        touch(engine::TouchPhase::Ended, to);
    }
    void tapOn(engine::Node* root, const std::string& name) {
        engine::Widget* w = engine::findWidgetByName(root, name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    static void pressBack() {
        engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
        events.dispatchKeyPressed(engine::kKeyBack);
        events.dispatchKeyReleased(engine::kKeyBack);
    }
    static engine::RecordingAudioBackend& recorder() { return *engine::Audio::instance().recorder(); }
    static int clicks() {
        int n = 0;
        for (const engine::AudioCall& c : recorder().callsOf(engine::AudioCallKind::PlayEffect))
            n += c.path.find(SOUND_LIST[SOUND_CLICK]) != std::string::npos;
        return n;
    }
    // The shared dialogs of this preset that show over `parent`.
    static int noticesShowing(engine::Node* parent, int preset) {
        int n = 0;
        for (engine::Node* child : parent->children())
            if (auto* d = dynamic_cast<cDialogConfirm*>(child); d && d->isVisible() && d->getType() == preset)
                ++n;
        return n;
    }
    // Closes the notice of this preset over `parent` with its close button,
    // once its show has ended.
    void closeNotice(engine::Node* parent, int preset) {
        cDialogConfirm* notice = nullptr;
        for (engine::Node* child : parent->children())
            if (auto* d = dynamic_cast<cDialogConfirm*>(child); d && d->isVisible() && d->getType() == preset)
                notice = d;
        ASSERT_NE(notice, nullptr) << "no notice " << preset;
        framesUntil([notice] { return notice->CanStart(); }, 60);
        tapOn(notice, "btnClose");
        frames();
        EXPECT_FALSE(notice->isVisible());
    }
    template <class T>
    static T* childOf(engine::Node* parent) {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->children())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    static engine::Scene* scene() { return engine::Director::instance().runningScene(); }

    std::unique_ptr<SimulatedHost> host_;
    std::size_t liveAtStart_ = 0;
};
