#pragma once
#include "engine/layer.h"
#include "engine/ref.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"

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

    // The shop overlay opened over the level, if any.
    engine::RefPtr<cShopManager> m_shopManager;
    // Made at the level's first entry and kept for its life.
    engine::RefPtr<cDialogWin> m_dialogWin;
    engine::RefPtr<cDialogLose> m_dialogLose;

    // The thank-you messages after the player came back from rating or the fan page.
    virtual void showThankRate() {}
    virtual void showThankLike() {}

  private:
    static StateGamePlay* s_instance;
};
