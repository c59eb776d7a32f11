/*
 * Puts off freeing unused textures to a scheduled call that runs once, so ActivePreAction itself
 * removes nothing.
 */
#include "core/StackScene.h"

#include "core/createWithInit.h"
#include "engine/texture_cache.h"

StackScene* StackScene::create() {
    return createWithInit<StackScene>();
}

void StackScene::ActivePreAction() {
    scheduleOnce([this](float dt) { PreAction(dt); }, 0.f, "PreAction");
}

void StackScene::PreAction(float dt) {
    (void)dt;
    engine::TextureCache::instance().removeUnused();
}
