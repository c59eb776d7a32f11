#pragma once
#include "engine/layer.h"
#include "engine/ref.h"

class StateResult;

// The zombie puzzle (state 6). Its board and rules come with the puzzle mode.
class StateMinigameZombie : public engine::Layer {
  public:
    ~StateMinigameZombie() override;

    static StateMinigameZombie* create();
    // Makes the new screen the running puzzle.
    virtual bool init();
    // The puzzle initialised last, while it lives.
    static StateMinigameZombie* GetInstance() { return s_instance; }
    // True while the running puzzle's pause menu exists or its result overlay
    // is attached; the return to the foreground then leaves the music off.
    static bool AnyDialogShowing();

    // The pause menu while it exists.
    engine::RefPtr<engine::Node> m_dialogIGM;
    // The result overlay, attached when a puzzle level ends.
    StateResult* m_result = nullptr;

    // The puzzle's coin counter, where collected coins count up; null until
    // the puzzle has built its screen.
    engine::Node* getCoinLabel() const { return m_coinLabel; }
    engine::Node* m_coinLabel = nullptr;

  private:
    static StateMinigameZombie* s_instance;
};
