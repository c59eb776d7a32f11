#pragma once
// The main and home menus in the running game: the level fixture's
// application (a fresh save, a manual clock, recorded sounds) with the
// desktop host's simulated Java side, entered the way the game enters them,
// plus helpers that tap a widget of the menu by name, find the dialog the
// menu shows on top and count the clicks.

#include <gtest/gtest.h>

#include <string>

#include "../results/results_test_env.h"
#include "error_lines.h"
#include "core/GameStates.h"
#include "core/TextFormat.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "engine/event_dispatcher.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "game/menus/StateInitMainMenu.h"
#include "game/menus/StateMainMenu.h"
#include "game/states/EndlessRun.h"

    // The last visible confirm dialog the node holds (its own children only), or null.
inline cDialogConfirm* shownConfirm(engine::Node* menu) {
    cDialogConfirm* found = nullptr;
    for (engine::Node* child : menu->children()) {
        auto* d = dynamic_cast<cDialogConfirm*>(child);
        if (d && d->isVisible()) found = d;
    }
    return found;
}
inline std::string labelText(engine::Node* root, const char* name) {
    auto* t = dynamic_cast<engine::TextBitmap*>(engine::findWidgetByName(root, name));
    return t ? t->string() : "<none>";
}
inline bool visible(engine::Node* root, const char* name) {
    engine::Widget* w = engine::findWidgetByName(root, name);
    return w && w->isVisibleInTree();
}

class MenuTest : public ResultsTest {
  public:
    // Ticks until the main menu's buttons have slid into place.
    static constexpr int kSlideTicks = 90;
    // Ticks of a dialog's show timeline.
    static constexpr int kDialogTicks = 20;

  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        m_isResetEndless = false;
    }
    void TearDown() override {
        ResultsTest::TearDown();
        m_isResetEndless = false;
    }

  public:
    StateMainMenu* enterMainMenu() {
        setGameState(STATE_MAIN_MENU);
        tick();
        return mainMenu();
    }
    StateInitMainMenu* enterHomeMenu() {
        setGameState(STATE_INIT_MAIN_MENU);
        tick();
        return homeMenu();
    }
    static StateMainMenu* mainMenu() {
        return currentState == STATE_MAIN_MENU ? dynamic_cast<StateMainMenu*>(curLayer) : nullptr;
    }
    static StateInitMainMenu* homeMenu() {
        return currentState == STATE_INIT_MAIN_MENU ? dynamic_cast<StateInitMainMenu*>(curLayer) : nullptr;
    }

    static void backKey() {
        engine::Director::instance().eventDispatcher().dispatchKeyPressed(engine::kKeyBack);
        engine::Director::instance().eventDispatcher().dispatchKeyReleased(engine::kKeyBack);
    }
    static int clicks() { return played(SOUND_CLICK); }
    // The error lines logged so far, but for pictures not found.
    std::string errorLines() const { return errorLinesButMissingImages(logs); }

  public:
    // For the checks of case tables.
    using ResultsTest::recorder;
    using ResultsTest::tick;
    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

  protected:
    static void spendAllLives() {
        for (int i = 0; i < LivesManager::MAX_LIVES; ++i) LivesManager::getInstance()->takeLife();
    }
};
