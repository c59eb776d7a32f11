#pragma once
#include "engine/layer.h"

class cShopManager;
class cDialogLose;
class cDialogWin;

// The classic level (state 3), also the base of the endless level. Its set-up,
// loop and dialogs come with level play; it already keeps its result dialogs
// and hands back the preparations of the loading state when it exits.
class StateGamePlay : public engine::Layer {
  public:
    ~StateGamePlay() override;

    // The level state (classic or endless) that entered last; actors and the
    // end of a level reach it while state 3 or 9 runs.
    static StateGamePlay* getInstance() { return s_instance; }

    void onEnter() override;
    void onExit() override;

    // Wipes the saved endless board; nothing to do in the classic level.
    virtual void resetPlant() {}

    // The shop overlay opened over the level, if any (retained by the level).
    cShopManager* m_shopManager = nullptr;
    // Retained from the level's entry.
    cDialogWin* m_dialogWin = nullptr;
    cDialogLose* m_dialogLose = nullptr;

    // The thank-you messages after the player came back from rating or the fan page.
    virtual void showThankRate() {}
    virtual void showThankLike() {}

  private:
    static StateGamePlay* s_instance;
};
