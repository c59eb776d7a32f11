#pragma once
// The end of a level in the running game: the level fixture of the level
// suite (a level entered through the loading state on a fresh save), with the
// desktop host's simulated Java side answering the game's host calls as a
// phone would (achievements, scores, interstitials, the rating page), a
// random source the test sets for the draws of the win, and helpers that win
// or lose the level, tap the new item's icon and press the back key.
// hostCalls() lists the calls the simulated side has answered.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../level/level_test_env.h"
#include "core/cDialogConfirm.h"
#include "engine/application.h"
#include "engine/java_bridge.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "game/actors/ZombieGlobals.h"
#include "game/states/LevelEnd.h"
#include "game/states/cDialogIGM.h"
#include "game/states/cDialogNewItem.h"
#include "simulated_host.h"
#include "social/LivesManager.h"

class ResultsTest : public LevelTest {
  protected:
    void SetUp() override {
        // The host's methods are there before the game starts, as on a phone.
        host_ = std::make_unique<SimulatedHost>(runtime());
        LevelTest::SetUp();
        host_->connect();
        drawRatingAlert(false);
    }
    void TearDown() override {
        LevelTest::TearDown();
        host_.reset();
    }

    // Every draw from here on gives the same tiny fraction, whose 32-bit
    // number is 10 or 70: a draw of 0..99 below 50 shows the rating alert at
    // a win. (A uniform [-1, 1] draw gives -1.)
    void drawRatingAlert(bool drawn) {
        const double number = drawn ? 10.0 : 70.0;
        engine::Random::setGlobal(
            std::make_unique<ScriptedRandom>(std::vector<double>{}, number / 4294967296.0));
    }

    // The host calls answered since the last read, as "Class.method(args)".
    std::vector<std::string> hostCalls() { return host_->takeCalls(); }
    static std::vector<std::string> callsTo(const std::vector<std::string>& calls,
                                            const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }

    // A level of the given reached level in its fight (the loadout chosen on
    // the dialog from level 15 on).
    StateGamePlay* fight(int level, int levelSave) {
        StateGamePlay* state = enterLevel(level, levelSave);
        if (!state) return nullptr;
        if (levelSave >= StateGamePlay::LOADOUT_LEVEL) chooseLoadout({0, 1, 2, 3, 4, 5}, {0, 1, 2, 4, 5});
        startBattle(state);
        return state;
    }
    // The cars all gone (none turns into coins at the win), or left standing.
    static void sendCarsAway(StateGamePlay* level) {
        for (std::size_t i = 0; i < level->m_list_cars.size(); ++i)
            level->m_list_cars.at(i)->setState(cCar::STATE_GONE);
    }
    // The last zombie falls at x: the schedule is exhausted and the lawn is
    // empty; frames run until the level is won.
    void win(StateGamePlay* level, float lastZombieX = 500.f) {
        exhaustWaves();
        m_lastZombiePositionX = static_cast<int>(lastZombieX);
        m_lastZombiePositionY = 250;
        level->m_countBeforeWave = StateGamePlay::TICKS_BEFORE_WAVES;
        tickUntil([] { return m_isGameEnd; }, 30);
    }
    // A zombie past the left edge of a lane with no car: the level is lost.
    void lose(StateGamePlay* level) {
        level->m_list_cars.at(2)->setState(cCar::STATE_GONE);
        setEndGame(1);
        tick();
    }

    // The new item's icon, once it has dropped, faded in and landed, tapped;
    // frames run until the announcement has fully come in.
    void tapNewItemIcon(StateGamePlay* level) {
        engine::Button* icon = level->m_dialogNewItem->itemIcon();
        ASSERT_NE(icon, nullptr);
        tick(static_cast<int>(
                 (cDialogNewItem::DROP_DELAY + cDialogNewItem::FADE_IN_TIME + cDialogNewItem::JUMP_TIME) *
                 60) +
             5);
        tap(centreOf(icon));
        tickUntil([level] { return level->m_dialogNewItem->parent() != nullptr; }, 90);
        waitShown(level->m_dialogNewItem.get());
    }
    // Frames until a dialog's show timeline has ended.
    void waitShown(cState* dialog) {
        tickUntil([dialog] { return dialog->CanStart(); }, 60);
    }
    void pressBack() {
        engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
        events.dispatchKeyPressed(engine::kKeyBack);
        events.dispatchKeyReleased(engine::kKeyBack);
    }
    // The pause menus on the level (one that is hiding too).
    static int pauseMenus(StateGamePlay* level) {
        int n = 0;
        for (engine::Node* child : level->children()) n += dynamic_cast<cDialogIGM*>(child) != nullptr;
        return n;
    }
    static bool confirmShows(StateGamePlay* level, int preset) {
        return level->m_dialogConfirm && level->m_dialogConfirm->isVisible() &&
               level->m_dialogConfirm->getType() == preset;
    }
    // What a text widget shows.
    static std::string textOf(engine::Widget* w) {
        if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(w)) return bitmap->string();
        if (auto* text = dynamic_cast<engine::Text*>(w)) return text->string();
        ADD_FAILURE() << (w ? w->name() : std::string("(none)")) << " is not a text widget";
        return "";
    }
    static std::string textOf(cState* dialog, const std::string& name) {
        return textOf(engine::findWidgetByName(dialog->getRootWidget(), name));
    }
    // Lives spent until `lives` are left.
    static void spendLivesDownTo(int lives) {
        LivesManager* manager = LivesManager::getInstance();
        while (manager->getLives() > lives) manager->takeLife();
    }

    std::unique_ptr<SimulatedHost> host_;
};
