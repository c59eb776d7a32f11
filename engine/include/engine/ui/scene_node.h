#pragma once
// A node read from a scene file: a plain node with a tag and named components.

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

class SceneComponent;

class SceneNode : public Node {
  public:
    static SceneNode* create();

    // Retained; its node (a layout root) becomes a child of this node.
    void addComponent(SceneComponent* component, int z = 0);
    // The first component of that name, or null.
    SceneComponent* component(const std::string& name) const;
    const std::vector<RefPtr<SceneComponent>>& components() const { return components_; }

    // The first node with that tag in this node's tree, depth first, this node included.
    Node* findByTag(int tag);

  private:
    std::vector<RefPtr<SceneComponent>> components_;
};

}  // namespace engine
