#pragma once
#include "engine/layer.h"

// The parent node of one lane: it holds the lane's plants, zombies, bullets,
// grave stones, craters and car, and orders their drawing by the z-orders of
// LawnBoard.h. It has no behaviour of its own.
class cRowBatchNode : public engine::Layer {
  public:
    static cRowBatchNode* create() { return engine::makeAutoreleased<cRowBatchNode>(); }
};
