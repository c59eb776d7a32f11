#pragma once
#include "engine/node.h"

namespace engine {

// The root of a running node tree. A plain scene keeps a zero content size
// until someone sets one.
class Scene : public Node {
  public:
    static Scene* create();
    bool isScene() const override { return true; }
};

}  // namespace engine
