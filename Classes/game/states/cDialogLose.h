#pragma once
#include <functional>

#include "engine/layer.h"

// The dialog shown over a level after a loss. Its layout, buttons and answers
// come with level results; until then it is the node that gets attached, with
// the coin balance it was given.
class cDialogLose : public engine::Layer {
  public:
    static cDialogLose* create();
    virtual bool init() { return true; }

    // Shows coins, runs the bulk save and adds the dialog to parent.
    void show(engine::Node* parent, int coins);
    void setVisibleSubmit(bool visible) { m_isSubmitVisible = visible; }
    void setHandle(std::function<void(int)> handle) { m_handle = std::move(handle); }

    int shownCoins() const { return m_coins; }
    bool isSubmitVisible() const { return m_isSubmitVisible; }

  private:
    std::function<void(int)> m_handle;
    int m_coins = 0;
    bool m_isSubmitVisible = true;
};
