#pragma once
#include "engine/layer.h"

// The shop overlay. It comes with the meta-game.
class cShopManager : public engine::Layer {
  public:
    // True while the overlay is attached over the screen that owns it.
    bool isOpenningVideoTab = false;
};
