#include "game_fixture.h"

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "engine/application.h"
#include "engine/glue/application_entry.h"
#include "engine/java_bridge.h"
#include "engine/random.h"
#include "game/states/GamePlayGlobals.h"

void GameTest::SetUp() {
    engine::Director::reset();
    engine::FileUtils::instance().setResourceRoot(LAWN_BINARY_DIR);
    engine::FileUtils::instance().setWritableDirectory(data.path());
    engine::KeyValueStore::destroyInstance();
    engine::JavaBridge::instance().unregisterAll();
    engine::Random::seedGlobal(1);
    resetGameStateGlobals();
    resetGameHelperGlobals();
    resetGamePlayGlobals();
}

void GameTest::launch(engine::Size frame) {
    engine::GLView::setPlatformFrameSize(frame);
    engineCreateApplication();
    engine::Application* app = engine::Application::instance();
    ASSERT_NE(app, nullptr);
    app->configureContext();
    ASSERT_TRUE(app->launch());
    launched = true;
}

void GameTest::tick(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().tick();
}

void GameTest::finish() {
    if (!launched) return;
    engine::Director::instance().end();
    engine::ApplicationHolder::destroy();
    launched = false;
}

void GameTest::TearDown() {
    finish();
    engine::Director::reset();
    engine::KeyValueStore::destroyInstance();
    engine::JavaBridge::instance().unregisterAll();
    engine::FileUtils::instance().setSearchPaths({});
}
