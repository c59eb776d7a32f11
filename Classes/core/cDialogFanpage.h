#pragma once
#include <functional>

#include "core/cState.h"

namespace engine {
class Node;
}

// Asks the player to like the game's fan page ("btnRating", answer 0) or to be
// asked later ("btnLater", answer 1). One instance lives across showings: its
// hide timeline takes it off the screen, the singleton keeps it for the next.
class cDialogFanpage : public cState {
  public:
    using Handle = std::function<void(int answer)>;
    enum Answer { ANSWER_RATING = 0, ANSWER_LATER = 1 };
    static constexpr const char* LAYOUT = "dlgFanpage.ExportJson";

    static cDialogFanpage* create();
    // Created on first use; null only when its layout cannot be loaded.
    static cDialogFanpage* getInstance();
    // Takes the dialog off its parent and ends it; nothing when there is none.
    static void destroyInstance();

    bool init() override { return cState::init(LAYOUT); }

    void setHandle(Handle handle) { m_handle = std::move(handle); }
    // Adds the dialog over what parent already holds.
    void show(engine::Node* parent);
    // Plays the hide timeline; the dialog leaves its parent at its end.
    void close() { Hide(nullptr); }

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    static engine::RefPtr<cDialogFanpage> s_instance;
    Handle m_handle;
};
