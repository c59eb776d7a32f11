#pragma once
#include "core/cState.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// A modal waiting layer with a looping loading-bar animation, shown while a
// request runs. Its layout's root panel takes every touch, so the screen below
// gets none while it is attached. The owner adds and removes it.
class cDialogWaiting : public cState {
  public:
    static constexpr const char* LAYOUT = "waiting.ExportJson";
    static constexpr const char* ANIM_NAME = "anim_loading_bar";
    static constexpr const char* ANIM_IMAGE = "publish/anim_loading_bar0.png";
    static constexpr const char* ANIM_SHEET = "publish/anim_loading_bar0.plist";
    static constexpr const char* ANIM_EXPORT = "publish/anim_loading_bar.ExportJson";
    // The movement that loops while the dialog waits.
    static constexpr int ANIM_MOVEMENT = 1;
    static constexpr int ANIM_Z_ORDER = 999999;

    static cDialogWaiting* create();
    bool init() override;

    // Null when the animation could not be loaded (the dialog still blocks and waits).
    engine::Armature* getLoadingBar() const { return m_loadingBar.get(); }

    // The dialog has no buttons of its own.
    void touchEvent(engine::Widget*, engine::TouchEventType) override {}

  private:
    engine::RefPtr<engine::Armature> m_loadingBar;
};
