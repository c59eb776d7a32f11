#pragma once
// The touch listener of a screen that sees every touch before its buttons
// (a fixed priority below theirs) without taking it from them: its four
// phases go to the screen's onTouchBegan, onTouchMoved, onTouchEnded and
// onTouchCancelled. The screen keeps the listener and removes it on its exit.

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/ref.h"
#include "engine/touch.h"

constexpr int SCREEN_TOUCH_PRIORITY = -1;

template <class Screen>
engine::RefPtr<engine::TouchListener> addScreenTouchListener(Screen* screen) {
    engine::RefPtr<engine::TouchListener> listener(engine::TouchListener::create());
    listener->setSwallowTouches(false);
    listener->onBegan = [screen](engine::Touch& t) { return screen->onTouchBegan(t); };
    listener->onMoved = [screen](engine::Touch& t) { screen->onTouchMoved(t); };
    listener->onEnded = [screen](engine::Touch& t) { screen->onTouchEnded(t); };
    listener->onCancelled = [screen](engine::Touch& t) { screen->onTouchCancelled(t); };
    engine::Director::instance().eventDispatcher().addTouchListener(listener.get(), SCREEN_TOUCH_PRIORITY);
    return listener;
}
