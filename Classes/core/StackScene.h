#pragma once
#include "engine/scene.h"

// The scene the stack-of-states manager shows its states in.
class StackScene : public engine::Scene {
  public:
    static StackScene* create();
    virtual bool init() { return true; }

    // Frees unused textures once, at the next frame.
    void ActivePreAction();
    void PreAction(float dt);
};
