/*
 * Keeps a list of components on a node, hangs their roots below it, and finds components by name
 * or nodes by tag.
 */
#include "engine/ui/scene_node.h"

#include "engine/ui/scene_component.h"

namespace engine {

SceneNode* SceneNode::create() {
    return makeAutoreleased<SceneNode>();
}

void SceneNode::addComponent(SceneComponent* component, int z) {
    if (!component) return;
    components_.emplace_back(component);
    // A root that already has a parent stays where it is, though its component is still listed.
    if (Node* n = component->node())
        if (!n->parent()) addChild(n, z);
}

SceneComponent* SceneNode::component(const std::string& name) const {
    for (const auto& c : components_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Node* SceneNode::findByTag(int tag) {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->tag() == tag) return n;
        const auto& kids = n->children();
        // Pushed in reverse so that the first child is popped first: the search runs depth first,
        // starting with this node, and the first match wins.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

}  // namespace engine
