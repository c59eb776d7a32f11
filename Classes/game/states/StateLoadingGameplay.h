#pragma once
#include "engine/layer.h"

// The loading screen between a menu and a level (state 4). It enters
// m_loadingTo after 300 updates for a level target and 180 for the others.
class StateLoadingGameplay : public engine::Layer {
public:
    void onEnter() override;
    void frameUpdate(float dt) override;

private:
    int m_frameCounter = 0;
};
