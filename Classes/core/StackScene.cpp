#include "core/StackScene.h"

#include "engine/texture_cache.h"

StackScene* StackScene::create() {
    auto* scene = new StackScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void StackScene::ActivePreAction() {
    scheduleOnce([this](float dt) { PreAction(dt); }, 0.f, "PreAction");
}

void StackScene::PreAction(float dt) {
    (void)dt;
    engine::TextureCache::instance().removeUnused();
}
