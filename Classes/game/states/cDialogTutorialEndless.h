#pragma once

#include "core/cDialogBase.h"
#include "engine/ref.h"

namespace engine {
class Node;
}

// A placeholder prompt with no layout, one for the whole game. The loadout
// hands it a handler when the player asks to fight with too few choices; it
// shows nothing and is never attached, so its handler is never called.
class cDialogTutorialEndless : public cDialogBase {
  public:
    // Made and kept on first use.
    static cDialogTutorialEndless* getInstance();
    // Lets the instance go (a level's exit, the application's clean-up).
    static void destroyInstance();

    bool init() override;

    // Keeps handler and shows nothing.
    void show(engine::Node* parent, int zOrder, Handle handler);
    // Nothing at all.
    void show(engine::Node*) {}
    void setHandle(Handle) {}

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    static engine::RefPtr<cDialogTutorialEndless> s_instance;
};
