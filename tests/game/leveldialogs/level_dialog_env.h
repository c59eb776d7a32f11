#pragma once
// The level's dialogs on the game's own layouts, art and text table, in a
// running root scene (DialogTest), with the level-play globals fresh and the
// game services of the host's Java side recorded.

#include <string>
#include <vector>

#include "core/GameStates.h"
#include "dialog_test_env.h"
#include "engine/java_bridge.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogTutorialEndless.h"
#include "platform/AndroidHostCalls.h"

// A call the game made to the host's game services: the method and its string.
struct HostCall {
    std::string method;
    std::string text;
    int number = 0;
};

class LevelDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;  // the layouts, art and settings the game ships
        DialogTest::SetUp();
        resetGamePlayGlobals();
        resetGameStateGlobals();
        currentState = STATE_GAME_PLAY;
        recordHost("submitAchievement", "(Ljava/lang/String;)V");
        recordHost("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V");
    }

    void TearDown() override {
        cDialogEquip::destroyInstance();
        cDialogTutorialEndless::destroyInstance();
        DialogTest::TearDown();
        resetGamePlayGlobals();
        resetGameStateGlobals();
    }

    void recordHost(const char* method, const char* signature) {
        engine::JavaBridge::instance().registerStaticMethod(
            ANDROID_MANAGER_CLASS, method, signature,
            [this, method](const std::vector<engine::JavaValue>& args) {
                HostCall call{method, args.empty() ? "" : args[0].toUtf8()};
                if (args.size() > 1) call.number = args[1].asInt();
                hostCalls.push_back(call);
                return engine::JavaValue();
            });
    }
    std::vector<std::string> hostTexts(const std::string& method) const {
        std::vector<std::string> out;
        for (const HostCall& c : hostCalls)
            if (c.method == method) out.push_back(c.text);
        return out;
    }

    // Lets the dialog's show timeline end.
    static void showFully() { tick(kShowTicks + 1); }
    static void hideFully() { tick(kHideTicks + 1); }

    // A real tap at the middle of the named widget of the dialog, through the
    // engine's dispatcher.
    static void tapOn(cState* dialog, const std::string& name) {
        engine::Widget* w = widget(dialog->getRootWidget(), name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    // What the named text widget under the dialog (or under a widget) shows.
    static std::string textOf(cState* dialog, const std::string& name) {
        return textOf(dialog->getRootWidget(), name);
    }
    static std::string textOf(engine::Widget* under, const std::string& name) {
        engine::Widget* w = widget(under, name);
        if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(w)) return bitmap->string();
        if (auto* text = dynamic_cast<engine::Text*>(w)) return text->string();
        ADD_FAILURE() << name << " is not a text widget";
        return "";
    }
    static bool isShown(cState* dialog, const std::string& name) {
        engine::Widget* w = widget(dialog->getRootWidget(), name);
        return w && w->isVisible();
    }
    static std::string text(const char* key) { return cUtils::getText(key); }
    int storedInt(const char* key) { return engine::KeyValueStore::instance().getInt(key, -1); }

    std::vector<HostCall> hostCalls;
};
