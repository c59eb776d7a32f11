/*
 * Wraps a loaded layout together with a type and a name so that a scene node can hold it, and
 * offers the layout's root as the node to attach.
 */
#include "engine/ui/scene_component.h"

#include "engine/ui/widget.h"

namespace engine {

SceneComponent::SceneComponent(std::string type, std::string name, LoadedLayout layout)
    : type_(std::move(type)), name_(std::move(name)), layout_(std::move(layout)) {}

SceneComponent* SceneComponent::create(std::string type, std::string name, LoadedLayout layout) {
    return makeAutoreleased<SceneComponent>(std::move(type), std::move(name), std::move(layout));
}

Node* SceneComponent::node() const {
    return layout_.root();
}

}  // namespace engine
