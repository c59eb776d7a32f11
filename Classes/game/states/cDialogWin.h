#pragma once
#include <string>

#include "game/states/cDialogResult.h"

namespace engine {
class Node;
}

// The dialog over a won level. Its showing records the win: the reached level
// rises when the newest level was won, the cup count goes to the game
// services with its milestone achievement, and the coin figures the level
// gave it are shown. It answers 0 retry, 1 next level, 2 main menu, then
// hides and leaves its parent. One dialog serves one level, and shows at most
// once.
class cDialogWin : public cDialogResult {
  public:
    enum Answer { ANSWER_RETRY = 0, ANSWER_NEXT_LEVEL = 1, ANSWER_END_GAME = 2 };
    static constexpr const char* LAYOUT = "dlgWin.ExportJson";

    static cDialogWin* create();
    bool init() override { return cState::init(LAYOUT); }

    // Records the win (recordWin, unless that was done) and adds the dialog to
    // parent. A second call does nothing.
    void show(engine::Node* parent);
    // The progress, achievement and score of the win, once per dialog: the
    // level may record them at the moment of the win, so that they are kept
    // even when the player leaves before the dialog is shown.
    void recordWin();
    // "lbCoinCurrentWin" coins, "lbBonus" bonus, "lbTotal" their sum.
    void updateInfo(int coins, int bonus);

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    bool isWinRecorded() const { return m_isWinRecorded; }
    int shownCoins() const { return m_coins; }
    int shownBonus() const { return m_bonus; }

  private:
    int m_coins = 0;
    int m_bonus = 0;
    bool m_isWinRecorded = false;
    bool m_isShown = false;
};
