#pragma once
#include "engine/layer.h"

class cShopManager;

// The classic level (state 3). Its set-up, loop and dialogs come with level play.
class StateGamePlay : public engine::Layer {
public:
    // The shop overlay opened over the level, if any (retained by the level).
    cShopManager* m_shopManager = nullptr;

    // The thank-you messages after the player came back from rating or the fan page.
    virtual void showThankRate() {}
    virtual void showThankLike() {}
};
