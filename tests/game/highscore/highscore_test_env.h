#pragma once
// The high-score screen in the running game: launched on a fresh save, the
// desktop host's simulated Java side answering the game-services calls, and a
// score server the test answers by hand (ScriptedTransport) installed in the
// leaderboard client. enter() switches to the screen as the game does. No
// object may outlive the run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../meta/meta_test_env.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/cEditBox.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/scene.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/meta/StateHighScore.h"
#include "game/meta/cLeaderBoardEx.h"
#include "simulated_host.h"
#include "touches.h"

class HighScoreTest : public MetaTest {
  protected:
    void SetUp() override {
        liveAtStart_ = engine::Ref::liveObjects();
        host_ = std::make_unique<SimulatedHost>(runtime());
        MetaTest::SetUp();
        launch();
        host_->connect();
        tick(5);  // the logo has read the save
        cLeaderBoardEx::getInstance()->setTransport(std::make_unique<ScriptedTransport>(&server));
        host_->takeCalls();
    }
    void TearDown() override {
        MetaTest::TearDown();
        host_.reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "objects outlived the run";
    }

    // Switches to the screen; its first frame runs.
    StateHighScore* enter() {
        setGameState(STATE_HIGH_SCORE);
        tick();
        return screen();
    }
    static StateHighScore* screen() {
        engine::Scene* running = engine::Director::instance().runningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->children())
            if (auto* s = dynamic_cast<StateHighScore*>(child)) return s;
        return nullptr;
    }
    // Enters and runs the frames that build the rows and take the decision.
    StateHighScore* enterAndBuild() {
        StateHighScore* s = enter();
        if (s) tick(StateHighScore::ROW_COUNT - 1);
        return screen();
    }
    static engine::Widget* widget(const char* name) {
        StateHighScore* s = screen();
        return s && s->getRootWidget() ? engine::findWidgetByName(s->getRootWidget(), name) : nullptr;
    }
    static std::string text(const char* name) {
        auto* t = dynamic_cast<engine::TextBitmap*>(widget(name));
        return t ? t->string() : "(none)";
    }
    void press(const char* name) {
        engine::Widget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    static void backKey() { engine::Director::instance().eventDispatcher().dispatchKeyReleased(engine::kKeyBack); }
    static void type(const std::string& name) {
        StateHighScore* s = screen();
        ASSERT_TRUE(s && s->getEditBox() && s->getEditBox()->getEditBox());
        s->getEditBox()->getEditBox()->setText(name);
    }
    // The game-services calls since the last take.
    std::vector<std::string> hostCalls() {
        std::vector<std::string> out;
        for (const std::string& c : host_->takeCalls())
            if (c.rfind("AndroidManager.", 0) == 0) out.push_back(c);
        return out;
    }
    static void named(const std::string& name) { cUserProfiles::getInstance()->setUserName(name); }

    ScriptedTransport::Log server;

  private:
    std::unique_ptr<SimulatedHost> host_;
    std::size_t liveAtStart_ = 0;
};
