/*
 * Creates empty scenes and layers and hands them to the autorelease pool.
 */
#include "engine/scene.h"

#include "engine/layer.h"

namespace engine {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}
Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

}  // namespace engine
