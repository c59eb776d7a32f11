#pragma once
// What the lawn benchmarks share: a running scene with the game's art and
// sounds and the five lane nodes, let go of in order.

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
