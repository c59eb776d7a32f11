#pragma once
#include "engine/layer.h"

// The main menu (state 2). Its screen comes with the menus; the answer to the
// endless continue price is here already.
class StateMainMenu : public engine::Layer {
  public:
    // The answer to the continue price (confirm preset 16): yes pays and goes
    // on with the saved endless run, or opens the coin shop when the coins do
    // not reach. Once the deadline has passed the continue costs nothing and
    // the coins are left alone.
    void handleConfirmEndless(int answer);
    // Opens the coin shop over the menu.
    void initShop();
};
