#include "game_fixture.h"

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "engine/application.h"
#include "game/actors/GamePlayGlobals.h"

namespace {

// What the host's start is given, but for the folders.
engine::RuntimeConfig configFor(const TempDir& data) {
    engine::RuntimeConfig config;
    config.resourceRoot = LAWN_BINARY_DIR;
    config.writableDirectory = data.path();
    config.seed = 1;
    return config;
}

}  // namespace

GameTest::GameTest() : runtime_(std::make_unique<engine::Runtime>(configFor(data))) {}

void GameTest::SetUp() {
    resetGameStateGlobals();
    resetGameHelperGlobals();
    resetGamePlayGlobals();
}

void GameTest::launch(engine::Size frame) {
    ASSERT_NE(runtime_, nullptr) << "launch() after finish(): call restart() first";
    runtime_->setFrameSize(frame);
    ASSERT_TRUE(runtime_->launch(engine::createApplication()));
}

void GameTest::tick(int n) {
    for (int i = 0; i < n; ++i) runtime_->frame();
}

int GameTest::tickUntil(const std::function<bool()>& done, int most) {
    for (int n = 0; n <= most; ++n) {
        if (done()) return n;
        tick();
    }
    ADD_FAILURE() << "not reached in " << most << " frames";
    return -1;
}

void GameTest::finish() {
    runtime_.reset();
}

void GameTest::restart() {
    // Destroys the old engine before the new one is built, so the two never exist together.
    finish();
    runtime_ = std::make_unique<engine::Runtime>(configFor(data));
}

void GameTest::TearDown() {
    finish();
}
