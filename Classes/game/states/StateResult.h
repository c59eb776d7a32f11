#pragma once
#include "core/cState.h"

// The win/lose overlay of the zombie puzzle (also the factory of state 7,
// which nothing enters). The puzzle screen keeps one, prepares it with SetWin
// and attaches it over itself when a level ends; the same object serves every
// result of one screen.
//
// A win offers only the touch-to-continue prompt: the first touch after its
// start timeline closes it, and at the end of the hide the screen goes back to
// the puzzle level selection (StateMinigameZombie::FinishMinigame). A loss
// first offers, for COUNTDOWN_SECONDS, the button that opens the shop at the
// brain item, counting down on its caption; after that, or once the button was
// pressed, any other touch closes it the same way.
class StateResult : public cState {
  public:
    static constexpr const char* LAYOUT = "uiWin.ExportJson";
    static constexpr int COUNTDOWN_SECONDS = 5;

    static StateResult* create();
    bool init() override;

    // Prepares the overlay before it is attached: the timelines of the
    // result, and for a loss the buy button and its countdown.
    void SetWin(bool win);
    void ShowBuyBtn(bool show);
    void StartCounting();
    void SetSecond(int seconds);
    void DoneOneSecond();
    void ShowTouchToMM();
    void Start() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    bool isWin() const { return m_win; }
    bool canContinue() const { return m_canContinue; }
    int seconds() const { return m_seconds; }

  private:
    using cState::init;
    void close();

    bool m_win = false;
    int m_seconds = 0;
    bool m_canContinue = false;
};
