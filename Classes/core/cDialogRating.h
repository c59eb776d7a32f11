#pragma once
#include <functional>

#include "core/cState.h"

namespace engine {
class Node;
}

// Asks the player to rate the game ("btnRating", answer 0) or to be asked
// later ("btnLater", answer 1). Any button closes it with its hide timeline.
class cDialogRating : public cState {
  public:
    using Handle = std::function<void(int answer)>;
    enum Answer { ANSWER_RATING = 0, ANSWER_LATER = 1 };
    static constexpr const char* LAYOUT = "dlgRating.ExportJson";

    static cDialogRating* create();
    bool init() override { return cState::init(LAYOUT); }

    void setHandle(Handle handle) { m_handle = std::move(handle); }
    // Adds the dialog over what parent already holds.
    void show(engine::Node* parent);
    // Plays the hide timeline; the dialog leaves its parent at its end.
    void close() { Hide(nullptr); }

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    Handle m_handle;
};
