#pragma once
// The lawn's two popups over a level (LawnTest), with touches sent through
// the engine's dispatcher at points read from the scene.

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cButtonLevelUp.h"
#include "lawn_fakes.h"
#include "touches.h"

class PopupTest : public LawnTest {
  protected:
    // Ticks of the popups' timelines, as their layouts have them.
    static constexpr int kShowTicks = 12;
    static constexpr int kHideTicks = 10;

    static void showFully() { tick(kShowTicks + 1); }
    static void hideFully() { tick(kHideTicks + 1); }

    static engine::Widget* widget(cState* popup, const std::string& name) {
        return engine::findWidgetByName(popup->getRootWidget(), name);
    }
    // The world point at the middle of a widget, wherever its parents put it now.
    static void tapOn(cState* popup, const std::string& name) {
        engine::Widget* w = widget(popup, name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    static bool isShown(cState* popup, const std::string& name) {
        engine::Widget* w = widget(popup, name);
        return w && w->isVisible();
    }

    // A full-screen button on the level, below the popups, counting the taps
    // that reach it: what a popup lets through to the screen.
    engine::Button* addScreenBelow() {
        engine::Button* below = engine::Button::create();
        below->setSize(engine::Size(800, 480));
        below->setAnchor(engine::Vec2(0, 0));
        below->setTouchCallback([this](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) ++tapsBelow;
        });
        level->addChild(below);
        return below;
    }

    // Answers the popups gave, in order.
    std::vector<int> answers;
    int tapsBelow = 0;
};
