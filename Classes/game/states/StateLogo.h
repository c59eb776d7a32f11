#pragma once
#include "engine/layer.h"

// The first screen of every run (state 0): counts its frames and opens the
// main menu on the 121st.
class StateLogo : public engine::Layer {
public:
    void onEnter() override;
    void frameUpdate(float dt) override;

private:
    int m_frameCounter = 0;
};
