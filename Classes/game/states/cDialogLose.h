#pragma once

#include "game/states/cDialogResult.h"

namespace engine {
class Node;
}

// The dialog over a lost level: the coin balance, and the answers 0 retry,
// 1 high scores ("btnSubmit", which the endless mode hides) and 2 main menu.
// A button hides it and it leaves its parent. Its showing saves everything.
class cDialogLose : public cDialogResult {
  public:
    enum Answer { ANSWER_RETRY = 0, ANSWER_SUBMIT = 1, ANSWER_END_GAME = 2 };
    static constexpr const char* LAYOUT = "dlgLose.ExportJson";

    static cDialogLose* create();
    bool init() override { return cState::init(LAYOUT); }

    // "lbCoinCurrent" shows coins, the bulk save runs, and the dialog is added
    // to parent. While it is shown, a second call only shows the new balance.
    void show(engine::Node* parent, int coins);
    void setVisibleSubmit(bool visible);

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    int shownCoins() const { return m_coins; }
    bool isSubmitVisible();

  private:
    int m_coins = 0;
};
