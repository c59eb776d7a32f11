#include "core/GameApplication.h"

#include "core/GameStates.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"

GameApplication::GameApplication() : m_language(0) {}

GameApplication::~GameApplication() = default;

GameApplication* GameApplication::getInstance() {
    // The cast from a private base compiles only inside this class, and it holds because
    // createApplication builds no other kind of application. A null instance stays null.
    return static_cast<GameApplication*>(engine::Application::instance());
}

void GameApplication::enterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_background");
    hideNotify();
}

void GameApplication::enterForeground() {
    engine::Director::instance().startAnimation();
    engine::Director::instance().eventDispatcher().dispatchCustom("event_come_to_foreground");
    showNotify();
}
