#pragma once
#include "engine/layer.h"

// The puzzle result overlay (state 7). It comes with the puzzle mode.
class StateResult : public engine::Layer {
  public:
    static StateResult* create();
    virtual bool init() { return true; }
};
