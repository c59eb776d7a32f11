#pragma once
#include <functional>

#include "engine/layer.h"

// The dialog shown over a level after a win. Its layout, progress, cup
// reporting and answers come with level results; until then it keeps the coin
// figures it was given and is the node that gets attached.
class cDialogWin : public engine::Layer {
  public:
    static cDialogWin* create();
    virtual bool init() { return true; }

    void show(engine::Node* parent);
    void updateInfo(int coins, int bonus);
    void setHandle(std::function<void(int)> handle) { m_handle = std::move(handle); }

    int shownCoins() const { return m_coins; }
    int shownBonus() const { return m_bonus; }

  private:
    std::function<void(int)> m_handle;
    int m_coins = 0;
    int m_bonus = 0;
};
