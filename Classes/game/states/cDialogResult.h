#pragma once

#include "core/cDialogBase.h"

namespace engine {
class Node;
}

// What the win and the lose dialog share: while shown the platform's ad
// banner is up (an empty operation here) and "btnFreeCoin" is hidden, and
// each keeps the level's coin counter, which the level gives it at entry.
class cDialogResult : public cDialogBase {
  public:
    void onEnter() override;
    void onExit() override;

    // The level's coin counter; nothing here reads it.
    engine::Node* m_lbLevelCoin = nullptr;
};
