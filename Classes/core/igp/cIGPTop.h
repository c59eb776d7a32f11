#pragma once
#include "engine/node.h"

// The cross-promotion button the menus carry. Its panel of other games comes
// with the cross-promotion; what stands here is the node the menus place.
class cIGPTop : public engine::Node {
  public:
    static cIGPTop* create();
};
