#pragma once
#include "engine/node.h"

namespace engine {

// A plain full-screen grouping node; screens derive from it.
class Layer : public Node {
  public:
    static Layer* create();
};

}  // namespace engine
