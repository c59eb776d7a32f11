#pragma once
// What the lawn benchmarks share: a running scene with the game's art and
// sounds and the five lane nodes, let go of in order; and the best time of a
// plain reference loop, so that a benchmark can report its ratio to it from
// one run.

#include <algorithm>
#include <chrono>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "game/actors/LawnBoard.h"

class LawnBenchScene {
  public:
    LawnBenchScene() {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(LAWN_RES_DIR);
        files.setSearchPaths({LAWN_RES_DIR});
        cSoundManagement::GetInstance()->loadAllSounds(SOUND_COUNT, SOUND_LIST);
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        gameNode_ = engine::Node::create();
        scene_->addChild(gameNode_);
        createLaneNodes(gameNode_);
    }
    // The actors on the lawn must be gone first.
    ~LawnBenchScene() {
        releaseLaneNodes();
        cSoundManagement::destroyInstance();
        resetLawnBoard();
    }
    LawnBenchScene(const LawnBenchScene&) = delete;
    LawnBenchScene& operator=(const LawnBenchScene&) = delete;

  private:
    engine::Scene* scene_ = nullptr;
    engine::Node* gameNode_ = nullptr;
};

// Microseconds per call of frame(), the best of five rounds of `calls` after a warm-up.
template <class Frame>
double bestMicrosecondsPerFrame(Frame&& frame, int calls) {
    for (int i = 0; i < calls / 10 + 1; ++i) frame();
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) frame();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / calls);
    }
    return best;
}
